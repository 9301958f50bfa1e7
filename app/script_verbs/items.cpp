// The current character's inventory: "give-consumable KIND N [refused]" and "give-etc-item KIND N
// [refused]" (within the slot count, no save; with refused the gift must be refused),
// "expect-item KIND N" (the units held of a consumable or etc kind, 0 without a stack),
// "sell-item KIND N" (N units of the kind's stack sold), "fill-inventory" (one etc item of each
// kind not held until the entries reach the slot count), "buy-slots STEPS" (extension steps paid
// with diamonds), "expect-slots N" and "expect-item-text KIND name|description TEXT" (the kind's
// text in the current language).
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;

using script_verbs::memberNamed;

// A verb's kind, count and optional "refused" word.
struct Gift {
    std::string name;
    // The count stays a plain int here. readGift doesn't check its sign; giftVerb turns away
    // anything below 1 before a record is touched.
    int count = 0;
    bool refused = false;
};

// Reads "KIND N" and then at most one meaningful word. Nothing comes back when the kind or a
// numeric count is missing, or when the third word is something other than "refused". A misspelt
// "refusd" therefore stops the verb instead of passing as an ordinary gift.
std::optional<Gift> readGift(const std::string& args) {
    std::istringstream in(args);
    Gift gift;
    if (!(in >> gift.name >> gift.count)) return std::nullopt;
    std::string word;
    if (in >> word) {
        if (word != "refused") return std::nullopt;
        gift.refused = true;
    }
    return gift;
}

// The outcome of a gift against what the script expected.
std::string giftOutcome(const Gift& gift, bool obtained) {
    // A gift passes when obtained and refused differ. An obtained gift marked refused fails here,
    // an unobtained gift without the mark fails on the next test, and the other two cases give the
    // empty string that stands for success.
    if (obtained && gift.refused) return "the " + gift.name + " was obtained, not refused";
    if (!obtained && !gift.refused) return "the " + gift.name + " found no place";
    return {};
}

// The verb for giving a stack kind: obtain runs on the current character's record.
template <class Kind, class Obtain>
engine::Script::GameCommand giftVerb(const std::string& verb, Obtain obtain) {
    // The returned command outlives this call, so it holds its own copies of verb and obtain.
    // Capturing them by reference would leave it with dead parameters. The arguments, the kind
    // name and the character are checked in that order before obtain runs, so a bad script line
    // changes nothing in the record.
    return [verb, obtain](const std::string& args) -> std::string {
        const auto gift = readGift(args);
        // The empty optional is tested first because gift->count may only be read when there is a
        // gift. "Trap 0" gets the usage text too, so obtain always receives a count of at least 1.
        if (!gift || gift->count < 1) return verb + " needs a kind, a count and maybe 'refused' (" + verb + " Trap 1 refused)";
        // Only the verb's own enum is searched, so an etc kind given to give-consumable is
        // reported as unknown unless the consumable enum has a member of that name.
        const auto kind = memberNamed<Kind>(gift->name);
        if (!kind) return "no item kind " + gift->name + " to give";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        return giftOutcome(*gift, obtain(*me, *kind, gift->count));
    };
}

// The current character's stack of the kind, consumable or etc, or null.
std::shared_ptr<DataManager::InventoryData> stackNamed(const DataManager::CharacterData& me, const std::string& name) {
    // Consumable names are tried before etc names, so a name present in both enums would mean the
    // consumable. expect-item-text uses the same order; keep the two alike.
    if (const auto consumable = memberNamed<Consumable>(name)) return InventoryManager::getConsumableItemData(me, *consumable);
    if (const auto etc = memberNamed<Etc>(name)) return InventoryManager::getEtcItemData(me, *etc);
    // An unknown name gives null, just as a known kind without a stack may. Callers run isKindName
    // first to tell the two apart.
    return nullptr;
}

bool isKindName(const std::string& name) { return memberNamed<Consumable>(name) || memberNamed<Etc>(name); }

}  // namespace

