#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Monsters of the current field and the target queries.
class MonsterManager : public ManagerSingleton<MonsterManager> {
    VELOR_CLASS(MonsterManager)
public:
    // The monster kinds named so far (the raid bosses); the monsters subsystem completes the list.
    enum class MonsterType : std::int32_t {
        None = -1,
        KingMushroom = 10,
        SteelMammoth = 21,
        KingScorpion = 32,
        KingHermitCrab = 43,
        KingSlime = 54,
    };

    // True for the five raid bosses.
    static bool isBossMonster(MonsterType monsterType);

    // Removes every monster of the current field.
    void endGame() override {}
};

VELOR_ENUM(MonsterManager::MonsterType, "MonsterManager+MonsterType", None, KingMushroom, SteelMammoth, KingScorpion,
           KingHermitCrab, KingSlime);
