/*
 * Fills a spawn point with monsters and keeps it filled. initMonsterSpawner ties the spawner to an
 * index, field and mode and spawns for the current mode; from then on onFrame respawns in the
 * field mode and in cleared dungeons. In those modes both go through spawnMonster or
 * spawnDungeonMonster, which mark the spawner as spawned and either restore a record or create a
 * new monster. The records sit in MonsterSpawnerManager under the same index, field and mode, and
 * the spawner may share the stored list itself.
 */
#include "monsters/monster_spawner.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "world/field_manager.h"

namespace {
using Mode = GameManager::GameModeType;

bool hasCurrentCharacterObject() {
    const CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr && characters->currentCharacterObject() != nullptr;
}

// Missing dungeon data counts as not cleared, so onFrame does not respawn then.
bool isClearedDungeon() {
    const auto dungeon = DungeonManager::currentDungeonData();
    return dungeon != nullptr && dungeon->isClear;
}
}  // namespace

engine::Vector2 MonsterSpawner::position() const { return transform().position().xy(); }

// Part of the key for the store, so m_parentField must be set before the store is asked or
// written.
FieldManagerTypes::FieldType MonsterSpawner::fieldType() const {
    const FieldObject* field = m_parentField.get();
    return field == nullptr ? FieldManagerTypes::FieldType::None : field->currentFieldType;
}

// Index, parent field and mode are stored first because the lookups and spawns below build their
// store key from them. The switch goes by the game's current mode, not by targetGameMode.
void MonsterSpawner::initMonsterSpawner(int index, FieldObject* parentField, GameManagerTypes::GameModeType targetGameMode) {
    spawnerIndex = index;
    m_parentField = parentField;
    m_targetGameMode = targetGameMode;
    prevMonsterDataList = MonsterSpawnerManager::getPrevMonsterData(index);
    m_isSpawnedMonster = MonsterSpawnerManager::isInitedSpawner(index, fieldType(), targetGameMode);

    switch (GameManager::currentGameMode) {
        case Mode::Field: {
            // Each restore takes its record out of this same list.
            const auto records = *prevMonsterDataList;
            // Without records nothing spawns here. A spawner that has never spawned is then filled
            // by onFrame on its first active frame, and one that has spawned before waits for the
            // respawn time.
            for (const PrevMonsterDataRef& record : records) spawnMonster(record);
            prevMonsterDataList->clear();
            break;
        }
        case Mode::Dungeon: {
            if (!isClearedDungeon()) {
                // An uncleared dungeon gets its monster here and nowhere else, as onFrame leaves
                // such a dungeon alone.
                spawnDungeonMonster(nullptr);
                break;
            }
            const auto records = *prevMonsterDataList;
            for (const PrevMonsterDataRef& record : records) spawnDungeonMonster(record);
            prevMonsterDataList->clear();
            break;
        }
        // The boss bypasses markSpawned and the records; onFrame ignores this mode, so it is
        // spawned once per initialisation.
        case Mode::BossRaid: {
            MonsterObject* boss = MonsterManager::spawnBossMonster(BossRaidManager::currentBossType, position(), this, nullptr,
                                                                   BossRaidManager::currentBossLevel());
            BossRaidManager::bossObject = boss;
            if (UIWindowIngame* hud = UIWindowIngame::instance())
                if (MonsterInformationObject* panel = hud->monsterInformation.get()) panel->openMonsterInformation(boss);
            break;
        }
        default:
            break;
    }
}

// The flag in the store outlasts this object: a later spawner with the same key starts as already
// spawned and waits for the respawn time instead of spawning at once.
void MonsterSpawner::markSpawned() {
    MonsterSpawnerManager::setInitSpawner(spawnerIndex, fieldType(), m_targetGameMode);
    m_isSpawnedMonster = true;
}

void MonsterSpawner::spawnMonster(const PrevMonsterDataRef& prevData) {
    // Returns before markSpawned, so a spawner that has not spawned yet tries again on the next
    // frame.
    if (!hasCurrentCharacterObject() || m_parentField.get() == nullptr || prevMonsterDataList == nullptr) return;
    markSpawned();
    if (prevMonsterDataList->empty()) {
        const bool isDead = CharacterManager::instance()->currentCharacterObject()->isDead();
        // While the character is dead, the kind of monster is drawn for dieBeforeField instead of
        // the current field.
        const auto field = isDead ? CharacterManager::dieBeforeField : FieldManager::currentFieldType();
        MonsterManager::spawnMonster(MonsterManager::getRandomMonsterType(field), position(), this, nullptr, false, -1);
        return;
    }
    if (prevData == nullptr) return;
    if (prevData->isBoss)
        MonsterManager::spawnBossMonster(prevData->monsterType, prevData->position, this, prevData, -1);
    else
        MonsterManager::spawnMonster(prevData->monsterType, prevData->position, this, prevData, false, -1);
    // Taken out only after the spawn, so the list is not yet empty when the check above runs for
    // each record. With two records the calls see sizes 2 and 1, and neither falls into the branch
    // for a new monster.
    MonsterSpawnerManager::removePrevMonsterData(spawnerIndex, fieldType(), m_targetGameMode, prevData);
}

