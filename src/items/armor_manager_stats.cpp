/*
 * Turns an armour piece into its stats and into the fighting power it adds to a character. The
 * stats come from the balance row of its kind and grade, scaled by level and reinforcement. The
 * fighting power is the difference between two calculations of the whole character.
 */
#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_stats.h"
#include "units/unit_manager.h"

UnitStatData ArmorManager::getArmorCalculatedStat(const ArmorTypeData& armorType, InventoryManagerTypes::Grade grade, int level,
                                                  int reinforcementLevel, const AmplificationDataList& amplificationDataList) {
    using Stat = StatManagerTypes::StatType;
    // Only the listed stats are scaled. At level 10 and reinforcement 2 the factor is 1.02^10 x
    // 1.08^2, about 1.42, so a base armour of 100 becomes about 142 before the amplification
    // lines.
    return equipment_stats::calculatedStat(BalanceManager::getArmorBaseData(armorType, grade),
                                           {Stat::BaseHp, Stat::PhysicalArmor, Stat::MagicalArmor}, 0, level, reinforcementLevel,
                                           amplificationDataList);
}

UnitStatData ArmorManager::getArmorCalculatedStat(const DataManager::ArmorInventoryData& armor, bool calculateWithAmplification) {
    // The kind is dereferenced below, so a piece without one has to leave here with an empty
    // record.
    if (armor.currentArmorType == nullptr) return {};
    return getArmorCalculatedStat(*armor.currentArmorType, armor.currentGrade, armor.level, armor.reinforcementLevel,
                                  equipment_stats::linesToUse(armor, calculateWithAmplification));
}

double ArmorManager::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor) {
    const ArmorSlotType slot = armor.currentArmorType != nullptr ? armor.currentArmorType->currentSlotType : ArmorSlotType::None;
    // None and Length name no slot in which the piece could be tried.
    if (slot == ArmorSlotType::None || slot == ArmorSlotType::Length) return 0.0;
    const UnitStatData with = CharacterManager::getCharacterStat(record, slot, equipment_stats::pieceRef(armor));
    // The slot is left empty here, whatever the record wears in it. The result is thus the full
    // worth of the piece, not its gain over the worn one; to compare two pieces, compare their
    // results.
    const UnitStatData without = CharacterManager::getCharacterStat(record, slot);
    return UnitManager::getCalculatedFightingPower(&with, false) - UnitManager::getCalculatedFightingPower(&without, false);
}
