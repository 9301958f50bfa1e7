// Following a monster's HP: "keep-placed-monster LABEL" (the last placed monster answers to LABEL as
// M below), "note-monster-hp M", "expect-monster-hp-lower M" (below the note, which moves to the new
// HP) and "expect-monster-hp-kept M" (not below the note).
#include <map>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/pooled_ref.h"
#include "engine/app/script.h"
#include "monsters/monster_object.h"

namespace {

// The HP noted per monster name of the script.
std::map<std::string, double>& notedHP() {
    static std::map<std::string, double> noted;
    return noted;
}

// The placed monsters kept under a script's own labels.
std::map<std::string, PooledRef<MonsterObject>>& keptMonsters() {
    static std::map<std::string, PooledRef<MonsterObject>> kept;
    return kept;
}

// A kept label, else the monster as scriptMonster reads it.
MonsterObject* namedMonster(const std::string& name, std::string& error) {
    if (const auto kept = keptMonsters().find(name); kept != keptMonsters().end()) {
        MonsterObject* monster = kept->second.get();
        if (monster == nullptr) error = "the monster kept as " + name + " is not on the field";
        return monster;
    }
    return ScriptVerbs::scriptMonster(name, error);
}

std::string formatted(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void ScriptVerbs::addArcherSkillCommands() {
    // "keep-placed-monster LABEL": the last placed monster goes by LABEL in the commands below.
    engine::Script::addCommand("keep-placed-monster", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string label;
        if (!(in >> label)) return "keep-placed-monster needs a label (keep-placed-monster first)";
        std::string error;
        MonsterObject* monster = scriptMonster("placed", error);
        if (monster == nullptr) return error;
        keptMonsters()[label] = monster;
        return {};
    });
    // "note-monster-hp M": keeps monster M's HP.
    engine::Script::addCommand("note-monster-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        if (!(in >> name)) return "note-monster-hp needs a monster (placed or its place in the list)";
        std::string error;
        const MonsterObject* monster = namedMonster(name, error);
        if (monster == nullptr) return error;
        notedHP()[name] = monster->currentHP;
        return {};
    });
    // "expect-monster-hp-lower M": M's HP is below its note, which then keeps the new HP;
    // "expect-monster-hp-kept M": M's HP is not below its note.
    for (const bool lower : {true, false}) {
        const std::string verb = lower ? "expect-monster-hp-lower" : "expect-monster-hp-kept";
        engine::Script::addCommand(verb, [verb, lower](const std::string& args) -> std::string {
            std::istringstream in(args);
            std::string name;
            if (!(in >> name)) return verb + " needs a monster noted with note-monster-hp";
            const auto noted = notedHP().find(name);
            if (noted == notedHP().end()) return "monster " + name + " has no noted HP";
            std::string error;
            const MonsterObject* monster = namedMonster(name, error);
            if (monster == nullptr) return error;
            const double hp = monster->currentHP;
            if ((hp < noted->second) != lower)
                return "monster " + name + " has " + formatted(hp) + " HP against " + formatted(noted->second) + " noted";
            if (lower) noted->second = hp;
            return {};
        });
    }
}
