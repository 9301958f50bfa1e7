#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// Timed buffs on characters.
class BuffManager : public Singleton<BuffManager> {
    VELOR_CLASS(BuffManager)
public:
    // ChargedSmash (warrior) and WeakPoint (archer) share one slot and so one value.
    enum class BuffType : std::int32_t { ChargedSmash = 0, WeakPoint = 0, AdditionalBlow = 2 };
};

VELOR_ENUM(BuffManager::BuffType, "BuffManager+BuffType", ChargedSmash, WeakPoint, AdditionalBlow);
