/*
 * Keeps a character's five item lists: it finds, grows, starts and spends the stacks of consumable
 * and etc items, checks the place limit and hands out item indexes. Both stack kinds run through
 * the same obtainStack and consumeStack, while StackKind supplies what differs: the list, the
 * quest type, the redraws and when to save. A change goes into the list first, then to
 * reportCount, then to the redraws, because the quest is given the count held after the change.
 * The place limit belongs to each record, but item indexes come from one counter in
 * DataManager::currentGameData.
 */
#include "items/inventory_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/equipment_lists.h"
#include "items/potion_manager.h"
#include "modes/quest_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/inventory_item_information_ui.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_job_quest.h"
#include "ui/items/ui_window_monster_collection.h"
#include "ui/items/ui_window_select_sell_item.h"
#include "ui/items/ui_window_soul_stone.h"
#include "units/character_object.h"

namespace {

using Character = DataManager::CharacterData;

// Items held in the five lists, as the place limit counts them.
size_t usedPlaces(const Character& record) {
    // A stack takes one place whatever its count: three weapons and one stack of 500 use 4 places.
    // A list not yet created uses none.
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
    // The sum is formed in 64 bits because overflowing an int is undefined; 2147483600 + 100 gives
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT_MIN, INT_MAX));
}

// The window of the class when it is open, or nullptr.
template <class Window>
Window* openWindow() {
    Window* window = Window::instance();
    // An isOpen without a value counts as closed.
    return window != nullptr && window->isOpen.value_or(false) ? window : nullptr;
}

bool nameContains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// The redraws after a stack changed that every character's stack gets: the potion counts of the
// HUD for a potion kind and an open item panel showing that very stack.
void redrawPotionCounts(InventoryManager::InventoryConsumableItemType type) {
    // The kind is recognised by its enumerator's name, so renaming an enumerator, or adding one
    // with "Potion" in its name, changes which stacks redraw the counts.
    if (!nameContains(record::enumName(type), "Potion")) return;
    if (PotionManager* potions = PotionManager::instance()) potions->displayPotionText();
}

void redrawItemPanel(const DataManager::InventoryData* stack) {
    // Only the address is compared, so a panel showing any other item stays as it is.
    if (auto* panel = openWindow<InventoryItemInformationUI>(); panel != nullptr && panel->currentInventoryData.get() == stack)
        panel->refreshInformationUI();
}

// The own character's inventory window, when open, builds its current tab again.
void reopenInventoryTab(const Character& record) {
    if (!record.isMine) return;
    if (auto* inventory = openWindow<UIWindowInventory>()) inventory->openTab(inventory->currentInventorySlotType);
}

void refreshInventoryDot() {
    if (auto* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(true);
}

template <class T>
bool eraseFrom(const Character::List<T>& list, const DataManager::InventoryData* target) {
    if (!list) return false;
    // Matches the object itself rather than its itemIndex or type, so an equal item elsewhere in
    // the list stays.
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
    // What a consumable stack's growth redraws and saves.
    static void afterObtain(Character& record, Type type, const DataManager::InventoryData* stack, bool withSave) {
        redrawPotionCounts(type);
        if (record.isMine) {
            if (withSave) DataManager::saveData(false);
            if (auto* picker = openWindow<UIWindowSelectSellItem>()) picker->refreshUI();
            if (auto* inventory = openWindow<UIWindowInventory>()) inventory->refreshSlots();
        }
        redrawItemPanel(stack);
        if (record.isMine) refreshInventoryDot();
    }
    static void afterConsume(Character& record, Type type) {
        // The potion counts are redrawn for any record; reopenInventoryTab tests isMine itself.
        redrawPotionCounts(type);
        reopenInventoryTab(record);
    }
};

template <>
struct StackKind<DataManager::EtcInventoryData> {
    using Type = InventoryManager::InventoryEtcItemType;
    static constexpr QuestManager::QuestType kQuest = QuestManager::QuestType::CollectEtcItem;
    // Consuming an etc type that is not held changes no list, yet an own record is still saved
    // when withSave is set.
    static constexpr bool kSavesWithoutStack = true;
    static Character::List<DataManager::EtcInventoryData>& list(Character& record) { return record.etcInventoryData; }
    static Type typeOf(const DataManager::EtcInventoryData& stack) { return stack.currentEtcType; }
    // An etc stack's growth redraws and saves for the own character only.
    static void afterObtain(Character& record, Type type, const DataManager::InventoryData* stack, bool withSave) {
        // This return also skips the save, so withSave has no effect on another character's
        // record.
        if (!record.isMine) return;
        const std::string_view name = record::enumName(type);
        if (nameContains(name, "SoulStone"))
            if (auto* soulStones = openWindow<UIWindowSoulStone>()) soulStones->openSoulStoneUI(true, soulStones->currentSelectedWorldType);
        if (nameContains(name, "Booty_"))
            if (auto* collection = openWindow<UIWindowMonsterCollection>()) collection->refreshUI(false);
        if (withSave) DataManager::saveData(false);
        if (auto* picker = openWindow<UIWindowSelectSellItem>()) picker->refreshUI();
        if (auto* inventory = openWindow<UIWindowInventory>()) inventory->refreshSlots();
        if (auto* jobQuest = openWindow<UIWindowJobQuest>()) jobQuest->refreshUI();
        redrawItemPanel(stack);
        refreshInventoryDot();
    }
    // The own character's inventory open on the Etc tab shows it again.
    static void afterConsume(Character& record, Type /*type*/) {
        if (!record.isMine) return;
        // Another open tab is left alone, whereas the consumable kind rebuilds whichever tab is
        // current.
        if (auto* inventory = openWindow<UIWindowInventory>();
            inventory != nullptr && inventory->currentInventorySlotType == InventoryManager::InventorySlotType::Etc)
            inventory->openTab(InventoryManager::InventorySlotType::Etc);
    }
};

// Returns the first stack of the type, which relies on a list holding at most one per type.
// obtainStack keeps that rule by growing a held stack or replacing an emptied one; units in a
// second stack would be missed by every count.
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
    // Passes the total and not the change: gaining 2 on top of 5 reports 7. It therefore has to
    // run after the list was changed, and it reports 0 once the stack is gone.
    QuestManager::increaseQuestValue(record, StackKind<Stack>::kQuest, type, countOf(StackKind<Stack>::list(record), type), true);
}

