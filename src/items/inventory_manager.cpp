#include "items/inventory_manager.h"

#include <algorithm>

#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "modes/quest_manager.h"

namespace {

using Character = DataManager::CharacterData;

// Items held in the five lists, as the place limit counts them.
size_t usedPlaces(const Character& record) {
    size_t n = 0;
    if (record.weaponInventoryData) n += record.weaponInventoryData->size();
    if (record.armorInventoryData) n += record.armorInventoryData->size();
    if (record.accessoryInventoryData) n += record.accessoryInventoryData->size();
    if (record.consumableInventoryData) n += record.consumableInventoryData->size();
    if (record.etcInventoryData) n += record.etcInventoryData->size();
    return n;
}

template <class T>
bool eraseFrom(const Character::List<T>& list, const DataManager::InventoryData* target) {
    if (!list) return false;
    const auto it = std::find_if(list->begin(), list->end(), [&](const auto& item) { return item.get() == target; });
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

// A collecting quest follows the count held now.
void reportConsumableCount(Character& record, InventoryManager::InventoryConsumableItemType type) {
    QuestManager::increaseQuestValue(record, QuestManager::QuestType::CollectConsumableItem, type,
                                     InventoryManager::getConsumableItemCount(record, type), true);
}

}  // namespace

int InventoryManager::getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type) {
    if (!record.consumableInventoryData) return 0;
    for (const auto& stack : *record.consumableInventoryData)
        if (stack && stack->currentConsumableType == type) return stack->count;
    return 0;
}

bool InventoryManager::obtainConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                            bool withSave, bool ignoreInventoryCount, DataManager::RandomData& /*randomData*/) {
    if (!record.consumableInventoryData) record.consumableInventoryData = Character::newList<DataManager::ConsumableInventoryData>();
    const auto& list = record.consumableInventoryData;
    const auto held =
        std::find_if(list->begin(), list->end(), [&](const auto& stack) { return stack && stack->currentConsumableType == type; });
    if (held != list->end()) {
        (*held)->count += count;
    } else {
        if (!ignoreInventoryCount && usedPlaces(record) >= static_cast<size_t>(std::max(record.inventorySlotCount, 0))) return false;
        auto stack = std::make_shared<DataManager::ConsumableInventoryData>(type, count);
        setItemIndex(*stack, false);
        list->push_back(stack);
    }
    reportConsumableCount(record, type);
    if (withSave && record.isMine) DataManager::saveData(false);
    return true;
}

void InventoryManager::consumeConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                             bool withSave) {
    const auto& list = record.consumableInventoryData;
    if (!list) return;
    const auto it = std::find_if(list->begin(), list->end(), [&](const auto& stack) {
        return stack && stack->currentConsumableType == type && stack->count > 0;
    });
    if (it == list->end()) return;
    (*it)->count -= count;
    if ((*it)->count <= 0) list->erase(it);
    reportConsumableCount(record, type);
    if (withSave && record.isMine) DataManager::saveData(false);
}

std::shared_ptr<const engine::Sprite> InventoryManager::getEtcIcon(InventoryEtcItemType etcItemType) {
    return engine::Sprites::find(record::enumName(etcItemType));
}

void InventoryManager::removeInventoryData(DataManager::CharacterData& targetCharacterData,
                                           const std::shared_ptr<DataManager::InventoryData>& targetData, bool /*withRefresh*/) {
    if (!targetData) return;
    const DataManager::InventoryData* target = targetData.get();
    switch (targetData->currentSlotType) {
        case InventorySlotType::Weapon: eraseFrom(targetCharacterData.weaponInventoryData, target); break;
        case InventorySlotType::Armor: eraseFrom(targetCharacterData.armorInventoryData, target); break;
        case InventorySlotType::Accessory: eraseFrom(targetCharacterData.accessoryInventoryData, target); break;
        case InventorySlotType::Consumable: eraseFrom(targetCharacterData.consumableInventoryData, target); break;
        case InventorySlotType::Etc: eraseFrom(targetCharacterData.etcInventoryData, target); break;
        default: break;
    }
}

void InventoryManager::setItemIndex(DataManager::InventoryData& inventoryData, bool save) {
    const auto& data = DataManager::currentGameData;
    if (!data) return;
    inventoryData.itemIndex = data->currentInventoryItemIdex;
    ++data->currentInventoryItemIdex;
    if (save) DataManager::saveData(false);
}

int InventoryManager::getReinforcementMaxLevel() {
    const auto balance = BalanceManager::currentBalanceData();
    if (balance == nullptr || balance->reinforcementData == nullptr) return 0;
    return static_cast<int>(balance->reinforcementData->size());
}
