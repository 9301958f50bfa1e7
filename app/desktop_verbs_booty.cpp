// Script commands of the forge's booty mixing.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "app/desktop_verbs.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"

namespace {

using Monster = MonsterManagerTypes::MonsterType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;

// The kind's booty from a kind's name; None for a name that is no kind.
Etc bootyNamed(const std::string& name) {
    // An unknown name and a kind without booty both come out as Etc::None, so the commands need a
    // single check to turn down either.
    const auto kind = record::enumFromName<Monster>(name);
    return kind ? MonsterManager::getMonsterBooty(*kind) : Etc::None;
}

// Adds the stacks up by type, so two stacks of 10 and 5 of one type give 15. Null entries are
// skipped, and a record without a list gives an empty map.
std::map<Etc, int> etcCounts(const DataManager::CharacterData& record) {
    std::map<Etc, int> counts;
    if (!record.etcInventoryData) return counts;
    for (const auto& stack : *record.etcInventoryData)
        if (stack != nullptr) counts[stack->currentEtcType] += stack->count;
    return counts;
}

// A null list counts as 0 pieces, so a list that first appears during the mix has all its pieces
// treated as new.
template <class List>
std::size_t sizeOf(const List& list) {
    return list ? list->size() : 0;
}

// "Weapon Bow Ice C" and the like for the pieces appended to a list after `before`.
template <class List, class Describe>
void describeNewPieces(const List& list, std::size_t before, const char* family, Describe describe, int& granted, std::string& text) {
    // Relies on new pieces being appended: those from index `before` on are the new ones. With a
    // null list the size is 0, so the loop ends before the list is dereferenced.
    for (std::size_t i = before; i < sizeOf(list); ++i) {
        const auto& piece = (*list)[i];
        // The caller passes the same text for weapons, armor and accessories, so the separator
        // depends on the text so far and not on the loop index.
        text += std::string(text.empty() ? "" : "; ") + family + " " + describe(*piece) + " " + std::string(record::enumName(piece->currentGrade));
        ++granted;
    }
}

}  // namespace

// The three commands answer with an empty string on success and a reason otherwise. They check the
// arguments first, then the booty, then the character, so a refusal at these steps leaves the
// record untouched.
void DesktopVerbs::addBootyCommands() {
    // "give-booty KIND N": the current character gains N pieces of the kind's booty.
    engine::Script::addCommand("give-booty", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int count = 0;
        if (!(in >> name >> count) || count < 1) return "give-booty needs a monster kind and a count (give-booty KingScorpion 15)";
        const Etc booty = bootyNamed(name);
        if (booty == Etc::None) return "no monster kind '" + name + "' with booty";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        if (!InventoryManager::obtainEtcItem(*record, booty, count, false, false)) return "no room for the booty";
        return {};
    });
    // "expect-booty KIND N": the current character holds exactly N pieces of the kind's booty.
    engine::Script::addCommand("expect-booty", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int expected = 0;
        // Zero is accepted here, unlike in give-booty: "expect-booty KingScorpion 0" checks that
        // none is held.
        if (!(in >> name >> expected)) return "expect-booty needs a monster kind and a count (expect-booty KingScorpion 5)";
        const Etc booty = bootyNamed(name);
        if (booty == Etc::None) return "no monster kind '" + name + "' with booty";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const int held = InventoryManager::getEtcItemCount(*record, booty);
        return held == expected ? std::string() : "the character holds " + std::to_string(held) + " " + name + " booty, not " + std::to_string(expected);
    });
    // "mix-booty KIND N": the current character mixes its stack of the kind's booty N times at the
    // forge and prints the gold paid, the pieces used and what was granted.
    engine::Script::addCommand("mix-booty", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int mixes = 0;
        if (!(in >> name >> mixes)) return "mix-booty needs a monster kind and a count of mixes (mix-booty KingScorpion 3)";
        const Etc booty = bootyNamed(name);
        if (booty == Etc::None) return "no monster kind '" + name + "' with booty";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const auto stack = InventoryManager::getEtcItemData(*record, booty);
        if (stack == nullptr) return "the character holds no " + name + " booty";

        // The gold, counts and list sizes must be taken before tryMixBooty changes the record,
        // since the report is built from the differences.
        const double goldBefore = record->gold;
        const std::map<Etc, int> before = etcCounts(*record);
        const std::size_t weapons = sizeOf(record->weaponInventoryData);
        const std::size_t armor = sizeOf(record->armorInventoryData);
        const std::size_t accessories = sizeOf(record->accessoryInventoryData);
        // No result is read here: a mix that changes nothing still prints its line, with 0 gold, 0
        // pieces and 0 items.
        MonsterManager::tryMixBooty(*record, stack, mixes);

        std::map<Etc, int> gained = etcCounts(*record);
        // Turns the counts after the mix into differences. A type that has gone from the inventory
        // starts at 0 here, so 15 before and none after gives -15.
        for (const auto& [type, count] : before) gained[type] -= count;
        // A mix that went through always leaves fewer pieces, even when it gave some of the same booty back.
        const int used = gained[booty] < 0 ? MonsterManager::getRequireBootyCount(booty, mixes) : 0;
        // Adding the used pieces back separates the cost from the grant: if 15 were used and 2
        // came back, the difference is -13, and -13 + 15 leaves 2 as granted.
        gained[booty] += used;
        int granted = 0;
        std::string items;
        describeNewPieces(record->weaponInventoryData, weapons, "Weapon", [](const DataManager::WeaponInventoryData& w) {
            return std::string(record::enumName(w.currentWeaponType->currentWeaponClassType)) + " " +
                   std::string(record::enumName(w.currentWeaponType->currentWeaponType));
        }, granted, items);
        describeNewPieces(record->armorInventoryData, armor, "Armor", [](const DataManager::ArmorInventoryData& a) {
            return std::string(record::enumName(a.currentArmorType->currentSlotType)) + " " +
                   std::string(record::enumName(a.currentArmorType->currentArmorType));
        }, granted, items);
        describeNewPieces(record->accessoryInventoryData, accessories, "Accessory", [](const DataManager::AccessoryInventoryData& a) {
            return std::string(record::enumName(a.currentAccessoryType->currentSlotType)) + " " +
                   std::string(record::enumName(a.currentAccessoryType->currentAccessoryType));
        }, granted, items);
        for (const auto& [type, count] : gained) {
            // Unchanged types stand at 0 and are left out, as is the mixed booty when none of it
            // came back.
            if (count <= 0) continue;
            items += std::string(items.empty() ? "" : "; ") + std::string(record::enumName(type)) + " x" + std::to_string(count);
            // Stacked items count by piece, while each weapon, armor or accessory above added one.
            granted += count;
        }
        std::printf("velor: mix-booty %s %d: paid %s gold, used %d pieces, granted %d items%s%s\n", name.c_str(), mixes,
                    Util::Format("{0:0.##}", goldBefore - record->gold).c_str(), used, granted, items.empty() ? "" : ": ",
                    items.c_str());
        // Stdout may be buffered when it goes to a pipe or file; flushing puts the line out before
        // the script moves on.
        std::fflush(stdout);
        return {};
    });
}
