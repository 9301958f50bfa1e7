#include "items/item_manager.h"

#include <string>

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

namespace {

// The one kind a reward names, as the call log shows it.
std::string kindOf(const ItemManager::ItemData& itemData) {
    if (itemData.gameResourceType != GameResourcesManagerTypes::GameResourceType::None)
        return std::string(record::enumName(itemData.gameResourceType));
    if (itemData.consumableType != InventoryManagerTypes::InventoryConsumableItemType::None)
        return std::string(record::enumName(itemData.consumableType));
    if (itemData.etcType != InventoryManagerTypes::InventoryEtcItemType::None) return std::string(record::enumName(itemData.etcType));
    if (itemData.shopProductType != ShopManagerTypes::ShopProductType::None) return std::string(record::enumName(itemData.shopProductType));
    if (!itemData.equipmentData.empty()) return itemData.equipmentData;
    return std::string(record::enumName(itemData.itemType));
}

}  // namespace

void ItemManager::itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData) {
    StandInCallLog::record("ItemManager::itemReceiveEvent", record.characterName, kindOf(itemData), itemData.itemValue());
}
