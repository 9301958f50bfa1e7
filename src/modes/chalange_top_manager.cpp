/*
 * Answers questions about tower floors and books their clears, by joining two sources: the balance
 * rows, shared by all characters, and the floor records kept on each character. Floors are
 * numbered from 1, and the number of rows serves as the highest floor. Records have to be filled
 * by refreshChalangeTopData before a floor can be booked, since the lookups give null for a floor
 * without one. Paying depends on both sides: a record's clear flag stops a second payment to the
 * same character, while refreshChalangeTopReward trims the shared tables for floors the account
 * has already reached.
 */
#include "modes/chalange_top_manager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "units/unit_manager.h"
#include "units/unit_stat_data.h"

int ChalangeTopManager::topMaxFloor() {
    const auto& floors = BalanceManager::currentBalanceData()->chalangeTopBaseData;
    return floors != nullptr ? static_cast<int>(floors->size()) : 0;
}

// Can be called again at any time: existing entries keep their clear flag, and only floors that
// are absent or null are filled. Records above the present top floor are left alone.
void ChalangeTopManager::refreshChalangeTopData(DataManager::CharacterData& targetCharacterData) {
    auto& floors = targetCharacterData.chalangeTopData;
    if (floors == nullptr) floors = std::make_shared<record::OrderedMap<int, std::shared_ptr<DataManager::ChalangeTopData>>>();
    const int top = topMaxFloor();
    for (int floor = 1; floor <= top; ++floor) {
        // Indexing inserts a null entry when the floor is absent, and the next line fills it
        // through the reference.
        auto& entry = (*floors)[floor];
        if (entry == nullptr) entry = std::make_shared<DataManager::ChalangeTopData>(DataManager::ChalangeTopData{floor, false});
    }
}

int ChalangeTopManager::getTargetChalangeTopFloor(const DataManager::CharacterData& targetCharacterData) {
    const auto& floors = targetCharacterData.chalangeTopData;
    const auto cleared = floors == nullptr ? 0
                                           : std::count_if(floors->begin(), floors->end(),
                                                           [](const auto& entry) { return entry.second != nullptr && entry.second->isClear; });
    // The result is a count, so it fits floors cleared in order. With 50 floors and 1 to 3 cleared
    // it gives 4; with all 50 cleared it stays at 50. Without any rows it gives 0, which
    // chalangeTopStart refuses.
    return static_cast<int>(std::min<std::ptrdiff_t>(1 + cleared, topMaxFloor()));
}

std::shared_ptr<DataManager::ChalangeTopData> ChalangeTopManager::getChalangeTopData(const DataManager::CharacterData& targetCharacterData,
                                                                                     int floor) {
    const auto& floors = targetCharacterData.chalangeTopData;
    if (floors == nullptr) return nullptr;
    const auto found = floors->find(floor);
    return found != floors->end() ? found->second : nullptr;
}

std::shared_ptr<DataManager::ChalangeTopData> ChalangeTopManager::currentChalangeTopData() {
    // Null when no character is selected, and also when the floor has no record yet; onFrame
    // spawns nothing in either case.
    const auto record = CharacterManager::currentCharacterGameData();
    return record != nullptr ? getChalangeTopData(*record, currentPlayingFloor) : nullptr;
}

std::shared_ptr<BalanceManager::ChalangeTopData> ChalangeTopManager::currentChalangeTopBalanceData() {
    return BalanceManager::getChalangeTopData(currentPlayingFloor);
}

int ChalangeTopManager::getTotalWave(int floor) {
    const auto row = BalanceManager::getChalangeTopData(floor);
    return row != nullptr ? row->totalWave : 0;
}

MonsterManagerTypes::MonsterType ChalangeTopManager::getRandomNormalMonster(int floor) {
    const auto row = BalanceManager::getChalangeTopData(floor);
    if (row == nullptr || row->normalMonsterTypeList == nullptr || row->normalMonsterTypeList->empty())
        return MonsterManagerTypes::MonsterType::None;
    const auto& kinds = *row->normalMonsterTypeList;
    // The size is passed as the upper bound, so with 3 kinds the index must come out as 0, 1 or 2.
    return kinds[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(kinds.size())))];
}

double ChalangeTopManager::getChalangeTopFightingPower(int floor) {
    const auto row = BalanceManager::getChalangeTopData(floor);
    if (row == nullptr || row->normalMonsterTypeList == nullptr || row->normalMonsterTypeList->empty()) return 0.0;
    // Only the first kind in the list is measured, so the figure stays the same however the random
    // draw fills the waves. The row's wave count is passed as the wave, which gives the stats at
    // the floor's end.
    const UnitStatData stat = MonsterManager::getMonsterStat(row->normalMonsterTypeList->front(), row->normalMonsterLevel, floor, row->totalWave);
    const double bossFactor = MonsterManager::isBossMonster(row->bossMonsterType) ? 2.4 : 1.3;
    // A fighting power of 1000 becomes 1000 x 2.4 x 0.513 = 1231.2 with a boss type, and 1000 x
    // 1.3 x 0.513 = 666.9 otherwise.
    return UnitManager::getCalculatedFightingPower(&stat, true) * bossFactor * 0.513;
}

void ChalangeTopManager::chalangeTopClearEvent(DataManager::CharacterData& targetCharacterData,
                                               const std::shared_ptr<DataManager::ChalangeTopData>& targetFloorData,
                                               bool isClear) {
    // The flag on the floor's record is what makes the payment happen once, so each caller must
    // pass the character's own record and not a copy.
    if (!isClear || targetFloorData == nullptr || targetFloorData->isClear) return;
    if (const auto row = BalanceManager::getChalangeTopData(targetFloorData->floor)) {
        if (const auto table = row->currentClearRewardDataList()) InventoryManager::itemRewardEvent(targetCharacterData, table, true, false);
    }
    // Set even when the floor has no row or no table: the clear counts although nothing was paid.
    targetFloorData->isClear = true;
}

// Edits the shared tables in place, so the trimming holds for every character. Running it again
// removes nothing more. It covers floors up to the account's best, so the first clear of a new
// floor still finds its full table.
void ChalangeTopManager::refreshChalangeTopReward() {
    if (DataManager::currentGameData == nullptr) return;
    const auto keeps = [](InventoryManagerTypes::ItemRewardType type) {
        const std::string_view name = record::enumName(type);
        // The match is case-sensitive and may sit anywhere in the name, so renaming a reward type
        // can change whether it is kept.
        return name.find("Exp_") != std::string_view::npos || name.find("Gold") != std::string_view::npos;
    };
    for (int floor = 1; floor <= DataManager::currentGameData->maxChalangeTopClearIndex; ++floor) {
        const auto row = BalanceManager::getChalangeTopData(floor);
        const auto table = row != nullptr ? row->currentClearRewardDataList() : nullptr;
        if (table == nullptr) continue;
        std::vector<std::string> removed;
        for (const auto& [id, reward] : *table)
            if (reward == nullptr || !keeps(reward->rewardType)) removed.push_back(id);
        for (const std::string& id : removed) table->erase(id);
    }
}
