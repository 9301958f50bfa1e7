#pragma once

#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "engine/core/object.h"
#include "modes/npc_manager_types.h"

class NPCObject;

// The town NPCs of the current field.
class NPCManager : public ManagerSingleton<NPCManager> {
    VELOR_CLASS(NPCManager)
public:
    using NPCType = NPCManagerTypes::NPCType;

    // The NPC's display name: the text of "NPC_NAME_" + (type + 1).
    static std::string getNPCName(NPCType npcType);

    // The NPCs of the current field.
    std::vector<engine::Ref<NPCObject>> currentNPCList;

    // Makes the list the current NPCs and sets each up. Stand-in: only keeps the list yet (the set-up
    // comes with the NPCs).
    virtual void refreshNPCList(const std::vector<NPCObject*>& npcList);
    // Refreshes the quest bubble of every NPC of the current field. Stand-in: does nothing yet (comes
    // with the NPCs).
    virtual void refreshNPCBubble() {}
    // The town NPCs' tap test of this frame: isTouched is set when an NPC took the tap. Stand-in:
    // no NPC takes a tap yet, so isTouched is cleared (comes with the NPCs).
    virtual void npcTouchUpdate(bool& isTouched);
};
