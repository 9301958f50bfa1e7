#pragma once

#include "modes/npc_manager_types.h"
#include "units/unit_object.h"

// A town NPC placed in field templates. Stand-in: it stands where it is placed and does nothing
// (its unit behaviour comes with the NPCs).
class NPCObject : public UnitObject {
    VELOR_CLASS(NPCObject)
public:
    // Which NPC this is.
    NPCManagerTypes::NPCType currentNPCType = NPCManagerTypes::NPCType::None;

    // An NPC stays where its field template puts it: it never joins the ground snapping.
    void onActivate() override {}

    // Gives the name label and the quest bubble back to their pools. Stand-in: does nothing yet
    // (comes with the NPCs' labels and quest bubbles).
    virtual void deInitNPC() {}
};
