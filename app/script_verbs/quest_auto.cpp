// Quest auto-play and the conversation window: "quest-auto on|off" (the quest auto-play switch; a
// field run holds quest auto-play off until this verb),
// "expect-quest-auto on|off" (whether quest auto-play drives the character now), "expect-walking-to
// NPC|none" (the NPC quest auto-play walks to), "expect-conversation-line TEXT" (the open
// conversation's current line) and "conversation next|accept|reward|close" (the window's button;
// refused when the window shows another: accept also closes the quest card it opens, reward also
// presses the card's complete button).
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "engine/app/script.h"
#include "modes/quest_manager.h"
#include "ui/items/ui_window_quest.h"
#include "ui/windows/ui_window_converstation.h"

namespace {

using ConversationButton = UIWindowConverstation::ButtonType;

// These are the same words the "conversation" verb accepts, so a refusal names the shown button
// just as a script would have to write it. A button added to the enum needs a case here and a
// branch in that verb.
const char* buttonName(ConversationButton button) {
    switch (button) {
    case ConversationButton::Next: return "next";
    case ConversationButton::Accept: return "accept";
    case ConversationButton::Reward: return "reward";
    case ConversationButton::Close: return "close";
    }
    return "?";
}

// A missing window, a closed one and one whose open state was never set all give null, so callers
// need a single check before they use the window.
UIWindowConverstation* openConversation() {
    UIWindowConverstation* window = UIWindowConverstation::instance();
    return window != nullptr && window->isOpen.value_or(false) ? window : nullptr;
}

}  // namespace

void ScriptVerbs::addQuestAutoCommands() {
    engine::Script::addCommand("quest-auto", [](const std::string& value) -> std::string {
        if (value != "on" && value != "off") return "quest-auto needs on or off";
        if (CharacterManager::currentCharacterRecord() == nullptr) return "no character plays";
        // The hold is lifted by "off" as well as by "on", so after either word only the switch set
        // on the next line is left of this verb's doing.
        QuestManager::isQuestAutoPlayHeld = false;
        QuestManager::setQuestAutoPlay(value == "on");
        return {};
    });
    engine::Script::addCommand("expect-quest-auto", [](const std::string& value) -> std::string {
        if (value != "on" && value != "off") return "expect-quest-auto needs on or off";
        const std::string found = QuestManager::isQuestAutoPlay() ? "on" : "off";
        return found == value ? std::string() : "quest auto-play is " + found + ", not " + value;
    });
    engine::Script::addCommand("expect-walking-to", [](const std::string& name) -> std::string {
        if (name.empty()) return "expect-walking-to needs an NPC or none (expect-walking-to Juno)";
        // Both conditions are needed: an NPC kind left over from an earlier walk must not count
        // while no walk is under way, and a walk without a target reads as "none".
        const bool walking = QuestManager::m_isConversationAutoPlaying && QuestManager::m_targetAutoPlayngNPCType != NPCManagerTypes::NPCType::None;
        const std::string found = walking ? std::string(record::enumName(QuestManager::m_targetAutoPlayngNPCType)) : "none";
        return found == name ? std::string() : "quest auto-play walks to " + found + ", not " + name;
    });
    engine::Script::addCommand("expect-conversation-line", [](const std::string& text) -> std::string {
        const UIWindowConverstation* window = openConversation();
        if (window == nullptr) return "no conversation is open";
        const std::string found = window->currentLine();
        // The line is compared whole and exactly, so a part of it or a difference in case or
        // punctuation fails.
        return found == text ? std::string() : "the conversation says '" + found + "', not '" + text + "'";
    });
    engine::Script::addCommand("conversation", [](const std::string& name) -> std::string {
        // Next is the starting value, so the chain below only has to tell the word "next" apart
        // from unknown words.
        ConversationButton wanted = ConversationButton::Next;
        if (name == "accept") wanted = ConversationButton::Accept;
        else if (name == "reward") wanted = ConversationButton::Reward;
        else if (name == "close") wanted = ConversationButton::Close;
        else if (name != "next") return "conversation needs next, accept, reward or close";
        UIWindowConverstation* window = openConversation();
        if (window == nullptr) return "no conversation is open";
        // The shown button is checked before anything is pressed, so a script that is out of step
        // with the conversation stops here with the quest and the window unchanged.
        if (const ConversationButton shown = window->currentButton(); shown != wanted)
            return std::string("the conversation shows ") + buttonName(shown) + ", not " + name;
        switch (wanted) {
        case ConversationButton::Next: window->OnClickNext(); break;
        case ConversationButton::Accept:
            window->OnClickAccept();
            // The card is looked up only after the click, since the click is what opens it. When
            // no card is open, the verb has nothing more to press and still succeeds.
            if (UIWindowQuest* card = UIWindowQuest::instance(); card != nullptr && card->isOpen.value_or(false)) card->onClickAcceptQuest();
            break;
        case ConversationButton::Reward:
            window->OnClickReward();
            // The same order as for accept: the reward click comes first, then the complete button
            // of the card, if one is open by then.
            if (UIWindowQuest* card = UIWindowQuest::instance(); card != nullptr && card->isOpen.value_or(false)) card->onClickComplete();
            break;
        case ConversationButton::Close: window->close(false); break;
        }
        return {};
    });
}
