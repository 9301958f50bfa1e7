#include "items/inventory_manager.h"

#include <algorithm>

#include "data/balance_manager.h"
#include "data/save_records.h"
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

// The two countable kinds share one algorithm; these tell them apart.
template <class Stack>
struct StackKind;

template <>
struct StackKind<DataManager::ConsumableInventoryData> {
    using Type = InventoryManager::InventoryConsumableItemType;
    static constexpr QuestManager::QuestType kQuest = QuestManager::QuestType::CollectConsumableItem;
    // Consuming without a stack does nothing at all, not even the save.
    static constexpr bool kSavesWithoutStack = false;
    static Character::List<DataManager::ConsumableInventoryData>& list(Character& record) { return record.consumableInventoryData; }
    static Type typeOf(const DataManager::ConsumableInventoryData& stack) { return stack.currentConsumableType; }
};

template <>
struct StackKind<DataManager::EtcInventoryData> {
    using Type = InventoryManager::InventoryEtcItemType;
    static constexpr QuestManager::QuestType kQuest = QuestManager::QuestType::CollectEtcItem;
    static constexpr bool kSavesWithoutStack = true;
    static Character::List<DataManager::EtcInventoryData>& list(Character& record) { return record.etcInventoryData; }
    static Type typeOf(const DataManager::EtcInventoryData& stack) { return stack.currentEtcType; }
};

template <class Stack, class Type>
std::shared_ptr<Stack> findStack(const Character::List<Stack>& list, Type type) {
    if (!list) return nullptr;
    for (const auto& stack : *list)
        if (stack && StackKind<Stack>::typeOf(*stack) == type) return stack;
    return nullptr;
}

template <class Stack, class Type>
int countOf(const Character::List<Stack>& list, Type type) {
    const auto stack = findStack(list, type);
    return stack ? stack->count : 0;
}

// A collecting quest follows the count held now.
template <class Stack, class Type>
void reportCount(Character& record, Type type) {
    QuestManager::increaseQuestValue(record, StackKind<Stack>::kQuest, type, countOf(StackKind<Stack>::list(record), type), true);
}

template <class Stack, class Type>
bool obtainStack(Character& record, Type type, int count, bool withSave, bool ignoreInventoryCount) {
    auto& list = StackKind<Stack>::list(record);
    if (!list) list = Character::newList<Stack>();
    const auto held = findStack(list, type);
    if (held != nullptr && held->count > 0) {
        held->count += count;
    } else {
        if (!ignoreInventoryCount && usedPlaces(record) >= static_cast<size_t>(std::max(record.inventorySlotCount, 0))) return false;
        if (held != nullptr) list->erase(std::find(list->begin(), list->end(), held));
        auto stack = std::make_shared<Stack>(type, count);
        InventoryManager::setItemIndex(*stack, false);
        list->push_back(stack);
    }
    reportCount<Stack>(record, type);
    if (withSave && record.isMine) DataManager::saveData(false);
    return true;
}

template <class Stack, class Type>
void consumeStack(Character& record, Type type, int count, bool withSave) {
    const auto& list = StackKind<Stack>::list(record);
    const auto held = findStack(list, type);
    if (held != nullptr && held->count > 0) {
        held->count -= count;
        if (held->count <= 0) list->erase(std::find(list->begin(), list->end(), held));
        reportCount<Stack>(record, type);
    } else if (!StackKind<Stack>::kSavesWithoutStack) {
        return;
    }
    if (withSave && record.isMine) DataManager::saveData(false);
}

}  // namespace

int InventoryManager::getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type) {
    return countOf(record.consumableInventoryData, type);
}

bool InventoryManager::obtainConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                            bool withSave, bool ignoreInventoryCount, DataManager::RandomData& /*randomData*/) {
    return obtainStack<DataManager::ConsumableInventoryData>(record, type, count, withSave, ignoreInventoryCount);
}

void InventoryManager::consumeConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                             bool withSave) {
    consumeStack<DataManager::ConsumableInventoryData>(record, type, count, withSave);
}

std::shared_ptr<DataManager::EtcInventoryData> InventoryManager::getEtcItemData(const DataManager::CharacterData& record,
                                                                              InventoryEtcItemType type) {
    return findStack(record.etcInventoryData, type);
}

int InventoryManager::getEtcItemCount(const DataManager::CharacterData& record, InventoryEtcItemType type) {
    return countOf(record.etcInventoryData, type);
}

bool InventoryManager::obtainEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave,
                                     bool ignoreInventoryCount) {
    return obtainStack<DataManager::EtcInventoryData>(record, type, count, withSave, ignoreInventoryCount);
}

void InventoryManager::consumeEtcItem(DataManager::CharacterData& record, InventoryEtcItemType type, int count, bool withSave) {
    consumeStack<DataManager::EtcInventoryData>(record, type, count, withSave);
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
