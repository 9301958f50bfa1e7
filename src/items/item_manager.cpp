#include "items/item_manager.h"

#include <algorithm>
#include <string>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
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

// A reward's amount as a count, truncated toward zero.
int countOf(const ItemManager::ItemData& itemData) {
    return static_cast<int>(std::clamp(itemData.itemValue(), -2147483648.0, 2147483647.0));
}

// Grants a skin reward through the skin draws and saves the record; false for any other reward.
bool receiveSkin(DataManager::CharacterData& record, const ItemManager::ItemData& itemData) {
    using Type = ItemManager::ItemType;
    const int job = static_cast<int>(record.characterType);
    const int count = countOf(itemData);
    switch (itemData.itemType) {
        case Type::NormalSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, count, false); break;
        case Type::SpecialSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, count, true); break;
        case Type::MyJobCGradeSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, job, InventoryManagerTypes::Grade::C, count); break;
        case Type::MyJobAGradeSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, job, InventoryManagerTypes::Grade::A, count); break;
        case Type::FixedCharacterSkin: {
            const auto skinType = itemData.valueAs<CharacterSkinManagerTypes::CharacterSkinType>();
            if (!skinType) return true;  // no kind named: nothing to give
            CharacterSkinManager::lotteryCharacterSkin(record, job, *skinType, count);
            break;
        }
        default: return false;
    }
    if (record.isMine)
        DataManager::saveData(true);
    else
        AIManager::saveAIPlayerData(record);
    return true;
}

}  // namespace

bool ItemManager::itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData) {
    const bool onlyItemType = itemData.gameResourceType == GameResourcesManagerTypes::GameResourceType::None &&
                              itemData.consumableType == InventoryManagerTypes::InventoryConsumableItemType::None &&
                              itemData.etcType == InventoryManagerTypes::InventoryEtcItemType::None && itemData.equipmentData.empty();
    if (onlyItemType && receiveSkin(record, itemData)) return true;
    StandInCallLog::record("ItemManager::itemReceiveEvent", record.characterName, kindOf(itemData), itemData.itemValue());
    return true;
}
