#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/equipment_amplification_manager_types.h"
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

    // One entry of the icon list: the kind and its icon.
    struct WeaponIconData {
        WeaponTypeData weaponData;
        std::shared_ptr<const engine::Sprite> icon;
    };
    // The weapon icons; the last entry of a kind is its icon.
    std::vector<WeaponIconData> weaponIconList;
    // Fills the list from the atlas rows "WeaponIcon_<class>_<type>", one entry per class, type and
    // attribute.
    void setDefaultSprites();

    // The record's weapon with that item index, or null.
    static Weapon getWeaponData(const DataManager::CharacterData& record, std::int64_t itemIndex);
    // Appends the weapon to the record's weapons; false when no inventory place is free (unless
    // ignoreInventoryCount): then an own record counts InventoryFull and the HUD prints the red
    // no-room line for any. An obtained weapon counts ObtainEquipment; an own record's HUD shows it
    // and its inventory dot. Saves nothing.
    static bool obtainWeapon(DataManager::CharacterData& record, const Weapon& weapon, bool ignoreInventoryCount);
    // Wears the weapon (none takes the worn one off) and refreshes the character's stats. A weapon
    // of another job's class changes nothing (an own record gets the notice CANNOT_EQUIP_WEAPON); a
    // weapon not in the record's own list changes nothing. Saves nothing.
    static void equipWeapon(DataManager::CharacterData& record, const Weapon& weapon);

    // The class of the job's weapons (None for no job), and the job of a class (None for no class).
    static WeaponClassType getWeaponClassTypeByCharacterType(CharacterManagerTypes::CharacterType characterType);
    static CharacterManagerTypes::CharacterType getCharacterWeaponType(WeaponClassType weaponClassType);
    // One of the four attributes, each as likely.
    static WeaponAttributeType getRandomAttribute(const RandomRange& random = engineRandomRange);
    // One of the four attributes from the chest stack's attribute stream, so that it repeats after
    // a reload.
    static WeaponAttributeType getRandomAttribute(DataManager::ConsumableInventoryData& chestData);

    // The weapons offered as material, in list order: not exceptData, not worn, of the grade (None:
    // any), level 1 at most, never reinforced or amplified, Legend only with withLegend.
    static std::vector<std::shared_ptr<DataManager::InventoryData>> getTotalWeaponDataListForUse(const DataManager::CharacterData& record,
                                                                                                 InventoryManagerTypes::Grade grade,
                                                                                                 const Weapon& exceptData, bool withLegend);

    using AmplificationDataList = record::ListRef<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>>;
    // A weapon's stats: the base row of the kind and grade, PhysicalDamage and MagicalDamage times
    // 1.02^(level - 1) x 1.08^reinforcementLevel, then each amplification line's value unscaled
    // (none: no lines). The level counts within 1..InventoryManager::getEquipmentMaxLevel and the
    // reinforcement within 0..getReinforcementMaxLevel. No row: an empty record.
    static UnitStatData getWeaponCalculatedStat(const WeaponTypeData& weaponType, InventoryManagerTypes::Grade grade, int level,
                                                int reinforcementLevel, const AmplificationDataList& amplificationDataList);
    // The piece's stats by its kind, grade, level and reinforcement, with its amplification lines
    // only when calculateWithAmplification and its amplification grade is 0 or more.
    static UnitStatData getWeaponCalculatedStat(const DataManager::WeaponInventoryData& weapon, bool calculateWithAmplification);
    // The fighting power the weapon brings the record: its stats (with buffs) with the weapon slot
    // holding the piece, less with no weapon at all.
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::WeaponInventoryData& weapon);
    // The text of "WEAPON_ATTRIBUTE_" + (attribute + 1).
    static std::string getWeaponAttributeName(WeaponAttributeType attribute);
    // "WEAPON_TYPE_" + (type + 1) filled with the class's "WEAPON_CLASS_" text, " : " and the
    // attribute's name.
    static std::string getWeaponName(const WeaponTypeData& typeData);
    // The icon of the in-game scene's last list entry of the kind; none without one.
    static std::shared_ptr<const engine::Sprite> getWeaponIcon(const WeaponTypeData& typeData);
};
