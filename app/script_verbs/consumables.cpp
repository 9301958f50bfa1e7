// Using consumables: "use-item KIND N" (the current character uses N of the kind; prints whether
// the use answered and with what), "set-raid-clears N" (every boss-raid record of the current
// character, one a raid boss made first when it has none) and "expect-raid-clears N" (every record
// holds N clears).
#include <cstdio>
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
#include "monsters/monster_manager_types.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Monster = MonsterManagerTypes::MonsterType;

// Used only when the character's raid list is empty. A list that already has records is not topped
// up with the bosses it lacks, so adding a boss here changes nothing for such a character.
constexpr Monster kRaidBosses[] = {Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab,
                                   Monster::KingSlime};

// Takes exactly one whole number of 0 or more. The last extraction has to fail, which proves
// nothing follows the number: "3" gives 3, while "3 x", "2.5" (2, then ".5"), "-1" and an empty
// string give no value.
std::optional<int> readCount(const std::string& args) {
    std::istringstream in(args);
    int count = 0;
    std::string rest;
    if (!(in >> count) || count < 0 || (in >> rest)) return std::nullopt;
    return count;
}

}  // namespace

void ScriptVerbs::addConsumableCommands() {
    engine::Script::addCommand("use-item", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int count = 0;
        if (!(in >> name >> count)) return "use-item needs a consumable kind and a count (use-item StarterHPPotion 1)";
        const auto kind = script_verbs::memberNamed<Consumable>(name);
        if (!kind) return "no consumable kind " + name;
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        // Stays empty until the callback runs, which keeps three outcomes apart: answered true,
        // answered false and no answer.
        std::optional<bool> answered;
        // The result is printed straight after this call, so only an answer given before
        // useConsumableItem returns is reported.
        InventoryManager::useConsumableItem(*me, *kind, [&answered](bool result) { answered = result; }, count);
        // A false answer is printed but does not fail the verb; only bad arguments or a missing
        // character do.
        if (answered) std::printf("velor: use-item %s %d answered %s\n", name.c_str(), count, *answered ? "true" : "false");
        else std::printf("velor: use-item %s %d answered nothing\n", name.c_str(), count);
        // Flushed at once so the line is out before later commands run, even when stdout is a
        // buffered pipe or file.
        std::fflush(stdout);
        return {};
    });
    engine::Script::addCommand("set-raid-clears", [](const std::string& args) -> std::string {
        const auto count = readCount(args);
        if (!count) return "set-raid-clears needs a count of 0 or more";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        if (me->totalBossRaidDataList->empty())
            for (const Monster boss : kRaidBosses) {
                // One record per boss. A single shared object would tie the clear counts of all of
                // them together.
                auto raid = std::make_shared<DataManager::BossRaidData>();
                raid->bossType = boss;
                me->totalBossRaidDataList->push_back(raid);
            }
        // Runs over fresh and existing records alike, so the records made above get their count
        // here too.
        for (const auto& raid : *me->totalBossRaidDataList)
            if (raid != nullptr) raid->realClearCount = *count;
        return {};
    });
    engine::Script::addCommand("expect-raid-clears", [](const std::string& args) -> std::string {
        const auto count = readCount(args);
        if (!count) return "expect-raid-clears needs a count of 0 or more";
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        // An empty list fails here, because the loop below would find no mismatch in it and pass.
        if (me->totalBossRaidDataList->empty()) return "the character has no boss-raid record";
        for (const auto& raid : *me->totalBossRaidDataList) {
            if (raid == nullptr) continue;
            // Stops at the first record that differs, so the message names one boss even when
            // several are off.
            if (raid->realClearCount != *count)
                return "the raid of " + std::string(record::enumName(raid->bossType)) + " holds " + std::to_string(raid->realClearCount) +
                       " clears";
        }
        return {};
    });
}
