/*
 * Pays and trims first-clear rewards and works out the experience and fighting power figures of
 * dungeons. dungeonClearEvent pays from a balance row's reward table, and refreshDungeonReward
 * deletes entries from such tables, so what a later first clear pays depends on whether the
 * trimming has run.
 */
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "items/inventory_manager.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_manager.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

// The rows every character of the account is paid at its first clear: experience and gold.
bool isKeptForEveryCharacter(const std::string& rewardId) {
    // Matches anywhere in the id and with exact case. An id with Exp but no underscore after it is
    // not kept by the first test.
    return rewardId.find("Exp_") != std::string::npos || rewardId.find("Gold") != std::string::npos;
}

}  // namespace

void DungeonManager::dungeonClearEvent(DataManager::CharacterData& targetCharacterData,
                                       const std::shared_ptr<DataManager::DungeonData>& targetDungeonData, bool isClear,
                                       bool& isFirstClear) {
    // Written first, so the caller has a definite answer on the early return below.
    isFirstClear = false;
    if (targetDungeonData == nullptr || targetDungeonData->isClear) return;
    isFirstClear = true;
    // Only a clear pays: a failed run books nothing.
    if (!isClear) return;
    // A missing row or reward table pays nothing, but the dungeon is still marked as clear
    // afterwards.
    if (const auto row = BalanceManager::getDungeonData(targetDungeonData->worldType, targetDungeonData->dungeonIndex))
        if (const auto table = row->currentFirstClearRewardDataList())
            InventoryManager::itemRewardEvent(targetCharacterData, table, true, false);
    // From here on the check at the top returns early, so this record is not paid again for the
    // dungeon.
    targetDungeonData->isClear = true;
}

void DungeonManager::refreshDungeonReward() {
    const auto& data = DataManager::currentGameData;
    const auto best = data != nullptr ? data->maxDungeonClearData : nullptr;
    const auto balance = BalanceManager::currentBalanceData();
    if (best == nullptr || balance == nullptr || balance->dungeonBaseData == nullptr) return;
    for (auto& [world, table] : *balance->dungeonBaseData) {
        if (table == nullptr || world > best->worldType) continue;
        for (auto& [index, row] : *table) {
            // Earlier worlds are trimmed in full, the best world only up to the best index. With a
            // best of world 2, index 4, that is all of worlds 0 and 1 and indexes 1 to 4 of world
            // 2.
            if (row == nullptr || (world == best->worldType && index > best->index)) continue;
            const auto rewards = row->currentFirstClearRewardDataList();
            if (rewards == nullptr) continue;
            // The ids are gathered before erasing, because removing an entry inside the loop would
            // invalidate its iterator. A second pass over a trimmed table finds nothing more to
            // remove.
            std::vector<std::string> removed;
            for (const auto& [id, reward] : *rewards)
                if (!isKeptForEveryCharacter(id)) removed.push_back(id);
            for (const std::string& id : removed) rewards->erase(id);
        }
    }
}

double DungeonManager::getClearedDungeonMonsterExp(WorldManager::WorldType worldType, int monsterLevel, bool isMiniBoss,
                                                   bool isBoss, bool isIncludeExtraExp) {
    // Stays 0 when the bonus is not wanted or no character with stats is present.
    double extraExp = 0.0;
    if (isIncludeExtraExp) {
        const CharacterManager* characters = CharacterManager::instance();
        const CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
        if (character != nullptr && character->currentStat != nullptr)
            extraExp = character->currentStat->getValue(StatManagerTypes::StatType::ExtraEXP);
    }
    // The factor grows with the world: 2.52 for world 0 and 2 * 0.23 + 2.52 = 2.98 for world 2.
    // The Mushroom type serves as the base in every world.
    return (static_cast<double>(worldType) * 0.23 + 2.52) *
           MonsterManager::getMonsterExp(MonsterManager::MonsterType::Mushroom, monsterLevel, extraExp, isMiniBoss, isBoss);
}

double DungeonManager::getDungeonFightingPower(WorldManager::WorldType worldType, int index) {
    const auto row = BalanceManager::getDungeonData(worldType, index);
    // Without a normal monster there is nothing to measure, and the answer is 0.
    if (row == nullptr || row->normalMonsterTypeList == nullptr || row->normalMonsterTypeList->empty()) return 0.0;
    // The first normal monster of the row stands for the whole dungeon.
    const UnitManager::StatData stat =
        MonsterManager::getMonsterStat(row->normalMonsterTypeList->front(), row->normalMonsterLevel, worldType, index);
    double power = UnitManager::getCalculatedFightingPower(&stat, true);
    const auto record = CharacterManager::currentCharacterGameData();
    const auto dungeon = record != nullptr ? getDungeonData(*record, worldType, index) : nullptr;
    // A raw power of 1000 gives 1000 * 1.3 * 0.41 = 533 for a cleared dungeon, and 1000 * 2.4 *
    // 0.41 = 984 for an uncleared one whose boss type counts as a boss monster.
    if (dungeon != nullptr && dungeon->isClear)
        power *= 1.3;
    else
        power *= MonsterManager::isBossMonster(row->bossMonsterType) ? 2.4 : 1.3;
    return power * 0.41;
}
