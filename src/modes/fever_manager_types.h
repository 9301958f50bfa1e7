#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// FeverManager::FeverType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct FeverManagerTypes {
    enum class FeverType : std::int32_t {
        None = -1, NormalFever, TreasureExploerer, Exploerer, Sweep, PersistentLife, Fatman, Taunt, SuperSonic,
        FireBlindly, Length,
    };
};

VELOR_ENUM(FeverManagerTypes::FeverType, "FeverManager+FeverType",
           None, NormalFever, TreasureExploerer, Exploerer, Sweep, PersistentLife, Fatman, Taunt, SuperSonic,
           FireBlindly, Length);
