/*
 * Works out weapon stats and what a weapon adds to a character's fighting power. The piece
 * overload reads the kind, grade and levels from an inventory record and passes them to the
 * overload that looks up the balance row and leaves the scaling to equipment_stats.
 */
#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "items/equipment_stats.h"
#include "items/weapon_manager.h"
#include "units/unit_manager.h"

UnitStatData WeaponManager::getWeaponCalculatedStat(const WeaponTypeData& weaponType, InventoryManagerTypes::Grade grade, int level,
                                                    int reinforcementLevel, const AmplificationDataList& amplificationDataList) {
    using Stat = StatManagerTypes::StatType;
    return equipment_stats::calculatedStat(BalanceManager::getWeaponBaseData(weaponType, grade), {Stat::PhysicalDamage, Stat::MagicalDamage}, -1,
                                           level, reinforcementLevel, amplificationDataList);
}

UnitStatData WeaponManager::getWeaponCalculatedStat(const DataManager::WeaponInventoryData& weapon, bool calculateWithAmplification) {
    // The kind is dereferenced below, so a piece without one returns empty stats here.
    if (weapon.currentWeaponType == nullptr) return {};
    return getWeaponCalculatedStat(*weapon.currentWeaponType, weapon.currentGrade, weapon.level, weapon.reinforcementLevel,
                                   equipment_stats::linesToUse(weapon, calculateWithAmplification));
}

double WeaponManager::getRealFightingPower(const DataManager::CharacterData& record, const DataManager::WeaponInventoryData& weapon) {
    // Both stat sets include buffs and differ just in the weapon slot, so the rest of the
    // character's gear is in both. A power of 1500 with the piece and 1200 without a weapon gives
    // 300.
    const UnitStatData with = CharacterManager::getCharacterStat(record, true, equipment_stats::pieceRef(weapon));
    const UnitStatData without = CharacterManager::getCharacterStat(record, true);
    return UnitManager::getCalculatedFightingPower(&with, false) - UnitManager::getCalculatedFightingPower(&without, false);
}
