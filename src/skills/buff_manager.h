#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"

class CharacterObject;

// Timed buffs on characters.
class BuffManager : public Singleton<BuffManager> {
    VELOR_CLASS(BuffManager)
public:
    // ChargedSmash (warrior) and WeakPoint (archer) share one slot and so one value.
    enum class BuffType : std::int32_t { ChargedSmash = 0, WeakPoint = 0, AdditionalBlow = 2 };

    // One active buff; not saved.
    struct BuffData {
        BuffType buffType = BuffType::ChargedSmash;
        // Seconds left.
        float duration = 0.0f;
        // The strength, a percentage.
        double buffValue = 0.0;
        int buffId = 0;
    };

    // Each character's active buffs (by record identity), at most one per type.
    static std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<std::shared_ptr<BuffData>>> m_totalBuffDataList;

    // The character's active buff of that kind, or null.
    static std::shared_ptr<BuffData> getBuffData(const CharacterObject* targetCharacter, BuffType buffType);
    // Removes that buff from the character.
    static void clearBuff(const CharacterObject* targetCharacter, BuffType buffType);
};

VELOR_ENUM(BuffManager::BuffType, "BuffManager+BuffType", ChargedSmash, WeakPoint, AdditionalBlow);
