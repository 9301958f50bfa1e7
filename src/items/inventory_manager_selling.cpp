// InventoryManager: selling items for gold and buying inventory slots with diamonds.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "ui/items/ui_window_buy_inventory.h"
#include "ui/items/ui_window_inventory.h"

namespace {

using Character = DataManager::CharacterData;
using Slot = InventoryManager::InventorySlotType;

// The gold base of a piece by its grade.
double gradeSellPrice(InventoryManager::Grade grade) {
    switch (grade) {
        case InventoryManager::Grade::C: return 40.0;
        case InventoryManager::Grade::B: return 90.0;
        case InventoryManager::Grade::A: return 1000.0;
        case InventoryManager::Grade::S: return 2000.0;
        case InventoryManager::Grade::R: return 4000.0;
        case InventoryManager::Grade::SR: return 10000.0;
        default: return 0.0;
    }
}

// Whether the record is in the character's list of its slot type.
template <class T>
bool inList(const Character::List<T>& list, const DataManager::InventoryData* item) {
    // Compares addresses, so an equal copy of a record does not count as held. A null list holds
    // nothing.
    return list && std::any_of(list->begin(), list->end(), [&](const auto& entry) { return entry.get() == item; });
}

// The item's own slot type picks the one list that is searched; None and Length belong to no list.
bool holds(const Character& record, const DataManager::InventoryData& item) {
    switch (item.currentSlotType) {
        case Slot::Weapon: return inList(record.weaponInventoryData, &item);
        case Slot::Armor: return inList(record.armorInventoryData, &item);
        case Slot::Accessory: return inList(record.accessoryInventoryData, &item);
        case Slot::Consumable: return inList(record.consumableInventoryData, &item);
        case Slot::Etc: return inList(record.etcInventoryData, &item);
        default: return false;
    }
}

// The slot count after adding slots, stopping at the int maximum.
int addedSlots(int slots, std::int64_t added) {
    // The sum is made in 64 bits and then clamped, so 2147483640 plus 20 gives 2147483647 instead
    // of overflowing.
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(slots) + added, INT_MIN, INT_MAX));
}

// The own character's open inventory and extension windows show the new slot count; a routine save.
void afterExtension(const Character& record) {
    if (!record.isMine) return;
    // A window that has no instance, or whose isOpen is unset, counts as closed and is left alone.
    if (UIWindowInventory* inventory = UIWindowInventory::instance(); inventory != nullptr && inventory->isOpen.value_or(false))
        inventory->refreshInventory();
    if (UIWindowBuyInventory* offer = UIWindowBuyInventory::instance(); offer != nullptr && offer->isOpen.value_or(false))
        offer->openBuyInventory();
    DataManager::saveData(false);
}

}  // namespace

// Decides by the record's real class. AwakenScroll and the two BossRaidDifficulty consumables are
// refused; other records, equipment included, may be sold.
bool InventoryManager::isCanSell(const DataManager::InventoryData& item) {
    if (const auto* etc = dynamic_cast<const DataManager::EtcInventoryData*>(&item))
        return etc->currentEtcType != InventoryEtcItemType::AwakenScroll;
    if (const auto* consumable = dynamic_cast<const DataManager::ConsumableInventoryData*>(&item))
        return consumable->currentConsumableType != InventoryConsumableItemType::BossRaidDifficulty5 &&
               consumable->currentConsumableType != InventoryConsumableItemType::BossRaidDifficulty10;
    return true;
}

double InventoryManager::getInventoryItemSellPrice(const DataManager::InventoryData& item, int count) {
    if (const auto* piece = dynamic_cast<const DataManager::EquipmentInventoryData*>(&item)) {
        // Never amplified (-1) adds nothing: (-1 + 1) x 300.
        const double amplification = (static_cast<double>(piece->currentAmplificationGradeType) + 1.0) * 300.0;
        // A grade B piece at level 10 with reinforcement 2 and no amplification gives 90 + 100 +
        // 300 + 0 = 490. The count plays no part for a piece.
        return gradeSellPrice(piece->currentGrade) + piece->level * 10.0 + piece->reinforcementLevel * 150.0 + amplification;
    }
    // Three units of Jewelry give 90000, five units of another etc item give 10.
    if (const auto* etc = dynamic_cast<const DataManager::EtcInventoryData*>(&item))
        return (etc->currentEtcType == InventoryEtcItemType::Jewelry ? 30000.0 : 2.0) * count;
    if (dynamic_cast<const DataManager::ConsumableInventoryData*>(&item) != nullptr) return 2.0 * count;
    return 0.0;
}

