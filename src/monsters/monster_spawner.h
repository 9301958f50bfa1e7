#pragma once

#include "core/game_manager_types.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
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
};
