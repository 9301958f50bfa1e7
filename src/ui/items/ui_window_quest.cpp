/*
 * Completes the quest, closes the card and only then reopens the conversation, if one is due.
 */
#include "ui/items/ui_window_quest.h"

#include "characters/character_manager.h"
#include "modes/quest_manager.h"
#include "ui/windows/ui_window_converstation.h"

void UIWindowQuest::onClickComplete() {
    const bool reopen = m_isFromConversation;
    // Cleared at once, so a later completion doesn't act on a leftover flag; reopen keeps the old
    // value.
    m_isFromConversation = false;
    if (const auto record = CharacterManager::currentCharacterRecord()) QuestManager::questComplete(*record);
    close(false);
    if (UIWindowConverstation* conversation = UIWindowConverstation::instance(); reopen && conversation != nullptr)
        conversation->openConversation(m_targetNPC);
}
