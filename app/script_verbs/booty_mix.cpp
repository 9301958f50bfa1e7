// Booty mixing: "give-booty KIND N" (N pieces of the kind's booty for the current character),
// "expect-booty KIND N" (it holds exactly N) and "mix-booty KIND N" (N mixes of that booty at the
// forge; prints the gold paid, the pieces used and the items granted).
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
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
    const auto kind = record::enumFromName<Monster>(name);
    return kind ? MonsterManager::getMonsterBooty(*kind) : Etc::None;
}

std::map<Etc, int> etcCounts(const DataManager::CharacterData& record) {
    std::map<Etc, int> counts;
    if (!record.etcInventoryData) return counts;
    for (const auto& stack : *record.etcInventoryData)
        if (stack != nullptr) counts[stack->currentEtcType] += stack->count;
    return counts;
}

template <class List>
std::size_t sizeOf(const List& list) {
    return list ? list->size() : 0;
}

// "Weapon Bow Ice C" and the like for the pieces appended to a list after `before`.
template <class List, class Describe>
void describeNewPieces(const List& list, std::size_t before, const char* family, Describe describe, int& granted, std::string& text) {
    for (std::size_t i = before; i < sizeOf(list); ++i) {
        const auto& piece = (*list)[i];
        // Appended piece by piece (GCC 12 warns falsely on chained string sums).
        if (!text.empty()) text += "; ";
        text += family;
        text += ' ';
        text += describe(*piece);
        text += ' ';
        text += record::enumName(piece->currentGrade);
        ++granted;
    }
}

// The arguments "KIND N" of a booty verb for the current character; the reason in the answer when
// they do not name a kind with booty, or no character plays.
struct BootyArgs {
    std::string name;
    int count = 0;
    Etc booty = Etc::None;
    std::shared_ptr<DataManager::CharacterData> record;
};

std::string readBootyArgs(const std::string& args, const char* usage, BootyArgs& read) {
    std::istringstream in(args);
    if (!(in >> read.name >> read.count)) return usage;
    read.booty = bootyNamed(read.name);
    if (read.booty == Etc::None) return "no monster kind '" + read.name + "' with booty";
    read.record = CharacterManager::currentCharacterRecord();
    if (read.record == nullptr) return "no character plays";
    return {};
}

}  // namespace

void ScriptVerbs::addBootyCommands() {
    // "give-booty KIND N": the current character gains N pieces of the kind's booty.
    engine::Script::addCommand("give-booty", [](const std::string& args) -> std::string {
        BootyArgs a;
        if (auto error = readBootyArgs(args, "give-booty needs a monster kind and a count (give-booty KingScorpion 15)", a); !error.empty())
            return error;
        if (a.count < 1) return "give-booty needs a count of 1 or more";
        if (!InventoryManager::obtainEtcItem(*a.record, a.booty, a.count, false, false)) return "no room for the booty";
        return {};
    });
    // "expect-booty KIND N": the current character holds exactly N pieces of the kind's booty.
    engine::Script::addCommand("expect-booty", [](const std::string& args) -> std::string {
        BootyArgs a;
        if (auto error = readBootyArgs(args, "expect-booty needs a monster kind and a count (expect-booty KingScorpion 5)", a); !error.empty())
            return error;
        const int held = InventoryManager::getEtcItemCount(*a.record, a.booty);
        if (held == a.count) return {};
        return "the character holds " + std::to_string(held) + " " + a.name + " booty, not " + std::to_string(a.count);
    });
    // "mix-booty KIND N": the current character mixes its stack of the kind's booty N times at the
    // forge and prints the gold paid, the pieces used and what was granted.
    engine::Script::addCommand("mix-booty", [](const std::string& args) -> std::string {
        BootyArgs a;
        if (auto error = readBootyArgs(args, "mix-booty needs a monster kind and a count of mixes (mix-booty KingScorpion 3)", a);
            !error.empty())
            return error;
        DataManager::CharacterData* record = a.record.get();
        const Etc booty = a.booty;
        const std::string& name = a.name;
        const int mixes = a.count;
        const auto stack = InventoryManager::getEtcItemData(*record, booty);
        if (stack == nullptr) return "the character holds no " + name + " booty";

        const double goldBefore = record->gold;
        const std::map<Etc, int> before = etcCounts(*record);
        const std::size_t weapons = sizeOf(record->weaponInventoryData);
        const std::size_t armor = sizeOf(record->armorInventoryData);
        const std::size_t accessories = sizeOf(record->accessoryInventoryData);
        MonsterManager::tryMixBooty(*record, stack, mixes);

        std::map<Etc, int> gained = etcCounts(*record);
        for (const auto& [type, count] : before) gained[type] -= count;
        // A mix that went through always leaves fewer pieces, even when it gave some of the same booty back.
        const int used = gained[booty] < 0 ? MonsterManager::getRequireBootyCount(booty, mixes) : 0;
        gained[booty] += used;
        int granted = 0;
        std::string items;
        describeNewPieces(record->weaponInventoryData, weapons, "Weapon", [](const DataManager::WeaponInventoryData& piece) {
            return std::string(record::enumName(piece.currentWeaponType->currentWeaponClassType)) + " " +
                   std::string(record::enumName(piece.currentWeaponType->currentWeaponType));
        }, granted, items);
        describeNewPieces(record->armorInventoryData, armor, "Armor", [](const DataManager::ArmorInventoryData& piece) {
            return std::string(record::enumName(piece.currentArmorType->currentSlotType)) + " " +
                   std::string(record::enumName(piece.currentArmorType->currentArmorType));
        }, granted, items);
        describeNewPieces(record->accessoryInventoryData, accessories, "Accessory", [](const DataManager::AccessoryInventoryData& piece) {
            return std::string(record::enumName(piece.currentAccessoryType->currentSlotType)) + " " +
                   std::string(record::enumName(piece.currentAccessoryType->currentAccessoryType));
        }, granted, items);
        for (const auto& [type, count] : gained) {
            if (count <= 0) continue;
            items += std::string(items.empty() ? "" : "; ") + std::string(record::enumName(type)) + " x" + std::to_string(count);
            granted += count;
        }
        std::printf("velor: mix-booty %s %d: paid %s gold, used %d pieces, granted %d items%s%s\n", name.c_str(), mixes,
                    Util::Format("{0:0.##}", goldBefore - record->gold).c_str(), used, granted, items.empty() ? "" : ": ",
                    items.c_str());
        std::fflush(stdout);
        return {};
    });
}
