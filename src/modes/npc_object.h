#pragma once

#include "engine/scene/behaviour.h"

// A town NPC placed in field templates. Its unit behaviour comes with the modes subsystem.
class NPCObject : public engine::Behaviour {
    VELOR_CLASS(NPCObject)
public:
    // Gives the name label and the quest bubble back to their pools.
    virtual void deInitNPC() {}
};
