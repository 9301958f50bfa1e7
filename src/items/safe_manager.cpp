/*
 * Moves gold and items between the current character and the account's shared vault. A deposit, an
 * item withdrawal or a slot purchase checks its conditions, then opens a dialog whose OK handler
 * does the work; taking gold out happens at once, with no question. The handlers keep a weak
 * pointer to the character who was asked and fetch the account again, then repeat the checks,
 * because both may have changed by then. Item deposits and slot purchases take payment before
 * anything moves. A completed change is saved once both sides hold their new values, and after
 * that the open windows are redrawn.
 */
#include "items/safe_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_inventory.h"

namespace {

using Character = DataManager::CharacterData;
using Item = DataManager::InventoryData;
using Entry = DataManager::SafeData;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Resource = GameResourcesManager::GameResourceType;
using Event = PluginManager::EventType;
using Dialog = UIWindowDialog;

// The fees are doubles, so a unit count times a fee is computed in floating point and cannot
// overflow an int.
constexpr double kAwakenedFee = 1500000.0;
constexpr double kTearFee = 300000.0;
constexpr double kRiceCakeSoupFee = 5000.0;
constexpr double kRaidDifficultyFee = 50000.0;
constexpr int kIntMax = std::numeric_limits<int>::max();

// For display only: N0 prints no decimals, while the amount charged keeps them. Depositing 1234
// gold costs 123.4, not the rounded figure in the dialog.
std::string n0(double value) { return Util::Format("{0:N0}", value); }

// The record for its kind accessors, which are not const; they only read.
Item& readable(const Item& item) { return const_cast<Item&>(item); }

// NaN has to be stopped here: comparisons such as held < gold are false for it, so it would pass
// the balance checks and then spoil both balances.
bool isGoldAmount(double gold) { return std::isfinite(gold) && gold > 0.0; }

// The player's own current character, or null.
std::shared_ptr<Character> currentOwn() {
    // The current record may belong to someone other than the player; it then counts as no
    // character, and the public operations return without a message.
    auto record = CharacterManager::currentCharacterRecord();
    return record != nullptr && record->isMine ? record : nullptr;
}

// The character asked for, when it is still the current one.
std::shared_ptr<Character> stillCurrent(const std::weak_ptr<Character>& asked) {
    // The weak pointer gives null once the record is gone. Comparing it with the current record
    // also catches a switch to another character while the dialog was open, so nobody pays for a
    // question put to someone else.
    auto record = asked.lock();
    return record != nullptr && record == currentOwn() ? record : nullptr;
}

// A borrowed pointer, owned by DataManager. The OK handlers call this again instead of capturing
// the earlier result, which may have been replaced in the meantime.
DataManager::GameData* account() { return DataManager::currentGameData.get(); }

// Creates the list on first use, so callers can iterate it or append to it without a null check.
Character::List<Entry>& entries(DataManager::GameData& game) {
    if (!game.safeData) game.safeData = Character::newList<Entry>();
    return game.safeData;
}

// Looks for this very entry, not for one of equal content: an entry that was emptied and later
// replaced by a new stack of the same type no longer counts as held.
bool vaultHolds(DataManager::GameData& game, const Entry* entry) {
    const auto& list = entries(game);
    return std::any_of(list->begin(), list->end(), [entry](const auto& held) { return held.get() == entry; });
}

// Slots are counted by entries, not units, so a stack takes one slot whatever its count. With 6
// slots, the sixth entry fills the vault.
bool vaultIsFull(DataManager::GameData& game) { return static_cast<int>(entries(game)->size()) >= game.safeCount; }

// A template because the three equipment lists have different element types; each element's
// pointer converts to the common item type for the comparison. A missing list holds nothing.
template <class T>
bool listHolds(const Character::List<T>& list, const Item* item) {
    return list != nullptr && std::any_of(list->begin(), list->end(), [item](const auto& held) { return held.get() == item; });
}

bool holdsPiece(const Character& record, const Item* piece) {
    return listHolds(record.weaponInventoryData, piece) || listHolds(record.armorInventoryData, piece) ||
           listHolds(record.accessoryInventoryData, piece);
}

// The units of the item's type the character holds; -1 for a piece.
int heldCount(const Character& record, Item& item) {
    if (const auto consumable = item.currentConsumableInventoryData())
        return InventoryManager::getConsumableItemCount(record, consumable->currentConsumableType);
    if (const auto etc = item.currentEtcInventoryData()) return InventoryManager::getEtcItemCount(record, etc->currentEtcType);
    return -1;
}

// Rearranged from held + count > maximum, whose sum could itself overflow. With 2147483600 held
// and 100 to add, the limit is 2147483547, so the answer is true. Needs a count that is not
// negative; the callers pass at least 1.
bool wouldPassIntMax(int held, int count) { return held > kIntMax - count; }

// Only a forge window that is already open is refreshed, on its vault page, so a vault change does
// not bring up a closed one. An unset isOpen counts as closed.
void redrawForge() {
    UIWindowForge* forge = UIWindowForge::instance();
    if (forge != nullptr && forge->isOpen.value_or(false)) forge->openForge(UIWindowForge::ForgeType::Safe, nullptr);
}

void redrawInventoryAndForge() {
    UIWindowInventory* inventory = UIWindowInventory::instance();
    if (inventory != nullptr && inventory->isOpen.value_or(false)) inventory->refreshInventory();
    redrawForge();
}

// What a deposit needs of the character and the vault, before the question and again at OK: the
// refusal is shown and false answered. A stack short of count and a piece no longer held stop
// silently.
bool isCanDeposit(Character& record, DataManager::GameData& game, const std::shared_ptr<Item>& item, int count) {
    // Decides between the two ownership tests below: a piece must be the same object in one of the
    // character's lists, while a stack only needs enough units of its type.
    const auto piece = item->currentEquipmentInventoryData();
    if (piece != nullptr) {
        if (!holdsPiece(record, piece.get())) return false;
        if (piece->isEquipped) {
            Dialog::openSimpleDialog("CAN_NOT_PUSH_TO_SAFE_FOR_EQUIPPED_EQUIPMENT", true);
            return false;
        }
    } else if (heldCount(record, *item) < count) {
        // An item that is neither equipment, consumable nor etc also ends here, since heldCount
        // gives -1 for it and count is at least 1.
        return false;
    }
    // This comes before the lookup of a matching stack, so a full vault also turns away units that
    // would join an existing one. The offer of more slots does not resume the deposit; the player
    // has to start it again.
    if (vaultIsFull(game)) {
        SafeManager::extensionSafe(SafeManager::minSafeCount, "NOT_ENOUGH_PLACE_FOR_SAFE");
        return false;
    }
    // A vault stack is never pushed past the int maximum.
    const auto stack = SafeManager::getSafeData(*item);
    // Null for equipment and for a type the vault does not hold yet; a new entry starts from count
    // alone and cannot overflow.
    if (stack != nullptr) {
        const auto countable = stack->inventoryData->currentCountableInventoryData();
        if (countable != nullptr && wouldPassIntMax(countable->count, count)) return false;
    }
    return true;
}

// The new vault entry for count units of the item: the piece itself, or a new stack of its type.
std::shared_ptr<Entry> newEntry(const std::shared_ptr<Item>& item, int count) {
    // A stack becomes a fresh record holding only the deposited units, because the rest may stay
    // with the character under the old record. Depositing 30 of 100 leaves two records, of 30 and
    // 70.
    auto entry = std::make_shared<Entry>();
    if (const auto consumable = item->currentConsumableInventoryData()) {
        entry->inventoryData = std::make_shared<DataManager::ConsumableInventoryData>(consumable->currentConsumableType, count);
    } else if (const auto etc = item->currentEtcInventoryData()) {
        entry->inventoryData = std::make_shared<DataManager::EtcInventoryData>(etc->currentEtcType, count, etc->currentGrade);
    } else {
        // The vault shares the piece object itself, so everything stored on it survives the
        // deposit. The early return skips the indexing below, which is meant for newly made
        // stacks.
        entry->inventoryData = item;
        return entry;
    }
    InventoryManager::setItemIndex(*entry->inventoryData, false);
    return entry;
}

// Must run only after the fee is paid and isCanDeposit has passed in the same handler, since it
// checks nothing again. The vault side is filled first, then the units or the piece leave the
// character.
void depositPaid(Character& record, DataManager::GameData& game, const std::shared_ptr<Item>& item, int count, double fee) {
    PluginManager::LogEvent(Event::PushToSafe, fee);
    // A matching stack is topped up and uses no new slot; a piece finds no match here and so gets
    // an entry of its own.
    if (const auto stack = SafeManager::getSafeData(*item)) {
        stack->inventoryData->currentCountableInventoryData()->count += count;
    } else {
        entries(game)->push_back(newEntry(item, count));
    }
    if (const auto consumable = item->currentConsumableInventoryData()) {
        InventoryManager::consumeConsumableItem(record, consumable->currentConsumableType, count, false);
    } else if (const auto etc = item->currentEtcInventoryData()) {
        InventoryManager::consumeEtcItem(record, etc->currentEtcType, count, false);
    } else {
        InventoryManager::removeInventoryData(record, item, false);
    }
    // Saved only after both the vault and the character have changed, so no save made here holds
    // the item twice or not at all.
    DataManager::saveData(true);
    redrawInventoryAndForge();
}

// Whether the character has room for the entry: a free place, or for a stack a held stack.
bool hasRoomFor(const Character& record, Item& item) {
    if (const auto consumable = item.currentConsumableInventoryData())
        return InventoryManager::isCanObtainInventoryItem(record, consumable->currentConsumableType);
    if (const auto etc = item.currentEtcInventoryData()) return InventoryManager::isCanObtainInventoryItem(record, etc->currentEtcType);
    // Equipment is never merged into a stack, so a piece needs one free place.
    return InventoryManager::isCanObtainInventoryItem(record, 1);
}

// Removes by identity and leaves other entries of the same type alone. The caller must hold its
// own shared pointer if it reads the entry afterwards.
void removeEntry(DataManager::GameData& game, const Entry* entry) {
    auto& list = *entries(game);
    list.erase(std::remove_if(list.begin(), list.end(), [entry](const auto& held) { return held.get() == entry; }), list.end());
}

// Runs at OK and does all the checking for an item withdrawal, since the question is asked without
// looking at room or stock. Every refusal comes before the first change, so a refused withdrawal
// leaves the vault and the character as they were.
void withdrawConfirmed(const std::weak_ptr<Character>& asked, const std::shared_ptr<Entry>& entry, int count) {
    const auto record = stillCurrent(asked);
    DataManager::GameData* game = account();
    if (record == nullptr || game == nullptr) return;
    // Another character may have taken the entry while the question waited.
    if (!vaultHolds(*game, entry.get()) || entry->inventoryData == nullptr) {
        Dialog::openSimpleDialog("WRONG_ACCESS", true);
        return;
    }
    const auto& item = entry->inventoryData;
    if (!hasRoomFor(*record, *item)) {
        Dialog::openDialog("INVENTORY_FULL_DESCRIPTION", Dialog::DialogType::CloseUI, true);
        return;
    }
    if (const auto stack = item->currentCountableInventoryData()) {
        // An earlier withdrawal may have shrunk the stack since the question; the request is then
        // refused whole instead of being cut down to what is left.
        if (stack->count < count) {
            Dialog::openSimpleDialog("WRONG_ACCESS", true);
            return;
        }
        // The character's stack is never pushed past the int maximum.
        if (wouldPassIntMax(std::max(heldCount(*record, *item), 0), count)) return;
        // Taking 30 from a stack of 30 leaves 0 and frees the slot, while taking 10 leaves 20 in
        // place.
        stack->count -= count;
        if (stack->count <= 0) removeEntry(*game, entry.get());
        // The item is still read here after its entry may have left the list; the entry pointer
        // passed to this function keeps it alive.
        if (const auto consumable = item->currentConsumableInventoryData()) {
            DataManager::RandomData draws;
            InventoryManager::obtainConsumableItem(*record, consumable->currentConsumableType, count, false, true, draws);
        } else if (const auto etc = item->currentEtcInventoryData()) {
            InventoryManager::obtainEtcItem(*record, etc->currentEtcType, count, false, true);
        }
    } else {
        // For a piece the order is reversed: the character must obtain it first, and only then
        // does the entry go. If obtaining fails, or the item is of none of the three kinds, the
        // piece stays in the vault.
        bool obtained = false;
        if (const auto weapon = item->currentWeaponInventoryData()) obtained = WeaponManager::obtainWeapon(*record, weapon, true);
        else if (const auto armor = item->currentArmorInventoryData()) obtained = ArmorManager::obtainArmor(*record, armor, true);
        else if (const auto accessory = item->currentAccessoryInventoryData())
            obtained = AccessoryManager::obtainAccessory(*record, accessory, true);
        if (!obtained) return;
        removeEntry(*game, entry.get());
    }
    DataManager::saveData(true);
    redrawInventoryAndForge();
}

}  // namespace

