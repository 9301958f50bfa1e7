// Soul stones and the monster collection of the current character: "reinforce-soul-stone KIND
// [protect] [rise]" (one try of the stone, KIND a stone or a monster kind; prints the level and
// whether it rose, and fails when the try is refused, or with rise unless the level rose: a check
// for wait-until), "expect-soul-stone KIND LEVEL", "set-collection-hunts MONSTER N" (the entry's
// hunts, creating it), "expect-collection MONSTER HUNTS locked|unlocked", "expect-can-collect
// MONSTER yes|no" and "unlock-collection MONSTER" (as the collection window's button does).
#include <cstdint>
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
#include "modes/monster_collection_manager.h"
#include "modes/soul_stone_manager.h"

namespace {

using Stone = SoulStoneManager::SoulStoneType;
using Monster = MonsterCollectionManager::MonsterType;
using script_verbs::memberNamed;

// A stone named by its own name or by its monster kind's.
std::optional<Stone> stoneNamed(const std::string& name) {
    // Monster names are tried first, so a word that both enums hold is read as the monster. A
    // monster kind without a stone gives Stone::None here and falls through to the lookup among
    // the stones' own names.
    if (const auto monster = memberNamed<Monster>(name)) {
        const Stone stone = SoulStoneManager::getMonsterSoulStoneType(*monster);
        if (stone != Stone::None) return stone;
    }
    const auto stone = memberNamed<Stone>(name);
    // A matching enum name is not enough: a member that isSoulStone turns down ends as no stone,
    // and the calling verb reports the name as unknown.
    if (stone && SoulStoneManager::isSoulStone(*stone)) return stone;
    return std::nullopt;
}

// The arguments, the stone and the record are all settled before the one call that changes
// anything, so a mistyped word never uses up a try. The outcome then comes back in two parts:
// isSuccess as an out parameter and isTried through the callback.
std::string reinforceSoulStone(const std::string& args) {
    std::istringstream in(args);
    std::string name, word;
    if (!(in >> name)) return "reinforce-soul-stone needs a stone kind (reinforce-soul-stone SoulStone_Mushroom [protect] [rise])";
    bool isProtect = false;
    bool mustRise = false;
    // The two options may come in either order, and a repeated one changes nothing. Any other word
    // ends the verb before the try.
    while (in >> word) {
        if (word == "protect") isProtect = true;
        else if (word == "rise") mustRise = true;
        else return "reinforce-soul-stone takes protect and rise after the kind, not '" + word + "'";
    }
    const auto stone = stoneNamed(name);
    if (!stone) return "no soul stone '" + name + "'";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    // Both flags start as false, so a try whose callback never runs is reported as refused.
    bool isSuccess = false;
    bool isTried = false;
    // The callback writes to a local by reference and the flag is read a few lines down, so it has
    // to run before tryReinforcement returns; a callback kept for later would outlive isTried.
    SoulStoneManager::tryReinforcement(*record, *stone, isProtect, isSuccess, [&isTried](bool tried) { isTried = tried; });
    // Read after the try, so the printed level already includes a rise.
    const std::int64_t level = SoulStoneManager::getSoulStoneLevel(*stone, *record);
    const std::string stoneName(record::enumName(*stone));
    // Printed ahead of the failure returns, so a refused try and a missed rise leave their line in
    // the output too. The cast makes the 64-bit level match %lld whatever type std::int64_t stands
    // for.
    std::printf("velor: reinforce-soul-stone %s: level %lld, %s\n", stoneName.c_str(), static_cast<long long>(level),
                !isTried ? "refused" : isSuccess ? "rose" : "stayed");
    if (!isTried) return "the try of " + stoneName + " was refused";
    // Without rise, a stone that stayed at its level still counts as success, because the try took
    // place. With rise the verb fails until the level goes up, and each repetition is another real
    // try.
    if (mustRise && !isSuccess) return stoneName + " did not rise";
    return {};
}

std::string expectSoulStone(const std::string& args) {
    std::istringstream in(args);
    std::string name;
    std::int64_t expected = 0;
    if (!(in >> name >> expected)) return "expect-soul-stone needs a stone kind and a level (expect-soul-stone SoulStone_Mushroom 2)";
    const auto stone = stoneNamed(name);
    if (!stone) return "no soul stone '" + name + "'";
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    const std::int64_t level = SoulStoneManager::getSoulStoneLevel(*stone, *record);
    if (level == expected) return {};
    // The message names the stone itself, even when the script gave the monster's name, which
    // shows what stoneNamed made of the word.
    return std::string(record::enumName(*stone)) + " is at level " + std::to_string(level) + ", not " + std::to_string(expected);
}

// The monster kind of the first argument and the current character's record, or the reason.
std::string readMonster(std::istringstream& in, const char* usage, Monster& monster, std::shared_ptr<DataManager::CharacterData>& record) {
    // Only the first word is taken from the stream, so the caller goes on reading its own
    // arguments from the same stream. The two out parameters may be used only when the returned
    // text is empty: on failure the monster may be set while the record is null.
    std::string name;
    if (!(in >> name)) return usage;
    const auto kind = memberNamed<Monster>(name);
    if (!kind) return "no monster kind '" + name + "'";
    monster = *kind;
    record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return "no character plays";
    return {};
}

std::string setCollectionHunts(const std::string& args) {
    std::istringstream in(args);
    Monster monster = Monster::None;
    std::shared_ptr<DataManager::CharacterData> record;
    if (auto error = readMonster(in, "set-collection-hunts needs a monster kind and a count (set-collection-hunts Mushroom 999)",
                                 monster, record);
        !error.empty())
        return error;
    int hunts = 0;
    if (!(in >> hunts) || hunts < 0) return "set-collection-hunts needs a count of 0 or more after the kind";
    // Adding 0 hunts is done for its side effect of creating a missing entry. It has to stay ahead
    // of the next line, which dereferences the looked-up entry.
    MonsterCollectionManager::increaseCollection(*record, monster, 0);
    // The count replaces the old one instead of adding to it: setting 999 twice leaves 999, not
    // 1998.
    MonsterCollectionManager::getMonsterCollectionData(*record, monster)->huntCount = hunts;
    return {};
}

std::string expectCollection(const std::string& args) {
    std::istringstream in(args);
    Monster monster = Monster::None;
    std::shared_ptr<DataManager::CharacterData> record;
    const char* usage = "expect-collection needs a monster kind, hunts and locked|unlocked (expect-collection Mushroom 1000 locked)";
    if (auto error = readMonster(in, usage, monster, record); !error.empty()) return error;
    int hunts = 0;
    std::string state;
    if (!(in >> hunts >> state) || (state != "locked" && state != "unlocked")) return usage;
    const auto entry = MonsterCollectionManager::getMonsterCollectionData(*record, monster);
    // A monster without an entry counts as 0 hunts and locked, so "expect-collection Mushroom 0
    // locked" holds for a character that never hunted one.
    const int held = entry != nullptr ? entry->huntCount : 0;
    const std::string heldState = entry != nullptr && entry->isUnlocked ? "unlocked" : "locked";
    if (held == hunts && heldState == state) return {};
    return "the " + std::string(record::enumName(monster)) + " entry has " + std::to_string(held) + " hunts and is " + heldState +
           ", not " + std::to_string(hunts) + " and " + state;
}

std::string expectCanCollect(const std::string& args) {
    std::istringstream in(args);
    Monster monster = Monster::None;
    std::shared_ptr<DataManager::CharacterData> record;
    const char* usage = "expect-can-collect needs a monster kind and yes|no (expect-can-collect Mushroom yes)";
    if (auto error = readMonster(in, usage, monster, record); !error.empty()) return error;
    std::string answer;
    if (!(in >> answer) || (answer != "yes" && answer != "no")) return usage;
    // The answer becomes a bool to compare with, so "no" passes when the entry cannot be unlocked:
    // can is false, answer == "yes" is false, and the two are equal.
    const bool can = MonsterCollectionManager::isCanCollect(*record, monster);
    if (can == (answer == "yes")) return {};
    return std::string("the ") + std::string(record::enumName(monster)) + " entry " + (can ? "can" : "cannot") + " be unlocked";
}

std::string unlockCollection(const std::string& args) {
    std::istringstream in(args);
    Monster monster = Monster::None;
    std::shared_ptr<DataManager::CharacterData> record;
    if (auto error = readMonster(in, "unlock-collection needs a monster kind (unlock-collection Mushroom)", monster, record); !error.empty())
        return error;
    // The verb succeeds once the call is made, whatever became of the entry; expect-collection
    // with "unlocked" is the way to check the result.
    MonsterCollectionManager::unlockCollection(*record, monster, false);
    return {};
}

}  // namespace

// Each handler gets the text behind the verb's name and returns an empty string for success or the
// reason for the failure, so a new verb has to keep to that convention.
void ScriptVerbs::addProgressionCommands() {
    engine::Script::addCommand("reinforce-soul-stone", reinforceSoulStone);
    engine::Script::addCommand("expect-soul-stone", expectSoulStone);
    engine::Script::addCommand("set-collection-hunts", setCollectionHunts);
    engine::Script::addCommand("expect-collection", expectCollection);
    engine::Script::addCommand("expect-can-collect", expectCanCollect);
    engine::Script::addCommand("unlock-collection", unlockCollection);
}
