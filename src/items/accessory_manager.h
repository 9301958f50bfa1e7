#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/accessory_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"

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

    // The piece's stats from its kind, grade, level and reinforcement, with its amplification lines
    // only when calculateWithAmplification. Stand-in: empty yet (comes with the equipment stats).
    static UnitStatData getAccessoryCalculatedStat(const DataManager::AccessoryInventoryData& accessory, bool calculateWithAmplification);
    // The stats of the active set effects of the worn accessories, the slot of exceptType and
    // exceptIndex holding additionalData instead. Stand-in: empty yet (comes with the set effects).
    static UnitStatData getAvailableSetEffectStat(const DataManager::CharacterData& record, AccessorySlotType exceptType, int exceptIndex,
                                                  const Accessory& additionalData);
    // The fighting power the piece adds to ownerData in its slot (customIndex for an earring or
    // ring). Stand-in: 0 yet (comes with the equipment stats).
    static double getRealFightingPower(const DataManager::CharacterData& record, const DataManager::CharacterData& ownerData,
                                       const DataManager::AccessoryInventoryData& accessory, int customIndex);
    // The texts of "ACCESSORY_ATTRIBUTE_" + (attribute + 1) and "ACCESSORY_CLASS_" + (slot + 1).
    static std::string getAccessoryAttributeName(AccessoryAttributeType attribute);
    static std::string getAccessoryTypeNameText(AccessorySlotType slotType);
    // "ACCESSORY_TYPE_" + (type + 1) filled with the slot's getAccessoryTypeNameText, " : " and the
    // attribute's name.
    static std::string getAccessoryName(const AccessoryTypeData& typeData);
    // The icon of the in-game scene's last list entry of the kind; none without one.
    static std::shared_ptr<const engine::Sprite> getAccessoryIcon(const AccessoryTypeData& typeData);
};
