#include <string>

#include "core/record/record.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"

void InventoryManager::itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::RewardTable& rewardTableData, bool giveRewardWithPostBox,
                                       bool withSave) {
    if (!rewardTableData) return;
    for (const auto& [id, row] : *rewardTableData)
        if (row) itemRewardEvent(record, *row, 1, giveRewardWithPostBox, withSave);
}

void InventoryManager::itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData, bool giveRewardWithPostBox,
                                       bool withSave) {
    itemRewardEvent(record, rewardData, 1, giveRewardWithPostBox, withSave);
}

void InventoryManager::itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData, int levelForPercentExp,
                                       bool giveRewardWithPostBox, bool withSave) {
    StandInCallLog::record("InventoryManager::itemRewardEvent", record.characterName, rewardData.id, std::string(record::enumName(rewardData.rewardType)),
                           levelForPercentExp, giveRewardWithPostBox, withSave);
}

bool InventoryManager::isCanObtainReward(const DataManager::CharacterData&, const BalanceManager::ItemRewardData&) { return true; }

bool InventoryManager::isCanObtainReward(const DataManager::CharacterData&, const BalanceManager::RewardTable&, int& requireCount) {
    requireCount = 0;
    return true;
}