double InventoryManager::getInventoryItemSellPrice(const SelectedItemResponse& response) {
    return response.inventoryData != nullptr ? getInventoryItemSellPrice(*response.inventoryData, response.count) : 0.0;
}

double InventoryManager::getInventoryItemSellPrice(const DataManager::InventoryData& item) { return getInventoryItemSellPrice(item, 1); }

// Sells in three stages: checks that leave everything untouched when they refuse, then the
// payment, then the removal. The item must be the very record the character holds. A refused sale
// returns silently, so the caller gets no sign of it.
void InventoryManager::sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& item, int count,
                                         bool withSave) {
    // A count below 1 would take gold and add units.
    if (item == nullptr || count < 1 || !isCanSell(*item) || !holds(record, *item)) return;
    const auto piece = std::dynamic_pointer_cast<DataManager::EquipmentInventoryData>(item);
    const auto consumable = std::dynamic_pointer_cast<DataManager::ConsumableInventoryData>(item);
    const auto etc = std::dynamic_pointer_cast<DataManager::EtcInventoryData>(item);
    if (piece != nullptr && piece->isEquipped) return;
    // A piece is one unit, so a count of 2 is refused for it. A record of none of the three
    // classes holds 0 and is refused as well.
    const int held = piece != nullptr ? 1 : consumable != nullptr ? consumable->count : etc != nullptr ? etc->count : 0;
    if (count > held) return;

    // The price is taken before the removal below, while the record still has the state that was
    // checked.
    const double price = getInventoryItemSellPrice(*item, count);
    // The achievement counts units, not sales: selling 5 potions at once adds 5.
    if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::SellItem, count);
    GameResourcesManager::increaseResource(record, GameResourcesManager::GameResourceType::Gold, price, false);
    if (piece != nullptr)
        removeInventoryData(record, item, true);
    else if (consumable != nullptr)
        consumeConsumableItem(record, consumable->currentConsumableType, count, true);
    else if (etc != nullptr)
        consumeEtcItem(record, etc->currentEtcType, count, true);
    if (!record.isMine) return;
    // The save follows both the gold and the removal, so the two changes are stored together.
    if (withSave) DataManager::saveData(true);
    if (UIWindowInventory* inventory = UIWindowInventory::instance(); inventory != nullptr && inventory->isOpen.value_or(false))
        inventory->refreshInventory();
}

std::int64_t InventoryManager::getInventoryExtensionPrice(const DataManager::CharacterData& record) {
    // Integer division drops a part step. At 65 slots the price is inventoryExtensionPrice, and
    // each full inventoryExtensionCount beyond that adds inventoryExtensionIncreasePrice. Slots
    // gained through rewards raise it too, since it is read from the slot count and not from past
    // purchases.
    const std::int64_t stepsBought = (static_cast<std::int64_t>(record.inventorySlotCount) - 65) / inventoryExtensionCount;
    return stepsBought * inventoryExtensionIncreasePrice + inventoryExtensionPrice;
}

bool InventoryManager::extensionInventory(DataManager::CharacterData& record, int multiply) {
    // A step count below 1 would be a negative price, which pays diamonds out.
    if (multiply < 1) return false;
    const std::int64_t stepPrice = getInventoryExtensionPrice(record);
    // The limit is tested by division because the product itself could overflow. The steps of one
    // purchase share one price: 3 steps at 100 cost 300.
    const std::int64_t price = stepPrice > INT64_MAX / multiply ? INT64_MAX : stepPrice * multiply;
    bool paid = false;
    // paid is read right after this call, so the callback has to run before the call returns. If
    // it does not run, the purchase counts as failed.
    GameResourcesManager::useGameResourceAction(record, GameResourcesManager::GameResourceType::Diamond, static_cast<double>(price),
                                                [&](bool success) { paid = success; });
    if (!paid) return false;
    // Slots are added once the payment has succeeded, so a failed payment leaves the count, the
    // windows and the save untouched.
    record.inventorySlotCount = addedSlots(record.inventorySlotCount, static_cast<std::int64_t>(inventoryExtensionCount) * multiply);
    afterExtension(record);
    return true;
}

// The way to more slots without a price, used by InventoryCount reward rows. A count below 1
// returns before the refresh and the save.
void InventoryManager::extensionInventoryByCount(DataManager::CharacterData& record, int count) {
    if (count < 1) return;
    record.inventorySlotCount = addedSlots(record.inventorySlotCount, count);
    afterExtension(record);
}
