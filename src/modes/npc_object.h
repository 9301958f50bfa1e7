#pragma once

#include "engine/scene/behaviour.h"
#include "modes/npc_manager.h"

// A town NPC placed in field templates. Its unit behaviour comes with the modes subsystem.
class NPCObject : public engine::Behaviour {
    VELOR_CLASS(NPCObject)
public:
    // Which NPC this is.
    NPCManager::NPCType currentNPCType = NPCManager::NPCType::None;

    // Gives the name label and the quest bubble back to their pools.
    virtual void deInitNPC() {}
};
