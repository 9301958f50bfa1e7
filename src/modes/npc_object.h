#pragma once

#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "modes/npc_manager_types.h"
#include "units/unit_object.h"

class QuestBubbleObject;
namespace engine {
class SpriteRenderer;
}

// A town NPC placed in a field template: it stands where it is placed with its skeleton, its gold
// name label and, when the current quest concerns it, a quest mark over its head.
class NPCObject : public UnitObject {
    VELOR_CLASS(NPCObject)
public:
    // How far above the NPC's feet its quest mark floats.
    static constexpr float kQuestBubbleHeight = 1.15f;

    // Which NPC this is.
    NPCManagerTypes::NPCType currentNPCType = NPCManagerTypes::NPCType::None;
    // Its quest mark, or null.
    PooledRef<QuestBubbleObject> m_questBubbleObject;
    // The template's picture, shown only for a type without a skeleton.
    engine::Ref<engine::SpriteRenderer> cachedPicture;

    // An NPC stays where its field template puts it: it never joins the ground snapping.
    void onActivate() override {}

    // Shows the NPC of a field that has just loaded: an NPC away at this point of the quest chain
    // is deactivated; a present one gets its type's skeleton idling with its initial facing and
    // its name label. Labels and marks left from before go back to their pools first.
    void initNPC();
    // Shows, changes or removes the quest mark for the current character's current quest.
    void refreshQuestBubble();
    // Opens the conversation window with this NPC.
    void tryConversation();
    // Gives the name label and the quest mark back to their pools.
    virtual void deInitNPC();

private:
    void removeQuestBubble();
    void removeNameText();
};
