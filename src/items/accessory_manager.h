#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/accessory_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"
#include "items/set_effect_grouping.h"

class UnitStatData;

// Accessories: kinds, stats and set effects.
class AccessoryManager : public ManagerSingleton<AccessoryManager> {
    VELOR_CLASS(AccessoryManager)
public:
    using AccessoryTypeData = AccessoryManagerTypes::AccessoryTypeData;
    using AccessorySlotType = AccessoryTypeData::AccessorySlotType;
    using AccessoryAttributeType = AccessoryTypeData::AccessoryAttributeType;
    using Accessory = std::shared_ptr<DataManager::AccessoryInventoryData>;

    // One entry of the icon list: the kind and its icon.
    struct AccessoryIconData {
        AccessoryTypeData accessoryData;
        std::shared_ptr<const engine::Sprite> icon;
    };
    // The accessory icons; the last entry of a kind is its icon.
    std::vector<AccessoryIconData> accessoryIconList;
    // Fills the list from the atlas rows "AccessoryIcon_<slot>_<type>", one entry per slot, type
    // and attribute.
    void setDefaultSprites();

    // The record's accessory with that item index, or null.
    static Accessory getAccessoryData(const DataManager::CharacterData& record, std::int64_t itemIndex);
    // The piece the record wears in the slot (the necklace's index is 0, earrings and rings 1 or
    // 2), or null (an empty slot or no such slot).
    static Accessory getEquippedAccessoryData(const DataManager::CharacterData& record, AccessorySlotType slotType, int slotIndex);
    // Appends the accessory to the record's accessories; false when no inventory place is free
    // (unless ignoreInventoryCount), with the notices of WeaponManager::obtainWeapon. Saves nothing.
    static bool obtainAccessory(DataManager::CharacterData& record, const Accessory& accessory, bool ignoreInventoryCount);
    // Wears the accessory in the slot (none empties it) and refreshes the character's stats. An
    // earring or ring goes to its slot 1 or 2 (a negative targetSlotIndex picks one:
    // getAccessoryAvailableSlotIndex); the necklace slot ignores the index. A piece of another slot,
    // not in the record's own list, or no such slot, changes nothing. Saves nothing.
    static void equipAccessory(DataManager::CharacterData& record, AccessorySlotType slotType, const Accessory& accessory,
                               int targetSlotIndex);
    // Where a new earring or ring goes: slot 2 when slot 1 is taken and slot 2 free, else slot 1
    // (replacing what is there); 1 for the other slot types.
    static int getAccessoryAvailableSlotIndex(const DataManager::CharacterData& record, AccessorySlotType slotType);
    // The earring or ring slot (1 or 2) that holds the piece, slot 1 tested first; 0 when neither
    // does and for a necklace.
    static int getAccessoryEquippedIndex(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory);
    // One of the four attributes, each as likely.
    static AccessoryAttributeType getRandomAttribute(const RandomRange& random = engineRandomRange);
    // One of the four attributes from the chest stack's attribute stream, so that it repeats after
    // a reload.
    static AccessoryAttributeType getRandomAttribute(DataManager::ConsumableInventoryData& chestData);

    // The accessories offered as material, in list order: none of exceptData, not worn, of the
    // grade (None: any), level 1 at most, never reinforced or amplified, Legend only with withLegend.
    static std::vector<std::shared_ptr<DataManager::InventoryData>> getTotalAccessoryDataListForUse(const DataManager::CharacterData& record,
                                                                                                    InventoryManagerTypes::Grade grade,
                                                                                                    const std::vector<Accessory>& exceptData,
                                                                                                    bool withLegend);

    using AmplificationDataList = record::ListRef<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>>;
    using AccessoryType = AccessoryTypeData::AccessoryType;
    using AccessoryTypeSetEffectData = SetEffectGrouping<AccessoryType>;
    using AccessoryAttributeSetEffectData = SetEffectGrouping<AccessoryAttributeType>;

