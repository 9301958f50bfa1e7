#pragma once

#include "modes/npc_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The NPC conversation window.
class UIWindowConverstation : public StandInWindow<UIWindowConverstation> {
    VELOR_CLASS(UIWindowConverstation)
public:
    // DiasiusCrystal is an object, not a person: the window shows this picture of it in place of
    // an animated skeleton.
    static constexpr const char* kDiasiusCrystalPictureName = "FieldNPC_DiasiusCrystal";

    // The NPC spoken to, None for a conversation without one.
    NPCManagerTypes::NPCType m_targetNPC = NPCManagerTypes::NPCType::None;
    // The line shown.
    int conversationIndex = 0;

    // Opens the conversation with the NPC (None for none) on its first line and refreshes every
    // NPC's quest mark. Stand-in: keeps the NPC, records the call and opens without lines (comes
    // with the conversation window).
    virtual void openConversation(NPCManagerTypes::NPCType npcType);
    // Completes the typing line, shows the next one, or closes the window outside a quest.
    virtual void OnClickNext() { close(false); }
    // Closing an open conversation refreshes every NPC's quest mark.
    void close(bool force) override;
    // Outside the login screen the back key of the conversation window is a click on next.
    void onBackKey() override;
};
