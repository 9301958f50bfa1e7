// The main quest chain of the current character: "accept-quest" (the conversation's accept button),
// "report-quest" (the quest window's complete button), "expect-quest INDEX offered|accepted|complete"
// (the current quest's index and state; a check for wait-until) and "expect-quest-text TEXT" (the
// current quest's description in the current language); "expect-experience AMOUNT" (the current
// character's experience towards its next level, within 0.005: what the quests' experience rows pay).
#include <cmath>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "modes/quest_manager.h"
#include "ui/items/ui_window_quest.h"

namespace {

// The state a script names: complete wins over accepted (an early MoveToField is complete unaccepted).
std::string questState(const DataManager::QuestData& quest) {
    if (quest.isComplete) return "complete";
    return quest.isAccepted ? "accepted" : "offered";
}

}  // namespace

void ScriptVerbs::addQuestCommands() {
    engine::Script::addCommand("accept-quest", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        QuestManager::acceptQuest(*record);
        return {};
    });
    engine::Script::addCommand("report-quest", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        if (UIWindowQuest* window = UIWindowQuest::instance()) {
            window->openQuestUI(NPCManagerTypes::NPCType::None, false);
            window->onClickComplete();
        } else {
            QuestManager::questComplete(*record);
        }
        return {};
    });
    engine::Script::addCommand("expect-quest", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int index = 0;
        std::string state;
        if (!(in >> index >> state) || (state != "offered" && state != "accepted" && state != "complete"))
            return "expect-quest needs an index and offered, accepted or complete (expect-quest 2 accepted)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const auto quest = QuestManager::getCurrentQuestData(*record);
        const std::string found = questState(*quest);
        if (quest->currentQuestIndex == index && found == state) return {};
        return "quest " + std::to_string(quest->currentQuestIndex) + " is " + found + " (value " + Util::Format("{0:0.##}", quest->value) +
               "), not quest " + std::to_string(index) + " " + state;
    });
    engine::Script::addCommand("expect-quest-text", [](const std::string& text) -> std::string {
        if (CharacterManager::currentCharacterRecord() == nullptr) return "no character plays";
        const std::string found = QuestManager::getCurrentQuestDescription();
        return found == text ? std::string() : "the quest reads '" + found + "', not '" + text + "'";
    });
    engine::Script::addCommand("expect-experience", [](const std::string& args) -> std::string {
        double expected = 0.0;
        if (!(std::istringstream(args) >> expected)) return "expect-experience needs an amount (expect-experience 77.5)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        if (std::abs(record->exp - expected) < 0.005) return {};
        return "the character holds " + Util::Format("{0:0.##}", record->exp) + " experience at level " + std::to_string(record->characterLevel) +
               ", not " + Util::Format("{0:0.##}", expected);
    });
}