// This fee comes out of the deposited amount, not on top of it; see pushToSafe, which credits gold
// minus fee.
double SafeManager::getSafeFee(double gold) { return gold * 0.1; }

double SafeManager::getSafeFee(const DataManager::InventoryData& inventoryData, int count) {
    auto& item = readable(inventoryData);
    // The consumables named below have fixed unit fees and return early, so their sell price plays
    // no part. Three goddess tears cost 900,000, ten soups 50,000 and two raid difficulty items
    // 100,000.
    if (const auto consumable = item.currentConsumableInventoryData()) {
        switch (consumable->currentConsumableType) {
            case Consumable::KingMushroom_TearOfGoddess:
            case Consumable::SteelMammoth_TearOfGoddess:
            case Consumable::KingScorpion_TearOfGoddess:
            case Consumable::KingHermitCrab_TearOfGoddess:
            case Consumable::KingSlime_TearOfGoddess: return count * kTearFee;
            case Consumable::DDuckguk2019: return count * kRiceCakeSoupFee;
            case Consumable::BossRaidDifficulty5:
            case Consumable::BossRaidDifficulty10: return count * kRaidDifficultyFee;
            default: break;
        }
    }
    // The sell price already covers all count units. Units that sell for 200 in total cost 2,000,
    // and an awakened piece that sells for 200 costs 1,502,000.
    double fee = InventoryManager::getInventoryItemSellPrice(inventoryData, count) * 10.0;
    if (InventoryManager::isAwakenOn(item.currentEquipmentInventoryData().get())) fee += kAwakenedFee;
    return fee;
}

