#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/inventory_manager_types.h"

// The inventories of the characters: stacks, equipment records and their limits.
class InventoryManager : public ManagerSingleton<InventoryManager> {
    VELOR_CLASS(InventoryManager)
public:
    using Grade = InventoryManagerTypes::Grade;
    using InventorySlotType = InventoryManagerTypes::InventorySlotType;
    using InventoryConsumableItemType = InventoryManagerTypes::InventoryConsumableItemType;
    using InventoryEtcItemType = InventoryManagerTypes::InventoryEtcItemType;
    using ItemRewardType = InventoryManagerTypes::ItemRewardType;

    using InventoryDataList = std::vector<std::shared_ptr<DataManager::InventoryData>>;

    // The count of the record's stack of that consumable type, 0 when there is none.
    static int getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type);
    // Adds count items to the record's stack of that type (the count stops at the int maximum),
    // creating it; false when a new stack finds no free place (unless ignoreInventoryCount). Saves
    // only when withSave.
    static bool obtainConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                     bool withSave, bool ignoreInventoryCount, DataManager::RandomData& randomData);
    // Lowers the record's stack of that type by count and removes it at 0 or less; nothing without
    // a stack. Saves only when withSave.
    static void consumeConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                      bool withSave);
    // The record's stack of that etc item type, or nullptr.
    static std::shared_ptr<DataManager::EtcInventoryData> getEtcItemData(const DataManager::CharacterData& record,
                                                                        InventoryEtcItemType type);
    // The count of the record's stack of that etc item type, 0 when there is none.
    static int getEtcItemCount(const DataManager::CharacterData& record, InventoryEtcItemType type);
    // The etc item forms of obtainConsumableItem and consumeConsumableItem; consuming saves (when
    // asked) even without a stack.
    static bool obtainEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave,
                              bool ignoreInventoryCount);
    static void consumeEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave);
    // The icon of an etc item type, or nullptr.
    static std::shared_ptr<const engine::Sprite> getEtcIcon(InventoryEtcItemType etcItemType);
    // Removes the record from the character's list of its slot type.
    static void removeInventoryData(DataManager::CharacterData& targetCharacterData,
                                    const std::shared_ptr<DataManager::InventoryData>& targetData, bool withRefresh);
    // The highest reinforcement level: the row count of the balance reinforcement table.
    static int getReinforcementMaxLevel();
    // Gives the record the account's next item index; with save, an unforced save follows.
    static void setItemIndex(DataManager::InventoryData& inventoryData, bool save);

    // Whether checkCount more entries fit into the record's inventory places.
    static bool isCanObtainInventoryItem(const DataManager::CharacterData& record, int checkCount);
    // Whether the consumable fits: a held stack of the type (whatever its count) always does, a new
    // one needs a free place.
    static bool isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryConsumableItemType type);

    // The highest level of a piece of equipment.
    static int getEquipmentMaxLevel();
    // The gold that levelling with useExp experience of material costs.
    static double getLevelUpPrice(double useExp);
    // The reinforcement scroll of an equipment slot type; None for the other slot types.
    static InventoryEtcItemType getEquipmentReinforcementScrollType(InventorySlotType slotType);

    // The equipment growth, the item strings, selling and using consumables below each record their
    // call in StandInCallLog and change nothing; none reports work done.
    // The experience a piece needs at its level. Stand-in: 0 yet (comes with equipment level-up).
    static double getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece);
    static double getEquipmentLevelUpTotalExp(Grade grade, int level);
    // The experience a piece gives as level-up material for the record. Stand-in: 0 yet (comes
    // with equipment level-up).
    static double getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece);
    // The stat value of a piece's awakening. Stand-in: 0 yet (comes with awakening).
    static double getAwakenValue(const DataManager::EquipmentInventoryData& piece);
    // Levels the piece with the materials, paying gold. Stand-in: refuses (false) yet (comes with
    // equipment level-up).
    static bool levelUpEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                 const InventoryDataList& selectedDataList);
    // Raises a level-30 piece to the next grade. Stand-in: refuses (false) yet (comes with
    // promotion).
    static bool promotionEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment);
    // One reinforcement try, paying scrolls and gold. Stand-in: refuses (false) yet (comes with
    // reinforcement).
    static bool reinforcementEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                       bool isProtect, bool isAI);
    // Sells count units of the item for gold. Stand-in: sells nothing yet (comes with selling).
    static void sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& item, int count,
                                  bool withSave);
    // Uses useCount of the consumable. Stand-in: uses nothing and never calls endAction yet (comes
    // with using consumables).
    static void useConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, std::function<void(bool)> endAction,
                                  int useCount);
    // A new piece from a seven-field item string ("MyWeapon" standing for the job's class), or
    // null. Stand-in: null yet (comes with the item strings).
    static std::shared_ptr<DataManager::WeaponInventoryData> calculateWeaponRewardDataFromString(CharacterManagerTypes::CharacterType myCharacterType,
                                                                                             const std::string& weaponString);
    static std::shared_ptr<DataManager::ArmorInventoryData> calculateArmorRewardDataFromString(const std::string& armorString);
    static std::shared_ptr<DataManager::AccessoryInventoryData> calculateAccessoryRewardDataFromString(const std::string& accessoryString);
};
