#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// MedalManager::MedalType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct MedalManagerTypes {
    enum class MedalType : std::int32_t {
        None = -1, Supporters, Brannoc, Warrior, Premium, SuperStar, SpecialUser, CheatUser, Mastery,
        Legendary, BlackSmith, Length,
    };
};

VELOR_ENUM(MedalManagerTypes::MedalType, "MedalManager+MedalType",
           None, Supporters, Brannoc, Warrior, Premium, SuperStar, SpecialUser, CheatUser, Mastery, Legendary,
           BlackSmith, Length);
