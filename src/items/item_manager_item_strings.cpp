/*
 * Turns an item code string into a reward descriptor by trying its readings in a fixed order. The
 * first that accepts the text wins, so a name found in two enumerations goes to the one tried
 * earlier.
 */
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "items/item_code_string.h"
#include "items/item_manager.h"

std::shared_ptr<ItemManager::ItemData> ItemManager::convertStringToItemData(const std::string& dataString, double value) {
    using item_code_string::memberNamed;
    if (const auto resource = memberNamed<GameResourcesManagerTypes::GameResourceType>(dataString))
        return std::make_shared<ItemData>(*resource, value);
    if (const auto consumable = memberNamed<InventoryManagerTypes::InventoryConsumableItemType>(dataString))
        return std::make_shared<ItemData>(*consumable, value);
    if (const auto etc = memberNamed<InventoryManagerTypes::InventoryEtcItemType>(dataString)) return std::make_shared<ItemData>(*etc, value);
    // Needs a current character record. Its job decides which codes pass, so a text refused here
    // still goes on to the two readings below.
    if (item_code_string::isEquipmentCodeString(CharacterManager::currentCharacterGameData()->characterType, dataString)) return std::make_shared<ItemData>(dataString);
    if (const auto special = memberNamed<ItemType>(dataString)) return std::make_shared<ItemData>(*special, value);
    if (const auto product = memberNamed<ShopManagerTypes::ShopProductType>(dataString)) return std::make_shared<ItemData>(*product);
    return nullptr;
}
