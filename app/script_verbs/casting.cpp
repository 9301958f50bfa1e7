// Casting: "cast N" (skill button N is pressed), "cast-when-free N" (a check for wait-until: button
// N pressed once no stun, silence or wait blocks a cast), "expect-character-free" (the playing
// character takes orders), "set-mana V", "expect-mana V", "expect-casts N" (casts registered) and
// "expect-skill-running SKILL [none]".
#include <cmath>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "engine/app/script.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace {

// The number the whole argument reads as, or false.
bool readNumber(const std::string& args, double& value) {
    std::istringstream in(args);
    std::string rest;
    return static_cast<bool>(in >> value) && !(in >> rest);
}

}  // namespace

void ScriptVerbs::addCastingCommands() {
    // "cast N": skill button N (1 to 8) is pressed.
    engine::Script::addCommand("cast", [](const std::string& args) -> std::string {
        double button = 0.0;
        if (!readNumber(args, button) || button < 1 || button > SkillManager::skillButtonMaxIndex || button != std::floor(button))
            return "cast needs a skill button from 1 to 8 (cast 1)";
        if (playingCharacter() == nullptr) return "no character plays";
        SkillManager::OnClickCastSkill(static_cast<int>(button));
        return {};
    });
    // "cast-when-free N": a check for wait-until that presses skill button N once no stun, silence
    // or wait keeps the playing character from casting (monsters near it may have stunned it).
    engine::Script::addCommand("cast-when-free", [](const std::string& args) -> std::string {
        double button = 0.0;
        if (!readNumber(args, button) || button < 1 || button > SkillManager::skillButtonMaxIndex || button != std::floor(button))
            return "cast-when-free needs a skill button from 1 to 8 (cast-when-free 1)";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        if (c->isExistCCForBlockCastSkill() || c->currentState == StateManager::State::Wait)
            return "a stun, a silence or a wait keeps the character from casting";
        SkillManager::OnClickCastSkill(static_cast<int>(button));
        return {};
    });
    // "expect-character-free": the playing character takes orders: no stun, push or wait holds it
    // and it lives (for wait-until before a key press near a boss that stuns).
    engine::Script::addCommand("expect-character-free", [](const std::string& args) -> std::string {
        if (!args.empty()) return "expect-character-free takes nothing";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        using CC = UnitManager::CrowdControlType;
        if (c->isDead()) return "the character is dead";
        if (c->isExistCC(CC::Stun) || c->isExistCC(CC::Knockback) || c->currentState == StateManager::State::Wait)
            return "a stun, a push or a wait keeps the character from taking orders";
        return {};
    });
    // "set-mana V": the playing character's mana becomes V.
    engine::Script::addCommand("set-mana", [](const std::string& args) -> std::string {
        double mana = 0.0;
        if (!readNumber(args, mana) || mana < 0) return "set-mana needs an amount of mana (set-mana 10)";
        CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        c->currentMana = mana;
        return {};
    });
    // "expect-mana V": the playing character holds that mana (to 0.005).
    engine::Script::addCommand("expect-mana", [](const std::string& args) -> std::string {
        double mana = 0.0;
        if (!readNumber(args, mana)) return "expect-mana needs an amount of mana (expect-mana 10)";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        if (std::abs(c->currentMana - mana) < 0.005) return {};
        return "the character has " + Util::Format("{0:0.##}", c->currentMana) + " mana, not " + Util::Format("{0:0.##}", mana);
    });
    // "expect-casts N": exactly N casts are registered, over every character.
    engine::Script::addCommand("expect-casts", [](const std::string& args) -> std::string {
        double expected = 0.0;
        if (!readNumber(args, expected) || expected < 0) return "expect-casts needs a number of casts (expect-casts 0)";
        std::size_t casts = 0;
        for (const auto& [data, running] : SkillManager::totalSkillCoroutines) casts += running.size();
        if (static_cast<double>(casts) == expected) return {};
        return std::to_string(casts) + " casts are registered, not " + Util::Format("{0:0.##}", expected);
    });
    // "expect-skill-running SKILL [none]": a cast of that skill is registered (with none: no cast of it is).
    engine::Script::addCommand("expect-skill-running", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string none;
        if (!(in >> name) || ((in >> none) && none != "none"))
            return "expect-skill-running needs a skill, and none if it must not run (expect-skill-running LightFalls)";
        const auto skill = record::enumFromName<SkillManager::SkillType>(name);
        if (!skill || *skill == SkillManager::SkillType::None || *skill == SkillManager::SkillType::Length) return "no skill '" + name + "'";
        std::size_t running = 0;
        for (const auto& [data, casts] : SkillManager::totalSkillCoroutines)
            for (const auto& [id, cast] : casts)
                if (cast != nullptr && cast->skillType == *skill) ++running;
        const bool wantRunning = none.empty();
        if ((running > 0) == wantRunning) return {};
        return wantRunning ? "no cast of " + name + " is registered" : std::to_string(running) + " casts of " + name + " are registered";
    });
}