// Marks the spawner before looking at the dungeon data, so a call that ends without a monster also
// counts as a spawn.
void MonsterSpawner::spawnDungeonMonster(const PrevMonsterDataRef& prevData) {
    markSpawned();
    const auto dungeon = DungeonManager::currentDungeonData();
    const auto balance = DungeonManager::currentDungeonBalanceData();
    if (dungeon == nullptr || balance == nullptr) return;
    if (dungeon->isClear && prevMonsterDataList != nullptr && !prevMonsterDataList->empty()) {
        if (prevData == nullptr) return;
        // Spawned here so that its ground and wander band are taken here; the record then moves it.
        if (prevData->isBoss)
            MonsterManager::spawnBossMonster(prevData->monsterType, position(), this, prevData, -1);
        else
            MonsterManager::spawnMonster(prevData->monsterType, position(), this, prevData, false, -1);
        MonsterSpawnerManager::removePrevMonsterData(spawnerIndex, fieldType(), m_targetGameMode, prevData);
        return;
    }
    if (DungeonManager::isCurrentBossStage()) {
        // The flag is shared by all spawners: the first to get here spawns the boss, and the
        // others spawn nothing on a boss stage.
        if (DungeonManager::isHuntBossSpawned) return;
        DungeonManager::isHuntBossSpawned = true;
        // The boss stage's monster need not be of a boss type; another type goes through the
        // normal spawn, with true where the other calls pass false.
        if (MonsterManager::isBossMonster(balance->bossMonsterType))
            MonsterManager::spawnBossMonster(balance->bossMonsterType, position(), this, nullptr, balance->bossMonsterLevel);
        else
            MonsterManager::spawnMonster(balance->bossMonsterType, position(), this, nullptr, true, balance->bossMonsterLevel);
        return;
    }
    const auto& kinds = balance->normalMonsterTypeList;
    if (kinds == nullptr || kinds->empty()) return;
    // The index has to stay below the size: a list of three kinds allows 0, 1 and 2.
    const auto kind = (*kinds)[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(kinds->size())))];
    MonsterManager::spawnMonster(kind, position(), this, nullptr, false, balance->normalMonsterLevel);
}

// Drops all records of this spawner, not just those of the given monster. Once the linked list is
// empty, onFrame starts to count towards the respawn.
void MonsterSpawner::clearMonsterSpawner(MonsterObject* casterMonster) {
    MonsterSpawnerManager::clearPrevMonsterData(spawnerIndex, fieldType(), m_targetGameMode);
    auto& list = currentLinkingMonsterList;
    list.erase(std::remove_if(list.begin(), list.end(), [casterMonster](const auto& m) { return m.get() == casterMonster; }), list.end());
}

void MonsterSpawner::recordPrevMonsterData(MonsterManagerTypes::MonsterType monsterType, double maxHP, double currentHP,
                                           engine::Vector2 position, bool isBoss, bool isMiniBoss, std::int64_t level) {
    if (currentHP <= 0.0) return;
    auto record = std::make_shared<MonsterSpawnerManager::PrevMonsterData>();
    record->monsterType = monsterType;
    record->position = position;
    record->maxHP = maxHP;
    record->currentHP = currentHP;
    record->level = level;
    record->isMiniBoss = isMiniBoss;
    record->isBoss = isBoss;
    // When the store has no list for this key, a new one is created there. The spawner's own
    // prevMonsterDataList does not point to it until the next initialisation.
    MonsterSpawnerManager::setPrevMonsterData(spawnerIndex, fieldType(), m_targetGameMode, record);
}

// Does nothing until the current field is initialised. The timer stands still while a spawned
// monster is still linked, so it measures only the time the spawner is empty.
void MonsterSpawner::onFrame() {
    const FieldManager* fields = FieldManager::instance();
    const FieldObject* current = fields == nullptr ? nullptr : fields->currentFieldObject.get();
    if (current == nullptr || !current->isInitedField) return;
    float respawnTime = 0.0f;
    switch (GameManager::currentGameMode) {
        case Mode::Field:
            respawnTime = MonsterManager::monsterResapwnTime();
            break;
        case Mode::Dungeon:
            if (!isClearedDungeon()) return;
            respawnTime = DungeonManager::monsterResapwnTime();
            break;
        default:
            return;
    }
    if (!currentLinkingMonsterList.empty() && m_isSpawnedMonster) return;
    // A spawner that has never spawned skips the wait. Otherwise, with a respawn time of 10, the
    // spawn comes on the first frame that finds the timer at 10 or more.
    if (m_timerForRespawn >= respawnTime || !m_isSpawnedMonster) {
        // Reset before the spawn, so a call that produces no monster also starts a new wait if the
        // spawner has spawned before.
        m_timerForRespawn = 0.0f;
        if (GameManager::currentGameMode == Mode::Field)
            spawnMonster(nullptr);
        else
            spawnDungeonMonster(nullptr);
        return;
    }
    // Grows while paused too: a paused game still refills its field.
    m_timerForRespawn += GameManager::deltaTime();
}
