#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/armor_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"
#include "items/set_effect_grouping.h"

class UnitStatData;

// Armour: kinds, stats and set effects.
class ArmorManager : public ManagerSingleton<ArmorManager> {
    VELOR_CLASS(ArmorManager)
public:
    using ArmorTypeData = ArmorManagerTypes::ArmorTypeData;
    using ArmorSlotType = ArmorTypeData::ArmorSlotType;
    using ArmorAttributeType = ArmorTypeData::ArmorAttributeType;
    using Armor = std::shared_ptr<DataManager::ArmorInventoryData>;

    // One entry of the icon list: the kind and its icon.
    struct ArmorIconData {
        ArmorTypeData armorData;
        std::shared_ptr<const engine::Sprite> icon;
    };
    // The armour icons; the last entry of a kind is its icon.
    std::vector<ArmorIconData> armorIconList;
    // Fills the list from the atlas rows "ArmorIcon_<slot>_<type>", one entry per slot, type and
    // attribute.
    void setDefaultSprites();

    // The record's armour piece with that item index, or null.
    static Armor getArmorData(const DataManager::CharacterData& record, std::int64_t itemIndex);
    // The piece the record wears in the slot, or null (an empty slot or none).
    static Armor getEquippedArmorData(const DataManager::CharacterData& record, ArmorSlotType slotType);
    // Appends the piece to the record's armour; false when no inventory place is free (unless
    // ignoreInventoryCount), with the notices of WeaponManager::obtainWeapon. Saves nothing.
    static bool obtainArmor(DataManager::CharacterData& record, const Armor& armor, bool ignoreInventoryCount);
    // Wears the piece in the slot (none empties the slot) and refreshes the character's stats; a
    // piece of another slot, not in the record's own list, or a slot that is none, changes nothing.
    // Saves nothing.
    static void equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor);
    // One of the four attributes, each as likely.
    static ArmorAttributeType getRandomAttribute(const RandomRange& random = engineRandomRange);
    // One of the four attributes from the chest stack's attribute stream, so that it repeats after
    // a reload.
    static ArmorAttributeType getRandomAttribute(DataManager::ConsumableInventoryData& chestData);

    // The pieces offered as material, in list order: none of exceptData, not worn, of the grade
    // (None: any), level 1 at most, never reinforced or amplified, Legend only with withLegend.
    static std::vector<std::shared_ptr<DataManager::InventoryData>> getTotalArmorDataListForUse(const DataManager::CharacterData& record,
                                                                                                InventoryManagerTypes::Grade grade,
                                                                                                const std::vector<Armor>& exceptData,
                                                                                                bool withLegend);

    using AmplificationDataList = record::ListRef<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>>;
    using ArmorType = ArmorTypeData::ArmorType;
    using ArmorTypeSetEffectData = SetEffectGrouping<ArmorType>;
    using ArmorAttributeSetEffectData = SetEffectGrouping<ArmorAttributeType>;

    // A piece's stats: the base row of the kind and grade, BaseHp, PhysicalArmor and MagicalArmor
    // times 1.02^level x 1.08^reinforcementLevel, then each amplification line's value unscaled
    // (none: no lines). The level counts within 1..InventoryManager::getEquipmentMaxLevel and the
    // reinforcement within 0..getReinforcementMaxLevel. No row: an empty record.
    static UnitStatData getArmorCalculatedStat(const ArmorTypeData& armorType, InventoryManagerTypes::Grade grade, int level,
                                               int reinforcementLevel, const AmplificationDataList& amplificationDataList);
    // The piece's stats by its kind, grade, level and reinforcement, with its amplification lines
    // only when calculateWithAmplification and its amplification grade is 0 or more.
    static UnitStatData getArmorCalculatedStat(const DataManager::ArmorInventoryData& armor, bool calculateWithAmplification);
    // The fighting power the piece brings the record: its stats (with buffs) with the slot of the
    // piece's kind holding it, less with that slot empty; 0 for a piece without a kind.
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor);

    // The worn armour in the order Armor, Helmet, Cape, Boots; exceptType's slot, and any empty
    // one, holds additionalData instead (when given), so a candidate may be listed more than once.
    static std::vector<Armor> getTotalEquippedArmorDataByList(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                              const Armor& additionalData);
    // That list grouped by grade and type, or by grade and attribute, each piece once in a group.
    static ArmorTypeSetEffectData getTotalOnArmorTypeSetEffectData(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                                   const Armor& additionalData);
    static ArmorAttributeSetEffectData getTotalOnArmorAttributeSetEffectData(const DataManager::CharacterData& record,
                                                                             ArmorSlotType exceptType, const Armor& additionalData);
    // The set effects of both groupings: for each group the table rows of the counts 1 up to its
    // size at its grade. A type or attribute without a map, a count without a row and a row
    // without the group's grade add nothing.
    static UnitStatData getAvailableSetEffectStat(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                  const Armor& additionalData);
    // The size of the group of the piece's grade and type (or attribute); 0 without one.
    static int getArmorTypeSetEffectCount(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor,
                                          ArmorSlotType exceptType, const Armor& additionalData);
    static int getArmorAttributeSetEffectCount(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor,
                                               ArmorSlotType exceptType, const Armor& additionalData);
    // The text of "ARMOR_TYPE_SET_EFFECT_NAME_" + (type + 1), and "ATTRIBUTE_SET_EFFECT_NAME" filled
    // with the attribute's name.
    static std::string getArmorTypeSetEffectName(ArmorType type);
    static std::string getArmorAttributeSetEffectName(ArmorAttributeType attribute);
    // The texts of "ARMOR_ATTRIBUTE_" + (attribute + 1) and "ARMOR_CLASS_" + (slot + 1).
    static std::string getArmorAttributeName(ArmorAttributeType attribute);
    static std::string getArmorTypeNameText(ArmorSlotType slotType);
    // "ARMOR_NAME_<TYPE>_<SLOT>" (the values' names in upper case), " : " and the attribute's name.
    static std::string getArmorName(const ArmorTypeData& typeData);
    // The icon of the in-game scene's last list entry of the kind; none without one.
    static std::shared_ptr<const engine::Sprite> getArmorIcon(const ArmorTypeData& typeData);
};
