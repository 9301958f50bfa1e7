#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// CharacterSkinManager::CharacterSkinType, apart from the manager so that the record headers need not
// include it (the manager names it by an alias).
struct CharacterSkinManagerTypes {
    enum class CharacterSkinType : std::int32_t {
        None = -1,
        Normal = 0,
        Fat = 1,
        BrokenRobot = 2,
        Chairman = 3,
        Nurse = 4,
        Shadow = 5,
        Paparazzi = 6,
        Doctor = 7,
        Sparta = 8,
        Dino = 9,
        Pirate = 10,
        Shark = 11,
        Blacksmith = 12,
        SnowKnight = 13,
        Zeus = 14,
        Length = 15,
    };
};

VELOR_ENUM(CharacterSkinManagerTypes::CharacterSkinType, "CharacterSkinManager+CharacterSkinType", None, Normal, Fat,
           BrokenRobot, Chairman, Nurse, Shadow, Paparazzi, Doctor, Sparta, Dino, Pirate, Shark, Blacksmith, SnowKnight,
           Zeus, Length);
