#pragma once

#include <memory>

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

    // The count of the record's stack of that consumable type, 0 when there is none.
    static int getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type);
    // Adds count items to the record's stack of that type, creating it; false when a new stack
    // finds no free place (unless ignoreInventoryCount). Saves only when withSave.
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
};
