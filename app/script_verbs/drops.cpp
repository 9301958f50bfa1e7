// Monster drops: "expect-drops none|some|N" (the drop objects out on the field: none, at least
// one, or exactly N), "note-resource TYPE" then "expect-resource-gained TYPE" (the current
// character holds more of the currency than noted) and "auto-sell C|B on|off" (the current
// character's switch of the grade and every slot switch of it).
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/drop_item_manager.h"
#include "items/drop_item_object.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;
using Slot = InventoryManagerTypes::InventorySlotType;

using script_verbs::memberNamed;

// The drop objects still carrying their drop.
int dropsOut() {
    // Entries whose reference no longer resolves are skipped, as are objects that have given up
    // their drop, so the list's size can be larger than this count.
    int count = 0;
    for (const auto& ref : DropItemManager::totalDropItemObjectList)
        if (const DropItemObject* drop = ref.get(); drop != nullptr && drop->isCarryingDrop()) ++count;
    return count;
}

// "<head><name><tail>", built without chaining '+' from a literal.
std::string quoted(const char* head, const std::string& name, const char* tail) {
    std::string text = head;
    text += name;
    text += tail;
    return text;
}

// What note-resource noted, by currency.
std::map<Resource, double>& notedResources() {
    // Created on first use and kept for the whole run, which lets a note made by one command be
    // read by a later one.
    static std::map<Resource, double> noted;
    return noted;
}

}  // namespace

void ScriptVerbs::addDropCommands() {
    engine::Script::addCommand("expect-drops", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string want;
        if (!(in >> want)) return "expect-drops needs none, some or a count (expect-drops some)";
        // Counted once, so the verdict and the number in the message come from the same moment.
        const int out = dropsOut();
        if (want == "none") return out == 0 ? std::string() : std::to_string(out) + " drops are out, not none";
        if (want == "some") return out > 0 ? std::string() : "no drop is out";
        // Reached only when the word is neither "none" nor "some". A count of 0 is allowed and
        // means the same as "none".
        int count = -1;
        if (!(std::istringstream(want) >> count) || count < 0) return quoted("expect-drops needs none, some or a count, not '", want, "'");
        return out == count ? std::string() : std::to_string(out) + " drops are out, not " + want;
    });
    engine::Script::addCommand("note-resource", [](const std::string& args) -> std::string {
        std::string name;
        if (!(std::istringstream(args) >> name)) return "note-resource needs a currency (note-resource Gold)";
        const auto type = memberNamed<Resource>(name);
        if (!type) return quoted("no currency '", name, "'");
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // Notes are kept by currency alone. A second note of the same currency replaces the first,
        // and the character is not remembered, so the later comparison uses whichever character is
        // current by then.
        notedResources()[*type] = GameResourcesManager::getGameResource(*record, *type);
        return {};
    });
    engine::Script::addCommand("expect-resource-gained", [](const std::string& args) -> std::string {
        std::string name;
        if (!(std::istringstream(args) >> name)) return "expect-resource-gained needs a currency (expect-resource-gained Gold)";
        const auto type = memberNamed<Resource>(name);
        if (!type) return quoted("no currency '", name, "'");
        // Uses find because operator[] would insert a note of 0 for a currency never noted, and
        // any positive holding would then pass as a gain.
        const auto noted = notedResources().find(*type);
        if (noted == notedResources().end()) return quoted("no note-resource ", name, " came first");
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const double held = GameResourcesManager::getGameResource(*record, *type);
        // Strictly more is needed: with 100 noted, 100 fails and 101 passes. The note is kept, so
        // a later check compares with the same starting amount and not with the last one checked.
        if (held > noted->second) return {};
        return name + " is " + Util::Format("{0:0.##}", held) + ", not more than the noted " + Util::Format("{0:0.##}", noted->second);
    });
    engine::Script::addCommand("auto-sell", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string grade, state;
        // Grade and state are matched exactly, so "c" or "ON" is turned away before the record is
        // touched.
        if (!(in >> grade >> state) || (grade != "C" && grade != "B") || (state != "on" && state != "off"))
            return "auto-sell needs C or B and on or off (auto-sell C on)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const bool on = state == "on";
        // A reference to the record's own pointer, not a copy, so a map created below is stored in
        // the record.
        auto& switches = grade == "C" ? record->autoSellSlotStateForCGrade : record->autoSellSlotStateForBGrade;
        (grade == "C" ? record->isEquipmentAutoSellForCGrade : record->isEquipmentAutoSellForBGrade) = on;
        // Only a missing map is created. An existing one is kept, and entries other than the three
        // slots set below stay as they are.
        if (switches == nullptr) switches = std::make_shared<record::OrderedMap<Slot, bool>>();
        // The slot switches follow the grade's main switch. "auto-sell C off" clears the C switch
        // and its weapon, armor and accessory entries, and leaves grade B alone.
        for (Slot slot : {Slot::Weapon, Slot::Armor, Slot::Accessory}) (*switches)[slot] = on;
        return {};
    });
}
