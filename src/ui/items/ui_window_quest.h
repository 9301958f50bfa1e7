#pragma once

#include "core/stand_in_call_log.h"
#include "modes/npc_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The card of the current main quest, opened from a conversation or the HUD.
class UIWindowQuest : public StandInWindow<UIWindowQuest> {
    VELOR_CLASS(UIWindowQuest)
public:
    // The NPC whose conversation opened the card, None from the HUD.
    NPCManagerTypes::NPCType m_targetNPC = NPCManagerTypes::NPCType::None;
    // The card only shows the rewards.
    bool m_justRewardViwe = false;
    // The conversation's reward button opened the card: completing reopens that conversation.
    bool m_isFromConversation = false;

    // Opens the card for the NPC. Stand-in: keeps both, records the call and opens without the
    // quest (comes with the quest window).
    virtual void openQuestUI(NPCManagerTypes::NPCType targetNPC, bool justRewardViwe) {
        StandInCallLog::record("UIWindowQuest::openQuestUI", targetNPC, justRewardViwe);
        m_targetNPC = targetNPC;
        m_justRewardViwe = justRewardViwe;
        m_isFromConversation = false;
        open();
    }
    // The complete button: reports the current character's quest (QuestManager::questComplete),
    // closes the card and, when the conversation's reward button opened it, opens the conversation
    // with the same NPC again (the next quest's offer).
    void onClickComplete();
    // The accept button of a card opened by the conversation's accept: closes the card.
    void onClickAcceptQuest() { close(false); }
};