// Registers the verbs under the names scripts use. Each handler answers with an empty string on
// success and otherwise with the reason, and each one that works on the inventory fetches the
// current character's record anew on every call, because the playing character can change between
// script lines.
void ScriptVerbs::addItemCommands() {
    engine::Script::addCommand("give-consumable", giftVerb<Consumable>("give-consumable", [](DataManager::CharacterData& me, Consumable kind, int count) {
                                   // obtainConsumableItem takes a RandomData as its last argument.
                                   // Each gift gets a new one, and nothing reads it after the
                                   // call, so no state passes from one gift to the next.
                                   DataManager::RandomData random;
                                   return InventoryManager::obtainConsumableItem(me, kind, count, false, false, random);
                               }));
    engine::Script::addCommand("give-etc-item", giftVerb<Etc>("give-etc-item", [](DataManager::CharacterData& me, Etc kind, int count) {
                                   return InventoryManager::obtainEtcItem(me, kind, count, false, false);
                               }));
    engine::Script::addCommand("expect-item", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int expected = 0;
        // A count of 0 is a valid expectation: it states that the kind is not held.
        if (!(in >> name >> expected)) return "expect-item needs a kind and a count (expect-item Coke 4)";
        // Without this check a misspelt kind would find no stack, count as 0 held, and let
        // "expect-item Cok 0" pass.
        if (!isKindName(name)) return "no item kind " + name;
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        const auto stack = stackNamed(*me, name);
        // Two steps can come up empty: there may be no stack, or the stack may have no countable
        // data. Both count as 0 units, so "expect-item Coke 4" without a stack answers "expected 4
        // Coke; 0 are held".
        const auto countable = stack != nullptr ? stack->currentCountableInventoryData() : nullptr;
        const int held = countable != nullptr ? countable->count : 0;
        if (held != expected) return "expected " + std::to_string(expected) + " " + name + "; " + std::to_string(held) + " are held";
        return {};
    });
    engine::Script::addCommand("sell-item", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int count = 0;
        if (!(in >> name >> count)) return "sell-item needs a kind and a count (sell-item Jewelry 3)";
        if (!isKindName(name)) return "no item kind " + name;
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        const auto stack = stackNamed(*me, name);
        // sellInventoryItem is reached only with a stack in hand. As the name was checked above,
        // null here means that the kind is real but not held.
        if (stack == nullptr) return "no " + name + " is held to sell";
        // An empty answer afterwards says only that the sale was called. A script that needs to
        // know the units left follows it with expect-item.
        InventoryManager::sellInventoryItem(*me, stack, count, false);
        return {};
    });
    engine::Script::addCommand("fill-inventory", [](const std::string&) -> std::string {
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        // Walks the enum's values from 0 up to but not including Length, and asks for room again
        // before each kind because every gift can use up a slot. An inventory that is already full
        // skips the loop, and the verb passes.
        for (int i = 0; i < static_cast<int>(Etc::Length) && InventoryManager::isCanObtainInventoryItem(*me, 1); ++i) {
            const Etc kind = static_cast<Etc>(i);
            // A kind already held is passed over, so its count stays as it was. The gift's own
            // result is not looked at; the room check after the loop decides the outcome.
            if (InventoryManager::getEtcItemData(*me, kind) == nullptr) InventoryManager::obtainEtcItem(*me, kind, 1, false, false);
        }
        // Room left at this point means the loop ended for lack of kinds, so the inventory is not
        // full and the script must not go on as if it were.
        if (InventoryManager::isCanObtainInventoryItem(*me, 1))
            return "the etc kinds ran out with " + std::to_string(InventoryManager::getTotalInventoryCount(*me)) + " of " +
                   std::to_string(me->inventorySlotCount) + " slots taken";
        return {};
    });
    engine::Script::addCommand("buy-slots", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int steps = 0;
        if (!(in >> steps)) return "buy-slots needs a number of steps (buy-slots 3)";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        // Only the answer of extensionInventory is judged here. The resulting number of slots is
        // checked separately with expect-slots.
        if (!InventoryManager::extensionInventory(*me, steps)) return "the " + std::to_string(steps) + " steps were not paid";
        return {};
    });
    engine::Script::addCommand("expect-slots", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int expected = 0;
        if (!(in >> expected)) return "expect-slots needs a slot count (expect-slots 80)";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        // Compares the capacity stored in the record, not the number of entries held.
        if (me->inventorySlotCount != expected)
            return "expected " + std::to_string(expected) + " slots; there are " + std::to_string(me->inventorySlotCount);
        return {};
    });
    engine::Script::addCommand("expect-item-text", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string part;
        // The part is limited to these two words here, so the choices below can treat anything
        // that isn't "name" as the description.
        if (!(in >> name >> part) || (part != "name" && part != "description"))
            return "expect-item-text needs a kind, name or description, and the text (expect-item-text Trap name Trap)";
        std::string expected;
        // Skips the blanks before the text and keeps those inside it, so names of several words
        // can be compared. With nothing after the part, expected stays empty and matches only an
        // empty text.
        std::getline(in >> std::ws, expected);
        std::string text;
        if (const auto consumable = memberNamed<Consumable>(name))
            text = part == "name" ? InventoryManager::getConsumableItemName(*consumable) : InventoryManager::getConsumableItemDescription(*consumable);
        else if (const auto etc = memberNamed<Etc>(name))
            text = part == "name" ? InventoryManager::getEtcItemName(*etc) : InventoryManager::getEtcItemDescription(*etc);
        else
            return "no item kind " + name;
        if (text != expected) return "expected the " + part + " '" + expected + "' of " + name + "; it is '" + text + "'";
        return {};
    });
}
