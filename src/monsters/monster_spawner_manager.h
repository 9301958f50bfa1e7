#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/game_manager_types.h"
#include "engine/math/vector.h"
#include "monsters/monster_manager_types.h"
#include "world/field_manager_types.h"

// The monsters left on each field, per game mode, field and spawner index, restored on the next
// visit; and which spawners have spawned. Lives as long as the application and is never saved.
class MonsterSpawnerManager {
public:
    using GameModeType = GameManagerTypes::GameModeType;
    using FieldType = FieldManagerTypes::FieldType;

    // One monster left on a field.
    struct PrevMonsterData {
        MonsterManagerTypes::MonsterType monsterType = MonsterManagerTypes::MonsterType::None;
        engine::Vector2 position{};
        double maxHP = 0.0;
        double currentHP = 0.0;
        std::int64_t level = 0;
        bool isMiniBoss = false;
        bool isBoss = false;
    };
    using PrevMonsterDataRef = std::shared_ptr<PrevMonsterData>;
    // A spawner's records; the spawner holds the very list kept here.
    using PrevMonsterDataList = std::shared_ptr<std::vector<PrevMonsterDataRef>>;

    static std::map<GameModeType, std::map<FieldType, std::map<int, PrevMonsterDataList>>> prevMonsterData;
    static std::map<GameModeType, std::map<FieldType, std::map<int, bool>>> initSpawnedData;

    // The records of the spawner index on the current field in the current mode; a new, unstored
    // empty list when there are none (nothing is created).
    static PrevMonsterDataList getPrevMonsterData(int index);
    // Whether that spawner has spawned; creates the missing mode and field levels.
    static bool isInitedSpawner(int index, FieldType targetField, GameModeType targetGameMode);
    static void setInitSpawner(int index, FieldType targetField, GameModeType targetGameMode);
    // Appends a record, creating the missing levels.
    static void setPrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode, const PrevMonsterDataRef& data);
    // Removes that record object, or empties the spawner's list; nothing when there is no entry.
    static void removePrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode, const PrevMonsterDataRef& data);
    static void clearPrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode);

private:
    // The stored list, or null.
    static PrevMonsterDataList findList(int index, FieldType targetField, GameModeType targetGameMode);
};
