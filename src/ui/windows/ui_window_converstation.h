#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "modes/npc_manager_types.h"
#include "modes/quest_manager.h"
#include "ui/hud/stand_in_window.h"
#include "units/moving_object.h"

// The NPC conversation window: the lines of the current quest (or the NPC's idle line), one at a
// time, and the button after the last one. Stand-in: shows the current line as plain text and turns
// its speaker towards the player (the portraits, the typing, the camera and the story beats of
// placement, shake and fade come with the window).
class UIWindowConverstation : public StandInWindow<UIWindowConverstation> {
    VELOR_CLASS(UIWindowConverstation)
public:
    // DiasiusCrystal is an object, not a person: the window shows this picture of it in place of
    // an animated skeleton.
    static constexpr const char* kDiasiusCrystalPictureName = "FieldNPC_DiasiusCrystal";
    // Quest 36's conversation travels to kStoryTripWorld when it leaves line kStoryTripLine.
    static constexpr int kStoryTripLine = 1;
    static constexpr FieldManagerTypes::FieldType kStoryTripWorld = FieldManagerTypes::FieldType::World_2;

    // The button the window shows with the current line.
    enum class ButtonType { Next, Accept, Reward, Close };

    // The NPC spoken to, None for a conversation without one (quest auto-play's direct report).
    NPCManagerTypes::NPCType m_targetNPC = NPCManagerTypes::NPCType::None;
    // The lines of this conversation and the one shown.
    std::vector<QuestManager::ConversationScriptData> m_totalConversationList;
    int conversationIndex = 0;
    // The conversation is about the current quest.
    bool m_isQuest = false;
    // Next waits for a story trip to arrive.
    bool m_isBlockNext = false;
    // The label that shows the current line.
    engine::Ref<engine::ui::Text> conversationText;
    // The facing of every NPC turned towards the player during this conversation, given back at close.
    std::map<NPCManagerTypes::NPCType, MovingObject::Direction> m_npcOriginDirectionData;

    // Opens the conversation with the NPC (None for none) on its first line, with the lines the
    // current quest's state gives, and refreshes every NPC's quest mark.
    virtual void openConversation(NPCManagerTypes::NPCType npcType);
    // The current line's text, empty without one.
    std::string currentLine() const;
    // The button after the current line, read from the quest record as it is now.
    ButtonType currentButton() const;
    // Shows the next line; on the last line nothing; outside a quest it closes the window.
    virtual void OnClickNext();
    // Opens the quest card for the NPC, takes the quest, closes and redraws the quest panel.
    void OnClickAccept();
    // Opens the quest card for the NPC, whose complete button reopens this conversation, and closes.
    void OnClickReward();
    // Closing an open conversation refreshes every NPC's quest mark.
    void close(bool force) override;
    // Outside the login screen the back key of the conversation window is a click on next.
    void onBackKey() override;

private:
    void refreshConversation();
    void stepToNextLine();
};
