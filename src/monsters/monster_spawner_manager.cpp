/*
 * Keeps two static maps keyed by mode, field and spawner index: the records of monsters left
 * behind, and a flag for spawners that have spawned. getPrevMonsterData hands out the stored list
 * itself, so a change made through the store is seen at once by a spawner holding it. The methods
 * empty a list in place and never replace it, which keeps that sharing intact.
 */
#include "monsters/monster_spawner_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "world/field_manager.h"

std::map<MonsterSpawnerManager::GameModeType, std::map<MonsterSpawnerManager::FieldType, std::map<int, MonsterSpawnerManager::PrevMonsterDataList>>>
    MonsterSpawnerManager::prevMonsterData;
std::map<MonsterSpawnerManager::GameModeType, std::map<MonsterSpawnerManager::FieldType, std::map<int, bool>>>
    MonsterSpawnerManager::initSpawnedData;

namespace {
// Initialising this constant registers the reset. Both maps are cleared together, since a flag
// left without its records would make a spawner wait instead of spawning at once.
const bool storeReset = engine::StaticReset::add([] {
    MonsterSpawnerManager::prevMonsterData.clear();
    MonsterSpawnerManager::initSpawnedData.clear();
});
}  // namespace

// Uses find at each level, so a lookup adds no entries.
MonsterSpawnerManager::PrevMonsterDataList MonsterSpawnerManager::findList(int index, FieldType targetField, GameModeType targetGameMode) {
    const auto mode = prevMonsterData.find(targetGameMode);
    if (mode == prevMonsterData.end()) return nullptr;
    const auto field = mode->second.find(targetField);
    if (field == mode->second.end()) return nullptr;
    const auto entry = field->second.find(index);
    return entry == field->second.end() ? nullptr : entry->second;
}

// Goes by the current field and mode, so the result fits a spawner only while its own field and
// mode are current.
MonsterSpawnerManager::PrevMonsterDataList MonsterSpawnerManager::getPrevMonsterData(int index) {
    if (auto list = findList(index, FieldManager::currentFieldType(), GameManager::currentGameMode)) return list;
    return std::make_shared<std::vector<PrevMonsterDataRef>>();
}

bool MonsterSpawnerManager::isInitedSpawner(int index, FieldType targetField, GameModeType targetGameMode) {
    const auto& spawners = initSpawnedData[targetGameMode][targetField];
    const auto entry = spawners.find(index);
    return entry != spawners.end() && entry->second;
}

void MonsterSpawnerManager::setInitSpawner(int index, FieldType targetField, GameModeType targetGameMode) {
    // try_emplace leaves an existing entry as it is, so repeated calls are harmless.
    initSpawnedData[targetGameMode][targetField].try_emplace(index, true);
}

void MonsterSpawnerManager::setPrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode, const PrevMonsterDataRef& data) {
    auto& list = prevMonsterData[targetGameMode][targetField][index];
    // operator[] creates a null list for a new index, hence the check before the append.
    if (list == nullptr) list = std::make_shared<std::vector<PrevMonsterDataRef>>();
    list->push_back(data);
}

void MonsterSpawnerManager::removePrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode, const PrevMonsterDataRef& data) {
    const PrevMonsterDataList list = findList(index, targetField, targetGameMode);
    if (list == nullptr) return;
    // Shared pointers compare by address, so another record with equal values does not match. The
    // erase shifts the list, so callers loop over a copy.
    const auto found = std::find(list->begin(), list->end(), data);
    if (found != list->end()) list->erase(found);
}

void MonsterSpawnerManager::clearPrevMonsterData(int index, FieldType targetField, GameModeType targetGameMode) {
    if (const PrevMonsterDataList list = findList(index, targetField, targetGameMode)) list->clear();
}