bool SafeManager::isCanPushToSafe(const DataManager::InventoryData& inventoryData) {
    const auto etc = readable(inventoryData).currentEtcInventoryData();
    return etc == nullptr || isCanPushToSafe(etc->currentEtcType);
}

// Works as a list of refusals: a type not named here is accepted, so a new etc type that has to
// stay out of the vault needs its own case.
bool SafeManager::isCanPushToSafe(InventoryManagerTypes::InventoryEtcItemType etcItemType) {
    switch (etcItemType) {
        case Etc::BossRaidTicket:
        case Etc::ChangeJobStone:
        case Etc::DungeonTicket:
        case Etc::ChalangeTopTicket:
        case Etc::Beef:
        case Etc::Egg:
        case Etc::SeaweedFlake:
        case Etc::SpringOnion:
        case Etc::Water:
        case Etc::AwakenScroll: return false;
        default: return true;
    }
}

std::shared_ptr<DataManager::SafeData> SafeManager::getSafeData(const DataManager::InventoryData& inventoryData) {
    DataManager::GameData* game = account();
    if (game == nullptr) return nullptr;
    auto& item = readable(inventoryData);
    const auto consumable = item.currentConsumableInventoryData();
    const auto etc = item.currentEtcInventoryData();
    // Past this point exactly the needed pointer is known to be set: when consumable is null, etc
    // is not, which the else branch in the loop relies on.
    if (consumable == nullptr && etc == nullptr) return nullptr;
    for (const auto& entry : *entries(*game)) {
        // Empty entries are skipped, so a caller may use inventoryData of the returned entry
        // without a null check.
        if (entry == nullptr || entry->inventoryData == nullptr) continue;
        if (consumable != nullptr) {
            const auto held = entry->inventoryData->currentConsumableInventoryData();
            if (held != nullptr && held->currentConsumableType == consumable->currentConsumableType) return entry;
        } else {
            const auto held = entry->inventoryData->currentEtcInventoryData();
            if (held != nullptr && held->currentEtcType == etc->currentEtcType) return entry;
        }
    }
    return nullptr;
}

