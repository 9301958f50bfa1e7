#pragma once

#include <cstdint>

#include "core/game_manager_types.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "monsters/monster_manager_types.h"
#include "world/field_object.h"

// A spawn point placed in field templates.
class MonsterSpawner : public engine::Behaviour {
    VELOR_CLASS(MonsterSpawner)
public:
    int index = 0;
    engine::Ref<FieldObject> parentField;
    GameManagerTypes::GameModeType targetGameMode = GameManagerTypes::GameModeType::None;

    // Stores the spawner's index, field and mode and spawns the spawner's monsters for the mode.
    // Stand-in: only stores them yet; spawning does nothing yet (comes with the monsters subsystem).
    virtual void initMonsterSpawner(int spawnerIndex, FieldObject* field, GameManagerTypes::GameModeType gameMode) {
        index = spawnerIndex;
        parentField = field;
        targetGameMode = gameMode;
    }
    // Keeps a monster left on the field for the next visit. Stand-in: keeps nothing yet (comes with
    // the field's monster store).
    virtual void recordPrevMonsterData(MonsterManagerTypes::MonsterType /*monsterType*/, double /*maxHP*/, double /*currentHP*/,
                                       engine::Vector2 /*position*/, bool /*isBoss*/, bool /*isMiniBoss*/, std::int64_t /*level*/) {}
};
