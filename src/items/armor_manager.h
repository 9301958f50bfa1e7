#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/armor_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"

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

    // The piece's stats from its kind, grade, level and reinforcement, with its amplification lines
    // only when calculateWithAmplification. Stand-in: empty yet (comes with the equipment stats).
    static UnitStatData getArmorCalculatedStat(const DataManager::ArmorInventoryData& armor, bool calculateWithAmplification);
    // The stats of the active set effects of the worn armour, exceptType's slot holding
    // additionalData instead. Stand-in: empty yet (comes with the set effects).
    static UnitStatData getAvailableSetEffectStat(const DataManager::CharacterData& record, ArmorSlotType exceptType,
                                                  const Armor& additionalData);
    // The fighting power the piece adds in its slot. Stand-in: 0 yet (comes with the equipment
    // stats).
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::ArmorInventoryData& armor);
    // The texts of "ARMOR_ATTRIBUTE_" + (attribute + 1) and "ARMOR_CLASS_" + (slot + 1).
    static std::string getArmorAttributeName(ArmorAttributeType attribute);
    static std::string getArmorTypeNameText(ArmorSlotType slotType);
    // "ARMOR_NAME_<TYPE>_<SLOT>" (the values' names in upper case), " : " and the attribute's name.
    static std::string getArmorName(const ArmorTypeData& typeData);
    // The icon of the in-game scene's last list entry of the kind; none without one.
    static std::shared_ptr<const engine::Sprite> getArmorIcon(const ArmorTypeData& typeData);
};
