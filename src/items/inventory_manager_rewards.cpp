// Reward rows of the balance tables: granting them and the inventory checks that go with them.
#include <cmath>
#include <limits>

#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "monsters/monster_manager.h"

namespace {

using RewardType = InventoryManagerTypes::ItemRewardType;

// A row's value as a count: truncated toward zero and held within the int range; 0 when not finite.
int rowCount(double value) {
    // NaN and both infinities stop here. NaN would fail both range tests below and reach the cast,
    // which is undefined for it.
    if (!std::isfinite(value)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Both int limits are exact as doubles, so the cast below sees a value strictly inside the
    // range: 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    if (value <= lowest) return std::numeric_limits<int>::min();
    if (value >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Experience of the four experience kinds; the level-up effect shows for the own character only.
void giveExp(DataManager::CharacterData& record, double exp) { LevelManager::increaseExp(record, exp, record.isMine, false, true); }

// The piece of the row's equipment code string, obtained when the text builds one.
void givePiece(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& row, bool ignoreInventoryCount) {
    switch (row.rewardType) {
        case RewardType::Weapon:
            if (!row.weaponDataString) return;
            // The character type takes part in reading a weapon string, while armor and accessory
            // strings are read without it. An empty result ends the row without a grant.
            if (const auto weapon = InventoryManager::calculateWeaponRewardDataFromString(record.characterType, *row.weaponDataString))
                WeaponManager::obtainWeapon(record, weapon, ignoreInventoryCount);
            return;
        case RewardType::Armor:
            if (!row.armorDataString) return;
            if (const auto armor = InventoryManager::calculateArmorRewardDataFromString(*row.armorDataString))
                ArmorManager::obtainArmor(record, armor, ignoreInventoryCount);
            return;
        case RewardType::Accessory:
            if (!row.accessoryDataString) return;
            if (const auto accessory = InventoryManager::calculateAccessoryRewardDataFromString(*row.accessoryDataString))
                AccessoryManager::obtainAccessory(record, accessory, ignoreInventoryCount);
            return;
        default: return;
    }
}

// Simulated players get etc rows times a factor in [2, 6), drawn from a stream of its own.
double etcAmount(const DataManager::CharacterData& record, double value) {
    if (record.isMine) return value;
    // The product stays a double and the caller turns it into a count: a value of 3 with a factor
    // of 4 gives 12.
    DataManager::RandomData stream;
    return value * stream.getRandomValue(2, 6);
}

}  // namespace

// Grants a table row by row. A null table or null row is passed over. Level 1 is handed on, so an
// Exp_PercentFromQuestLevel row is measured against the experience need of level 1.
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

// The overload that does the granting; the other two lead here. levelForPercentExp matters to
// Exp_PercentFromQuestLevel alone, withSave reaches only the Consumable and Etc calls, and pieces
// receive giveRewardWithPostBox as their ignoreInventoryCount argument.
void InventoryManager::itemRewardEvent(DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData, int levelForPercentExp,
                                       bool giveRewardWithPostBox, bool withSave) {
    const double value = rewardData.rewardValue;
    switch (rewardData.rewardType) {
        case RewardType::Exp: giveExp(record, value); return;
        // The value is a percentage of a level's need: 25 with a need of 1000 gives 250
        // experience. Here the level comes from the caller, in the next case from the row.
        case RewardType::Exp_PercentFromQuestLevel: giveExp(record, value / 100.0 * LevelManager::getExpForLevelUp(levelForPercentExp)); return;
        case RewardType::Exp_PercentFromLevel: giveExp(record, value / 100.0 * LevelManager::getExpForLevelUp(rewardData.targetLevel)); return;
        case RewardType::Exp_LevelMonster:
            // The value is a multiplier here: a monster worth 40 experience at the row's level and
            // a value of 3 give 120.
            giveExp(record, MonsterManager::getMonsterExp(MonsterManager::MonsterType::MuscleMushroom, rewardData.targetLevel, 0.0, false, false) * value);
            return;
        case RewardType::Gold: GameResourcesManager::increaseResource(record, GameResourcesManager::GameResourceType::Gold, value, true); return;
        case RewardType::Diamond: GameResourcesManager::increaseResource(record, GameResourcesManager::GameResourceType::Diamond, value, true); return;
        case RewardType::Gold_LevelMonster:
            GameResourcesManager::increaseResource(record, GameResourcesManager::GameResourceType::Gold,
                                                   MonsterManager::getMonsterDropGold(rewardData.targetLevel, false) * value, true);
            return;
        case RewardType::Weapon:
        case RewardType::Armor:
        // A piece row grants one piece at most; its value is not read.
        case RewardType::Accessory: givePiece(record, rewardData, giveRewardWithPostBox); return;
        case RewardType::Consumable: {
            DataManager::RandomData unused;
            obtainConsumableItem(record, rewardData.consumableType, rowCount(value), withSave, giveRewardWithPostBox, unused);
            return;
        }
        case RewardType::Etc:
            // Scaling comes before the cut to a whole number: 0.5 times 4 gives 2, where cutting
            // first would give 0. The product is also held to the int range.
            obtainEtcItem(record, rewardData.etcType, rowCount(etcAmount(record, value)), withSave, giveRewardWithPostBox);
            return;
        // Neither flag is passed on: for the own character the extension asks for its own save,
        // and a count below 1 changes nothing.
        case RewardType::InventoryCount: extensionInventoryByCount(record, rowCount(value)); return;
        default: return;
    }
}

// need is the number of new slots the row would take: one for a piece, none for a consumable or
// etc item whose kind already has a record, and none for experience, currency or slot rows.
bool InventoryManager::isCanObtainReward(const DataManager::CharacterData& record, const BalanceManager::ItemRewardData& rewardData) {
    int need = 0;
    switch (rewardData.rewardType) {
        case RewardType::Weapon:
        case RewardType::Armor:
        case RewardType::Accessory: need = 1; break;
        case RewardType::Consumable: need = getConsumableItemData(record, rewardData.consumableType) != nullptr ? 0 : 1; break;
        case RewardType::Etc: need = getEtcItemData(record, rewardData.etcType) != nullptr ? 0 : 1; break;
        default: break;
    }
    return isCanObtainInventoryItem(record, need);
}

// requireCount returns the number of rows that fail their check. It is reset first, so a reused
// variable carries nothing over, and a null table gives 0 and true.
bool InventoryManager::isCanObtainReward(const DataManager::CharacterData& record, const BalanceManager::RewardTable& rewardTableData, int& requireCount) {
    requireCount = 0;
    if (rewardTableData)
        for (const auto& [id, row] : *rewardTableData)
            if (row && !isCanObtainReward(record, *row)) ++requireCount;
    return requireCount == 0;
}
