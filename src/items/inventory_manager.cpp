#include "items/inventory_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/stand_in_call_log.h"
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

// a + b kept inside the int range: a count stops at the int maximum instead of wrapping.
int addSaturated(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT_MIN, INT_MAX));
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
        held->count = addSaturated(held->count, count);
    } else {
        if (!ignoreInventoryCount && !InventoryManager::isCanObtainInventoryItem(record, 1)) return false;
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

bool InventoryManager::isCanObtainInventoryItem(const DataManager::CharacterData& record, int checkCount) {
    return static_cast<std::int64_t>(usedPlaces(record)) + checkCount <= record.inventorySlotCount;
}

bool InventoryManager::isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryConsumableItemType type) {
    return isCanObtainInventoryItem(record, findStack(record.consumableInventoryData, type) != nullptr ? 0 : 1);
}

int InventoryManager::getEquipmentMaxLevel() { return 30; }

double InventoryManager::getLevelUpPrice(double useExp) { return useExp * 0.9; }

InventoryManager::InventoryEtcItemType InventoryManager::getEquipmentReinforcementScrollType(InventorySlotType slotType) {
    switch (slotType) {
        case InventorySlotType::Weapon: return InventoryEtcItemType::WeaponReinforcementScroll;
        case InventorySlotType::Armor: return InventoryEtcItemType::ArmorReinforcementScroll;
        case InventorySlotType::Accessory: return InventoryEtcItemType::AccessoryReinforcementScroll;
        default: return InventoryEtcItemType::None;
    }
}

double InventoryManager::getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece) {
    StandInCallLog::record("InventoryManager::getEquipmentLevelUpTotalExp", piece.itemIndex);
    return 0.0;
}

double InventoryManager::getEquipmentLevelUpTotalExp(Grade grade, int level) {
    StandInCallLog::record("InventoryManager::getEquipmentLevelUpTotalExp", grade, level);
    return 0.0;
}

double InventoryManager::getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece) {
    StandInCallLog::record("InventoryManager::getCalculatedLevelUpMaterialExp", record.characterName, piece.itemIndex);
    return 0.0;
}

double InventoryManager::getAwakenValue(const DataManager::EquipmentInventoryData& piece) {
    StandInCallLog::record("InventoryManager::getAwakenValue", piece.itemIndex);
    return 0.0;
}

bool InventoryManager::levelUpEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                        const InventoryDataList& selectedDataList) {
    StandInCallLog::record("InventoryManager::levelUpEquipment", record.characterName, baseEquipment ? baseEquipment->itemIndex : -1,
                           selectedDataList.size());
    return false;
}

bool InventoryManager::promotionEquipment(DataManager::CharacterData& record,
                                          const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment) {
    StandInCallLog::record("InventoryManager::promotionEquipment", record.characterName, baseEquipment ? baseEquipment->itemIndex : -1);
    return false;
}

bool InventoryManager::reinforcementEquipment(DataManager::CharacterData& record,
                                              const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment, bool isProtect,
                                              bool isAI) {
    StandInCallLog::record("InventoryManager::reinforcementEquipment", record.characterName, baseEquipment ? baseEquipment->itemIndex : -1,
                           isProtect, isAI);
    return false;
}

void InventoryManager::sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& item, int count,
                                         bool withSave) {
    StandInCallLog::record("InventoryManager::sellInventoryItem", record.characterName, item ? item->itemIndex : -1, count, withSave);
}

void InventoryManager::useConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type,
                                         std::function<void(bool)> /*endAction*/, int useCount) {
    StandInCallLog::record("InventoryManager::useConsumableItem", record.characterName, type, useCount);
}

std::shared_ptr<DataManager::WeaponInventoryData> InventoryManager::calculateWeaponRewardDataFromString(
    CharacterManagerTypes::CharacterType myCharacterType, const std::string& weaponString) {
    StandInCallLog::record("InventoryManager::calculateWeaponRewardDataFromString", myCharacterType, weaponString);
    return nullptr;
}

std::shared_ptr<DataManager::ArmorInventoryData> InventoryManager::calculateArmorRewardDataFromString(const std::string& armorString) {
    StandInCallLog::record("InventoryManager::calculateArmorRewardDataFromString", armorString);
    return nullptr;
}

std::shared_ptr<DataManager::AccessoryInventoryData> InventoryManager::calculateAccessoryRewardDataFromString(const std::string& accessoryString) {
    StandInCallLog::record("InventoryManager::calculateAccessoryRewardDataFromString", accessoryString);
    return nullptr;
}
