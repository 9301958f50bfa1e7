// Simulated players' hunting while away: "away SECONDS NAME" (its last background hunt moves SECONDS
// back), "hunt-ai NAME" (its background hunt at once, forced; prints the kills and its booty,
// gold, experience and level before and after) and "expect-ai-hunted NAME" (a check for wait-until
// that passes once a background hunt of that player has ended, printing the same).
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/ai_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "monsters/monster_manager.h"

namespace {

// What a hunt is judged by.
struct HuntSnapshot {
    std::int64_t kills = 0;
    std::int64_t booty = 0;
    double gold = 0.0;
    double exp = 0.0;
    std::int64_t level = 0;
};

HuntSnapshot snapshotOf(const DataManager::CharacterData& record) {
    HuntSnapshot s;
    if (record.monsterCollectionData != nullptr)
        for (const auto& [kind, entry] : *record.monsterCollectionData)
            if (entry != nullptr) s.kills += entry->huntCount;
    if (record.etcInventoryData != nullptr)
        for (const auto& item : *record.etcInventoryData)
            if (item != nullptr && MonsterManager::isMonsterBooty(item->currentEtcType)) s.booty += item->count;
    s.gold = record.gold;
    s.exp = record.exp;
    s.level = record.characterLevel;
    return s;
}

// What each player sent away held then, and its moved hunt time.
struct AwayNote {
    HuntSnapshot before;
    engine::DateTime movedTo;
};
std::map<std::string, AwayNote>& awayNotes() {
    static std::map<std::string, AwayNote> notes;
    return notes;
}

void printHunt(const char* verb, const std::string& name, const HuntSnapshot& before, const HuntSnapshot& after) {
    std::printf("velor: %s %s: %lld kills, booty %lld -> %lld, gold %.0f -> %.0f, exp %.0f -> %.0f, level %lld -> %lld\n", verb, name.c_str(),
                static_cast<long long>(after.kills - before.kills), static_cast<long long>(before.booty), static_cast<long long>(after.booty),
                before.gold, after.gold, before.exp, after.exp, static_cast<long long>(before.level), static_cast<long long>(after.level));
}

// "away SECONDS NAME": the player's last background hunt moves SECONDS back, as if it had been
// away from the player's field that long; what it holds is noted for "expect-ai-hunted".
std::string away(const std::string& args) {
    std::istringstream in(args);
    double seconds = 0.0;
    std::string name;
    if (!(in >> seconds >> name) || !(seconds >= 0.0)) return "away needs seconds and a name (away 3600 Tessa)";
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    record->lastBackgroundHuntTime = record->lastBackgroundHuntTime.addSeconds(-seconds);
    awayNotes()[name] = AwayNote{snapshotOf(*record), record->lastBackgroundHuntTime};
    return {};
}

// "expect-ai-hunted NAME": passes once a background hunt of the player sent away (its turn in the
// rolling save, say) has ended, and prints its kills and its booty, gold, experience and level
// before and after (after its growth step).
std::string expectHunted(const std::string& name) {
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    const auto note = awayNotes().find(name);
    if (note == awayNotes().end()) return name + " was not sent away (away SECONDS NAME first)";
    if (AIManager::isCalculatingBackgroundHunt(*record) || !(record->lastBackgroundHuntTime > note->second.movedTo))
        return name + " has not hunted since it was sent away";
    printHunt("expect-ai-hunted", name, note->second.before, snapshotOf(*record));
    return {};
}

// "hunt-ai NAME": the player's background hunt now, worked off at once; prints its kills and what
// its booty, gold, experience and level were before and after (before the growth step that ends it).
std::string huntNow(const std::string& name) {
    const auto record = AIManager::getAIPlayerData(name);
    if (record == nullptr) return "no simulated player named '" + name + "'";
    if (AIManager::isCalculatingBackgroundHunt(*record)) return "a hunt of " + name + " is still being worked off";
    const HuntSnapshot before = snapshotOf(*record);
    std::optional<HuntSnapshot> after;
    AIManager::checkBackgroundHunt(*record, [&after, record] { after = snapshotOf(*record); }, true, true);
    if (!after) {
        std::printf("velor: hunt-ai %s: no hunt\n", name.c_str());
        return {};
    }
    printHunt("hunt-ai", name, before, *after);
    return {};
}

}  // namespace

void ScriptVerbs::addAIHuntCommands() {
    engine::Script::addCommand("away", away);
    engine::Script::addCommand("hunt-ai", huntNow);
    engine::Script::addCommand("expect-ai-hunted", expectHunted);
}