// Grows the held stack of the type or starts a new one. Growing takes no further place, so only a
// new stack is checked against the limit: with 50 of 50 places used, 5 more units of a held type
// are accepted while a new type is refused. A false result means no units were added and no quest
// report, redraw or save took place.
template <class Stack, class Type>
bool obtainStack(Character& record, Type type, int count, bool withSave, bool ignoreInventoryCount) {
    // A count below 1 would make an empty stack or lower a held one.
    if (count < 1) return false;
    // A reference, so that a list created on the next line is stored in the record itself.
    auto& list = StackKind<Stack>::list(record);
    if (!list) list = Character::newList<Stack>();
    auto stack = findStack(list, type);
    if (stack != nullptr && stack->count > 0) {
        stack->count = addSaturated(stack->count, count);
    } else {
        if (!ignoreInventoryCount && !InventoryManager::isCanObtainInventoryItem(record, 1)) {
            // Prints the red line for any character, without the InventoryFull achievement that
            // noteRefused adds for equipment.
            equipment_lists::printNoRoomLine();
            return false;
        }
        // A leftover stack without units makes way for the new one, which keeps one stack per
        // type. It was found in this very list, so std::find cannot return end().
        if (stack != nullptr) list->erase(std::find(list->begin(), list->end(), stack));
        stack = std::make_shared<Stack>(type, count);
        // The advanced counter is not saved here; afterObtain saves once the stack is in the list,
        // if withSave is set and the record is the own one.
        InventoryManager::setItemIndex(*stack, false);
        list->push_back(stack);
    }
    reportCount<Stack>(record, type);
    StackKind<Stack>::afterObtain(record, type, stack.get(), withSave);
    return true;
}

// Takes units from the held stack and drops the stack when none are left. Asking for more than is
// held does not fail: 3 held and 5 asked gives -2, and the stack is erased. Nothing is returned,
// so a caller that needs the full amount has to check the count beforehand.
template <class Stack, class Type>
void consumeStack(Character& record, Type type, int count, bool withSave) {
    // A count below 1 would add units.
    if (count < 1) return;
    const auto& list = StackKind<Stack>::list(record);
    const auto held = findStack(list, type);
    if (held != nullptr && held->count > 0) {
        // Cannot overflow, as both numbers are at least 1 here; the lowest result is 1 - INT_MAX.
        held->count -= count;
        if (held->count <= 0) list->erase(std::find(list->begin(), list->end(), held));
        reportCount<Stack>(record, type);
        StackKind<Stack>::afterConsume(record, type);
    } else if (!StackKind<Stack>::kSavesWithoutStack) {
        return;
    }
    // Comes after the list and the quest have changed, so that the save can hold both.
    if (withSave && record.isMine) DataManager::saveData(false);
}

}  // namespace

int InventoryManager::getConsumableItemCount(const DataManager::CharacterData& record, InventoryConsumableItemType type) {
    return countOf(record.consumableInventoryData, type);
}

