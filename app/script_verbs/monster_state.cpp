// "expect-monster-state M STATE": that monster is in that state (Idle, Move, Attack...);
// "expect-character-hp full|hurt": the playing character's HP is at its maximum or below it.
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "engine/app/script.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"

// Both verbs only read the game's state, so a script can repeat them without changing what they
// test.
void ScriptVerbs::addMonsterStateCommands() {
    engine::Script::addCommand("expect-monster-state", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        std::string want;
        if (!(in >> place >> want))
            return "expect-monster-state needs a monster (placed or its place in the list) and a state (expect-monster-state placed Move)";
        std::string error;
        const MonsterObject* monster = scriptMonster(place, error);
        if (monster == nullptr) return error;
        // The state is compared by its enum name, so STATE must match the spelling exactly. An
        // unknown state name is not reported as such; it simply never matches.
        const std::string state(record::enumName(monster->currentState));
        if (state == want) return {};
        return "monster " + place + " (" + std::string(record::enumName(monster->currentMonsterType)) + ") is in " + state + ", not in " + want;
    });
    engine::Script::addCommand("expect-character-hp", [](const std::string& want) -> std::string {
        if (want != "full" && want != "hurt") return "expect-character-hp needs full or hurt";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        // Two truth values are compared, which serves both words with one test. With 30 of 100 HP
        // the left side is false, so "hurt" (false) passes and "full" (true) fails. HP above the
        // maximum counts as full, and 0 HP counts as hurt.
        if ((c->currentHP >= c->maxHP) == (want == "full")) return {};
        return "the character has " + std::to_string(c->currentHP) + " of " + std::to_string(c->maxHP) + " HP, not " + want;
    });
}
