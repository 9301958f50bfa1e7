// The current character's skills: "give-resource TYPE AMOUNT", "expect-resource TYPE AMOUNT",
// "unlock-skill SKILL", "level-skill SKILL", "place-skill SKILL BUTTON", "reset-skills" (for
// diamonds, answered OK), "expect-skill SKILL LEVEL BUTTON|none" and "expect-skill-deck 1|2".
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Skill = SkillManager::SkillType;
using Resource = GameResourcesManager::GameResourceType;

using script_verbs::memberNamed;

std::optional<Skill> skillNamed(const std::string& name) { return memberNamed<Skill>(name); }

// The first button holding the skill, as text: its number or "none".
std::string buttonOf(const DataManager::CharacterData& record, Skill skill) {
    for (int button = 1; button <= SkillManager::skillButtonMaxIndex; ++button) {
        const auto held = SkillManager::getSkillButtonData(record, button);
        if (held != nullptr && held->currentSkillType == skill) return std::to_string(button);
    }
    return "none";
}

// The newest open question with an OK button.
UIWindowDialog* openQuestion() {
    auto& dialogs = UIWindowDialog::dialogInstances();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        UIWindowDialog* dialog = it->get();
        if (dialog != nullptr && dialog->isOpen.value_or(false) && !dialog->isSimpleDialog) return dialog;
    }
    return nullptr;
}

}  // namespace

void ScriptVerbs::addSkillCommands() {
    // "give-resource TYPE AMOUNT": the current character gains gold, skill points or diamonds.
    engine::Script::addCommand("give-resource", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        double amount = 0.0;
        if (!(in >> name >> amount) || amount < 0) return "give-resource needs a currency and an amount (give-resource Gold 5500)";
        const auto type = memberNamed<Resource>(name);
        if (!type) return "no currency '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        GameResourcesManager::increaseResource(*record, *type, amount, false);
        return {};
    });
    // "expect-resource TYPE AMOUNT": the current character holds exactly that amount.
    engine::Script::addCommand("expect-resource", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        double expected = 0.0;
        if (!(in >> name >> expected)) return "expect-resource needs a currency and an amount (expect-resource SkillPoint 100)";
        const auto type = memberNamed<Resource>(name);
        if (!type) return "no currency '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const double held = GameResourcesManager::getGameResource(*record, *type);
        if (std::abs(held - expected) < 0.005) return {};
        return name + " is " + Util::Format("{0:0.##}", held) + ", not " + Util::Format("{0:0.##}", expected);
    });
    // "unlock-skill SKILL": the current character pays and unlocks the skill; it fails when it stays locked.
    engine::Script::addCommand("unlock-skill", [](const std::string& name) -> std::string {
        const auto skill = skillNamed(name);
        if (!skill) return "no skill '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        SkillManager::unlockSkill(*record, *skill, true);
        const auto data = SkillManager::getSkillData(*record, *skill);
        return data != nullptr && data->isUnlocked ? std::string() : name + " stayed locked";
    });
    // "level-skill SKILL": one level more for skill points; it fails when the level stays.
    engine::Script::addCommand("level-skill", [](const std::string& name) -> std::string {
        const auto skill = skillNamed(name);
        if (!skill) return "no skill '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        const auto data = record != nullptr ? SkillManager::getSkillData(*record, *skill) : nullptr;
        if (data == nullptr) return "no character plays with the skill " + name;
        const int before = data->level;
        SkillManager::levelUpSkill(*record, *skill, true);
        return data->level > before ? std::string() : name + " stayed at level " + std::to_string(before);
    });
    // "place-skill SKILL BUTTON": puts the skill on a button (1 to 8); it fails when refused.
    engine::Script::addCommand("place-skill", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int button = 0;
        if (!(in >> name >> button)) return "place-skill needs a skill and a button (place-skill Earthquake 6)";
        const auto skill = skillNamed(name);
        if (!skill) return "no skill '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        bool placed = false;
        SkillManager::registerSkillButton(*record, button, *skill, true, [&placed](bool done) { placed = done; });
        return placed ? std::string() : name + " was refused on button " + std::to_string(button);
    });
    // "reset-skills": the current character's reset for diamonds, answered OK; it fails unless it is done.
    engine::Script::addCommand("reset-skills", [](const std::string&) -> std::string {
        bool done = false;
        SkillManager::resetSkill([&done](bool ok) { done = ok; }, false);
        if (UIWindowDialog* question = openQuestion()) question->OnClickYes();
        return done ? std::string() : "the skills were not reset";
    });
    // "expect-skill SKILL LEVEL BUTTON": the current character's level of the skill and the button
    // holding it ("none" for none).
    engine::Script::addCommand("expect-skill", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int level = 0;
        std::string button;
        if (!(in >> name >> level >> button)) return "expect-skill needs a skill, a level and a button (expect-skill Earthquake 3 6)";
        const auto skill = skillNamed(name);
        if (!skill) return "no skill '" + name + "'";
        const auto record = CharacterManager::currentCharacterRecord();
        const auto data = record != nullptr ? SkillManager::getSkillData(*record, *skill) : nullptr;
        if (data == nullptr) return "no character plays with the skill " + name;
        const std::string held = buttonOf(*record, *skill);
        if (data->level == level && held == button) return {};
        return name + " is at level " + std::to_string(data->level) + " on button " + held + ", not at level " +
               std::to_string(level) + " on button " + button;
    });
    // "expect-skill-deck N": the current character's deck on show is N (1 or 2).
    engine::Script::addCommand("expect-skill-deck", [](const std::string& args) -> std::string {
        if (args != "1" && args != "2") return "expect-skill-deck needs a deck, 1 or 2 (expect-skill-deck 2)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const int shown = record->currentSelectedSkillDexIndex;
        if (std::to_string(shown) == args) return {};
        return "deck " + std::to_string(shown) + " is on show, not deck " + args;
    });
}