// The random data has no influence on the result.
bool InventoryManager::obtainConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                            bool withSave, bool ignoreInventoryCount, DataManager::RandomData& /*randomData*/) {
    return obtainStack<DataManager::ConsumableInventoryData>(record, type, count, withSave, ignoreInventoryCount);
}

void InventoryManager::consumeConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type, int count,
                                             bool withSave) {
    consumeStack<DataManager::ConsumableInventoryData>(record, type, count, withSave);
}

// Hands out the held stack itself or null. Changing its count directly alters the record without
// the quest report and redraws that obtaining and consuming bring.
std::shared_ptr<DataManager::ConsumableInventoryData> InventoryManager::getConsumableItemData(const DataManager::CharacterData& record,
                                                                                            InventoryConsumableItemType type) {
    return findStack(record.consumableInventoryData, type);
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

// Takes the item out of the list its currentSlotType names, so an item whose slot type does not
// fit its list is not found and stays. Stacks go whole, whatever their count. Saving, quest counts
// and worn slots are left to the caller.
void InventoryManager::removeInventoryData(DataManager::CharacterData& targetCharacterData,
                                           const std::shared_ptr<DataManager::InventoryData>& targetData, bool withRefresh) {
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
    if (withRefresh) reopenInventoryTab(targetCharacterData);
}

// Gives the item the counter's value and steps the counter: at 41 the item gets 41 and the next
// one 42. Equipment is looked up by this index, so two pieces in a list must not share one.
// Without game data the item keeps the index it had.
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
    // The highest level is the number of rows, so a table of ten rows allows level 10. Without a
    // table it is 0, and calculatedStat then treats every piece as not reinforced.
    return static_cast<int>(balance->reinforcementData->size());
}

int InventoryManager::getTotalInventoryCount(const DataManager::CharacterData& record) {
    return static_cast<int>(std::min<size_t>(usedPlaces(record), INT_MAX));
}

bool InventoryManager::isCanObtainInventoryItem(const DataManager::CharacterData& record, int checkCount) {
    // Widened to 64 bits so that a large checkCount cannot wrap. With 49 of 50 places used, 1 more
    // fits and 2 do not. Obtaining with the limit ignored can lift a record above it, and then
    // even a checkCount of 0 fails.
    return static_cast<std::int64_t>(usedPlaces(record)) + checkCount <= record.inventorySlotCount;
}

bool InventoryManager::isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryConsumableItemType type) {
    // A type already held asks for no further place, since its units join that stack.
    return isCanObtainInventoryItem(record, findStack(record.consumableInventoryData, type) != nullptr ? 0 : 1);
}

bool InventoryManager::isCanObtainInventoryItem(const DataManager::CharacterData& record, InventoryEtcItemType type) {
    return isCanObtainInventoryItem(record, findStack(record.etcInventoryData, type) != nullptr ? 0 : 1);
}

// calculatedStat clamps to this cap, so a piece stored at level 35 gets the stats of level 30.
int InventoryManager::getEquipmentMaxLevel() { return 30; }

// 1000 experience costs 900.
double InventoryManager::getLevelUpPrice(double useExp) { return useExp * 0.9; }

// Consumable, Etc and other slot types have no scroll and give None, which callers have to expect.
InventoryManager::InventoryEtcItemType InventoryManager::getEquipmentReinforcementScrollType(InventorySlotType slotType) {
    switch (slotType) {
        case InventorySlotType::Weapon: return InventoryEtcItemType::WeaponReinforcementScroll;
        case InventorySlotType::Armor: return InventoryEtcItemType::ArmorReinforcementScroll;
        case InventorySlotType::Accessory: return InventoryEtcItemType::AccessoryReinforcementScroll;
        default: return InventoryEtcItemType::None;
    }
}

// Only EnergyDrink has an effect here: it lifts the crowd control from the character's unit. Each
// early return leaves the stack untouched and does not call endAction, so a caller hears of
// success only.
void InventoryManager::useConsumableItem(DataManager::CharacterData& record, InventoryConsumableItemType type,
                                         std::function<void(bool)> endAction, int useCount) {
    StandInCallLog::record("InventoryManager::useConsumableItem", record.characterName, type, useCount);
    if (getConsumableItemCount(record, type) < useCount) return;
    if (type != InventoryConsumableItemType::EnergyDrink) return;
    CharacterObject* unit = CharacterManager::getCharacterObjectByData(record);
    // Checked before anything is spent, so a record without a character object keeps its drink.
    if (unit == nullptr) return;
    unit->clearAllCrowdControl();
    // Passes false for withSave, so the spent unit is not saved at this point.
    consumeConsumableItem(record, type, 1, false);
    if (endAction) endAction(true);
}