void SafeManager::pushToSafe(double gold) {
    const auto record = currentOwn();
    if (record == nullptr || account() == nullptr || !isGoldAmount(gold)) return;
    // Gold asks only for the level; the item deposit below also tests the job index.
    if (record->characterLevel < pushRequireLevel) {
        Dialog::openDialog(Util::Format(I18NManager::Get("CAN_NOT_PUSH_TO_SAFE"), n0(pushRequireLevel)), Dialog::DialogType::CloseUI, false);
        return;
    }
    // Only the amount itself has to be covered, because the fee is part of it.
    if (record->gold < gold) {
        Dialog::openDialog("NOT_ENOUGH_FOR_PUST_TO_SAFE_GOLD", Dialog::DialogType::CloseUI, true);
        return;
    }
    // Computed once and captured, so the fee taken at OK is the one the dialog showed.
    const double fee = getSafeFee(gold);
    const std::weak_ptr<Character> asked = record;
    Dialog::openDialog("PUSH_TO_SAFE_GOLD_DESCRIPTION", Dialog::DialogType::ValueDelegateOKAndCancelUI, [asked, gold, fee] {
        const auto me = stillCurrent(asked);
        DataManager::GameData* game = account();
        if (me == nullptr || game == nullptr) return;
        // The gold may have been spent while the question waited.
        if (me->gold < gold) {
            Dialog::openDialog("NOT_ENOUGH_FOR_PUST_TO_SAFE_GOLD", Dialog::DialogType::CloseUI, true);
            return;
        }
        PluginManager::LogEvent(Event::PushToSafe, fee);
        GameResourcesManager::decreaseResource(*me, Resource::Gold, gold, false);
        // For 1,000 gold the fee is 100: the character loses 1,000 and the vault gains 900.
        game->safeGold += gold - fee;
        DataManager::saveData(true);
        redrawForge();
    }, Resource::Gold, n0(fee), true);
}

