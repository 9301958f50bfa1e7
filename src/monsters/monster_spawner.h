#pragma once

#include <cstdint>
#include <vector>

#include "core/game_manager_types.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "monsters/monster_manager_types.h"
#include "monsters/monster_spawner_manager.h"
#include "world/field_object.h"

class MonsterObject;

// A spawn point placed in field templates: it spawns on the first visit, restores the monsters left
// on it, and spawns again once its monsters are dead and the respawn time has passed.
class MonsterSpawner : public engine::Behaviour {
    VELOR_CLASS(MonsterSpawner)
public:
    using PrevMonsterDataRef = MonsterSpawnerManager::PrevMonsterDataRef;

    // The spawner's place in its field's spawner list.
    int spawnerIndex = 0;
    // Its living monsters; a dying one leaves when its death is handled.
    std::vector<engine::Ref<MonsterObject>> currentLinkingMonsterList;
    // It has spawned in this field and mode before or since its initialisation.
    bool m_isSpawnedMonster = false;
    // Seconds the spawner has been empty.
    float m_timerForRespawn = 0.0f;
    // The records to restore: the very list of the store when it has one.
    MonsterSpawnerManager::PrevMonsterDataList prevMonsterDataList;
    engine::Ref<FieldObject> m_parentField;
    GameManagerTypes::GameModeType m_targetGameMode = GameManagerTypes::GameModeType::None;

    // Stores the spawner's index, field and mode and spawns the spawner's monsters for the mode:
    // the field's restored ones, a dungeon's, the raid boss, or none in the tower.
    virtual void initMonsterSpawner(int index, FieldObject* parentField, GameManagerTypes::GameModeType targetGameMode);
    // The field mode's spawn: a new monster of the field without records, the given record's
    // monster restored (and taken out of the store), or nothing with records but none given.
    void spawnMonster(const PrevMonsterDataRef& prevData);
    // The dungeon's spawn: a cleared dungeon's record, the boss stage's boss once, or a monster of
    // the dungeon's list.
    void spawnDungeonMonster(const PrevMonsterDataRef& prevData);
    // Forgets the monster and empties the spawner's records in the store.
    void clearMonsterSpawner(MonsterObject* casterMonster);
    // Keeps a monster left on the field for the next visit; nothing at 0 HP.
    virtual void recordPrevMonsterData(MonsterManagerTypes::MonsterType monsterType, double maxHP, double currentHP,
                                       engine::Vector2 position, bool isBoss, bool isMiniBoss, std::int64_t level);
    // Respawns in the field mode and in a cleared dungeon once the respawn time has passed.
    void onFrame() override;

private:
    // Marks the spawner as spawned in the store and here.
    void markSpawned();
    // The spawner's position on the field.
    engine::Vector2 position() const;
    FieldManagerTypes::FieldType fieldType() const;
};
