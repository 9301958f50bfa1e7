/*
 * Works out what an accessory is worth, first as a stat record and then as fighting power. The
 * stat overloads feed the balance row of the kind and grade into the calculation shared with the
 * other equipment. The fighting power overloads compute the whole character twice, with and
 * without the piece in one place, and return the difference.
 */
#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "items/accessory_manager.h"
#include "items/equipment_stats.h"
#include "units/unit_manager.h"

UnitStatData AccessoryManager::getAccessoryCalculatedStat(const AccessoryTypeData& accessoryType, InventoryManagerTypes::Grade grade, int level,
                                                          int reinforcementLevel, const AmplificationDataList& amplificationDataList) {
    using Stat = StatManagerTypes::StatType;
    // The listed stats are the ones that grow with level and reinforcement; unlike armour,
    // accessories also scale both damage stats.
    return equipment_stats::calculatedStat(
        BalanceManager::getAccessoryBaseData(accessoryType, grade),
        {Stat::BaseHp, Stat::PhysicalDamage, Stat::MagicalDamage, Stat::PhysicalArmor, Stat::MagicalArmor}, 0, level, reinforcementLevel,
        amplificationDataList);
}

UnitStatData AccessoryManager::getAccessoryCalculatedStat(const DataManager::AccessoryInventoryData& accessory, bool calculateWithAmplification) {
    // A piece without a kind has no base row to look up, so it yields an empty record.
    if (accessory.currentAccessoryType == nullptr) return {};
    return getAccessoryCalculatedStat(*accessory.currentAccessoryType, accessory.currentGrade, accessory.level, accessory.reinforcementLevel,
                                      equipment_stats::linesToUse(accessory, calculateWithAmplification));
}

// The two records have separate jobs: ownerData tells which place the piece takes, record supplies
// the character whose stats are measured.
double AccessoryManager::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::CharacterData& ownerData,
                                              const DataManager::AccessoryInventoryData& accessory, int customIndex) {
    const AccessorySlotType slot =
        accessory.currentAccessoryType != nullptr ? accessory.currentAccessoryType->currentSlotType : AccessorySlotType::None;
    // Length is the end marker of the enum and not a real slot, so it counts as no slot, like
    // None.
    if (slot == AccessorySlotType::None || slot == AccessorySlotType::Length) return 0.0;
    int slotIndex = customIndex;
    // A negative customIndex means the caller chose no place, so one is looked up in ownerData;
    // zero or more is used as given.
    if (slotIndex < 0) {
        const int worn = getAccessoryEquippedIndex(ownerData, accessory);
        slotIndex = worn > 0 ? worn : getAccessoryAvailableSlotIndex(ownerData, slot);
    }
    // Both calculations use the same slot and index, so the two results differ by this piece
    // alone.
    const UnitStatData with = CharacterManager::getCharacterStat(record, slot, slotIndex, equipment_stats::pieceRef(accessory));
    const UnitStatData without = CharacterManager::getCharacterStat(record, slot, slotIndex);
    return UnitManager::getCalculatedFightingPower(&with, false) - UnitManager::getCalculatedFightingPower(&without, false);
}

double AccessoryManager::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory,
                                              int customIndex) {
    return getRealFightingPower(record, record, accessory, customIndex);
}