void SafeManager::pushToSafe(const std::shared_ptr<DataManager::InventoryData>& inventoryData, int count) {
    const auto record = currentOwn();
    DataManager::GameData* game = account();
    if (record == nullptr || game == nullptr || inventoryData == nullptr || count < 1) return;
    // Set before the checks and the fee, so that a larger count passed with a piece cannot
    // multiply its price.
    if (inventoryData->currentEquipmentInventoryData() != nullptr) count = 1;
    if (!isCanPushToSafe(*inventoryData)) {
        Dialog::openDialog("CAN_NOT_PUSH_TO_SAFE_2", Dialog::DialogType::CloseUI, true);
        return;
    }
    if (record->characterLevel < pushRequireLevel || record->jobIndex < 3) {
        Dialog::openDialog(Util::Format(I18NManager::Get("CAN_NOT_PUSH_TO_SAFE"), n0(pushRequireLevel)), Dialog::DialogType::CloseUI, false);
        return;
    }
    // Asked before the dialog so that the player is not offered a deposit that is already
    // impossible.
    if (!isCanDeposit(*record, *game, inventoryData, count)) return;
    // The item is captured by shared pointer and so stays valid during the question, even if the
    // character loses it; isCanDeposit then finds it missing. The fee stays at the value shown.
    const double fee = getSafeFee(*inventoryData, count);
    const std::weak_ptr<Character> asked = record;
    Dialog::openDialog("PUSH_TO_SAFE_ITEM_DESCRIPTION", Dialog::DialogType::ValueDelegateOKAndCancelUI, [asked, inventoryData, count, fee] {
        const auto me = stillCurrent(asked);
        DataManager::GameData* now = account();
        // Drops, potions, auto-sell and the simulated players ran while the question waited.
        if (me == nullptr || now == nullptr || !isCanDeposit(*me, *now, inventoryData, count)) return;
        bool paid = false;
        // The callback writes to a local variable by reference, so it has to run before this call
        // returns. Without a reported success paid stays false and nothing moves.
        GameResourcesManager::useGameResourceAction(*me, Resource::Gold, fee, [&paid](bool isSuccess) { paid = isSuccess; });
        if (paid) depositPaid(*me, *now, inventoryData, count, fee);
    }, Resource::Gold, n0(fee), true);
}

