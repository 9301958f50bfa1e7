#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"
#include "items/weapon_manager_types.h"

class UnitStatData;

// Weapons: kinds, stats and job fit.
class WeaponManager : public ManagerSingleton<WeaponManager> {
    VELOR_CLASS(WeaponManager)
public:
    using WeaponTypeData = WeaponManagerTypes::WeaponTypeData;
    using WeaponClassType = WeaponTypeData::WeaponClassType;
    using WeaponAttributeType = WeaponTypeData::WeaponAttributeType;
    using Weapon = std::shared_ptr<DataManager::WeaponInventoryData>;

    // The record's weapon with that item index, or null.
    static Weapon getWeaponData(const DataManager::CharacterData& record, std::int64_t itemIndex);
    // Appends the weapon to the record's weapons; false when no inventory place is free (unless
    // ignoreInventoryCount). Saves nothing. Stand-in: the refusal's red gain line and the HUD's
    // obtain effect are not shown yet (they come with the HUD).
    static bool obtainWeapon(DataManager::CharacterData& record, const Weapon& weapon, bool ignoreInventoryCount);
    // Wears the weapon (none takes the worn one off) and refreshes the character's stats. A weapon
    // of another job's class changes nothing. Saves nothing. Stand-in: an own record is not told
    // of the refusal yet (the notice comes with the item windows).
    static void equipWeapon(DataManager::CharacterData& record, const Weapon& weapon);

    // The class of the job's weapons (None for no job), and the job of a class (None for no class).
    static WeaponClassType getWeaponClassTypeByCharacterType(CharacterManagerTypes::CharacterType characterType);
    static CharacterManagerTypes::CharacterType getCharacterWeaponType(WeaponClassType weaponClassType);
    // One of the four attributes, each as likely.
    static WeaponAttributeType getRandomAttribute(const RandomRange& random = engineRandomRange);

    // The weapons offered as material, in list order: not exceptData, not worn, of the grade (None:
    // any), level 1 at most, never reinforced or amplified, Legend only with withLegend.
    static std::vector<std::shared_ptr<DataManager::InventoryData>> getTotalWeaponDataListForUse(const DataManager::CharacterData& record,
                                                                                                 InventoryManagerTypes::Grade grade,
                                                                                                 const Weapon& exceptData, bool withLegend);

    // The weapon's stats from its kind, grade, level and reinforcement, with its amplification
    // lines only when calculateWithAmplification. Stand-in: empty yet (comes with the equipment
    // stats).
    static UnitStatData getWeaponCalculatedStat(const DataManager::WeaponInventoryData& weapon, bool calculateWithAmplification);
    // The fighting power the weapon adds in the record's weapon slot. Stand-in: 0 yet (comes with
    // the equipment stats).
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::WeaponInventoryData& weapon);
    // The weapon family's name of the kind (" : " and its attribute). Stand-in: empty yet (comes with
    // the equipment types and their texts).
    static std::string getWeaponName(const WeaponTypeData& typeData);
    // The weapon family's icon of the kind. Stand-in: none yet (comes with the equipment types and
    // their icons).
    static std::shared_ptr<const engine::Sprite> getWeaponIcon(const WeaponTypeData& typeData);
};
