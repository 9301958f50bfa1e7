#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// Medals: owning, equipping and their looks.
class MedalManager : public Singleton<MedalManager> {
    VELOR_CLASS(MedalManager)
public:
    enum class MedalType : std::int32_t {
        None = -1, Supporters, Brannoc, Warrior, Premium, SuperStar, SpecialUser, CheatUser, Mastery,
        Legendary, BlackSmith, Length,
    };
};

VELOR_ENUM(MedalManager::MedalType, "MedalManager+MedalType",
           None, Supporters, Brannoc, Warrior, Premium, SuperStar, SpecialUser, CheatUser, Mastery, Legendary,
           BlackSmith, Length);