void SafeManager::pullFromSafe(double gold) {
    const auto record = currentOwn();
    DataManager::GameData* game = account();
    if (record == nullptr || game == nullptr || !isGoldAmount(gold) || game->safeGold < gold) return;
    // Only what fits under the gold cap leaves the vault.
    const double moved = std::min(gold, std::max(0.0, GameResourcesManager::goldMaxValue - record->gold));
    // With 900 gold under a cap of 1,000, a request for 300 moves 100 and leaves 200 of it in the
    // vault. A character at or over the cap gets 0, and the call ends without a save.
    if (moved <= 0.0) return;
    game->safeGold -= moved;
    GameResourcesManager::increaseResource(*record, Resource::Gold, moved, false);
    DataManager::saveData(true);
    redrawForge();
}

void SafeManager::pullFromSafe(const std::shared_ptr<DataManager::SafeData>& safeData, int count) {
    const auto record = currentOwn();
    DataManager::GameData* game = account();
    if (record == nullptr || game == nullptr || safeData == nullptr || safeData->inventoryData == nullptr || count < 1) return;
    const auto& item = safeData->inventoryData;
    const bool isStack = item->currentCountableInventoryData() != nullptr;
    // A piece is always withdrawn whole; its name is then shown without a count.
    if (!isStack) count = 1;
    std::string name = InventoryManager::getInventoryItemName(item);
    if (isStack) name = Util::Format(I18NManager::Get("KOREAN_COUNT"), name, n0(count));
    // The handler gets the character as a weak pointer but the entry as a shared one, so the entry
    // can still be looked up by identity after it has left the vault.
    const std::weak_ptr<Character> asked = record;
    Dialog::openDialog(Util::Format(I18NManager::Get("PULL_FROM_SAFE"), name), Dialog::DialogType::DelegateOKAndCancelUI,
                       [asked, safeData, count] { withdrawConfirmed(asked, safeData, count); }, false);
}

void SafeManager::extensionSafe(int count, const std::string& i18nTitle) {
    const auto record = currentOwn();
    DataManager::GameData* game = account();
    if (record == nullptr || game == nullptr || count < 1) return;
    // The next load would cut slots past its bound away, so they are never sold.
    if (game->safeCount > maxSafeCount - count) {
        Dialog::openSimpleDialog("WRONG_ACCESS", true);
        return;
    }
    const std::weak_ptr<Character> asked = record;
    Dialog::openDialog(Util::Format(I18NManager::Get(i18nTitle), n0(count)), Dialog::DialogType::ValueDelegateOKAndCancelUI, [asked, count] {
        const auto me = stillCurrent(asked);
        DataManager::GameData* now = account();
        // Repeated because another extension may have gone through during the question. For 6
        // slots the limit is 999,994, so an account with 999,995 is refused before it pays.
        if (me == nullptr || now == nullptr || now->safeCount > maxSafeCount - count) return;
        bool paid = false;
        // The price is per purchase and does not grow with count, so callers decide how many slots
        // the 100 diamonds buy.
        GameResourcesManager::useGameResourceAction(*me, Resource::Diamond, saveExtensionPrice, [&paid](bool isSuccess) { paid = isSuccess; });
        if (!paid) return;
        PluginManager::LogEvent(Event::SafeExtention, static_cast<double>(saveExtensionPrice));
        now->safeCount += count;
        DataManager::saveData(true);
        redrawInventoryAndForge();
    }, Resource::Diamond, n0(saveExtensionPrice), false);
}