    // A piece's stats: the base row of the kind and grade, BaseHp, PhysicalDamage, MagicalDamage,
    // PhysicalArmor and MagicalArmor times 1.02^level x 1.08^reinforcementLevel, then each
    // amplification line's value unscaled (none: no lines). The level counts within
    // 1..InventoryManager::getEquipmentMaxLevel and the reinforcement within
    // 0..getReinforcementMaxLevel. No row: an empty record.
    static UnitStatData getAccessoryCalculatedStat(const AccessoryTypeData& accessoryType, InventoryManagerTypes::Grade grade, int level,
                                                   int reinforcementLevel, const AmplificationDataList& amplificationDataList);
    // The piece's stats by its kind, grade, level and reinforcement, with its amplification lines
    // only when calculateWithAmplification and its amplification grade is 0 or more.
    static UnitStatData getAccessoryCalculatedStat(const DataManager::AccessoryInventoryData& accessory, bool calculateWithAmplification);
    // The fighting power the piece brings record in one slot of its slot type: record's stats (with
    // buffs) with the slot holding the piece, less with it empty. The slot is customIndex when 0 or
    // more, else the one of ownerData that wears the piece, else ownerData's
    // getAccessoryAvailableSlotIndex. 0 for a piece without a kind.
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::CharacterData& ownerData,
                                       const DataManager::AccessoryInventoryData& accessory, int customIndex);
    // The same with the record as its own owner.
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory,
                                       int customIndex);

    // The worn accessories in the order necklace, earring 1, earring 2, ring 1, ring 2; the slot of
    // exceptType (the necklace whatever exceptIndex, an earring or ring slot when exceptIndex names
    // it too), and any empty one, holds additionalData instead (when given).
    static std::vector<Accessory> getTotalEquippedAccessoryDataByList(const DataManager::CharacterData& record, AccessorySlotType exceptType,
                                                                      int exceptIndex, const Accessory& additionalData);
    // That list grouped by grade and type, or by grade and attribute, each piece once in a group.
    static AccessoryTypeSetEffectData getTotalOnAccessoryTypeSetEffectData(const DataManager::CharacterData& record,
                                                                           AccessorySlotType exceptType, int exceptIndex,
                                                                           const Accessory& additionalData);
    static AccessoryAttributeSetEffectData getTotalOnAccessoryAttributeSetEffectData(const DataManager::CharacterData& record,
                                                                                     AccessorySlotType exceptType, int exceptIndex,
                                                                                     const Accessory& additionalData);
    // The set effects of both groupings, as ArmorManager::getAvailableSetEffectStat.
    static UnitStatData getAvailableSetEffectStat(const DataManager::CharacterData& record, AccessorySlotType exceptType, int exceptIndex,
                                                  const Accessory& additionalData);
    // The size of the group of the piece's grade and type (or attribute); 0 without one.
    static int getAccessoryTypeSetEffectCount(const DataManager::CharacterData& record, const DataManager::AccessoryInventoryData& accessory,
                                              AccessorySlotType exceptType, int exceptIndex, const Accessory& additionalData);
    static int getAccessoryAttributeSetEffectCount(const DataManager::CharacterData& record,
                                                   const DataManager::AccessoryInventoryData& accessory, AccessorySlotType exceptType,
                                                   int exceptIndex, const Accessory& additionalData);
    // The text of "ACCESSORY_SET_EFFECT_NAME_" + (type + 1), and "ATTRIBUTE_SET_EFFECT_NAME" filled
    // with the attribute's name.
    static std::string getAccessoryTypeSetEffectName(AccessoryType type);
    static std::string getAccessoryAttributeSetEffectName(AccessoryAttributeType attribute);
    // The texts of "ACCESSORY_ATTRIBUTE_" + (attribute + 1) and "ACCESSORY_CLASS_" + (slot + 1).
    static std::string getAccessoryAttributeName(AccessoryAttributeType attribute);
    static std::string getAccessoryTypeNameText(AccessorySlotType slotType);
    // "ACCESSORY_TYPE_" + (type + 1) filled with the slot's getAccessoryTypeNameText, " : " and the
    // attribute's name.
    static std::string getAccessoryName(const AccessoryTypeData& typeData);
    // The icon of the in-game scene's last list entry of the kind; none without one.
    static std::shared_ptr<const engine::Sprite> getAccessoryIcon(const AccessoryTypeData& typeData);
};
