#include "modes/npc_manager.h"

#include "modes/npc_object.h"

void NPCManager::refreshNPCList(const std::vector<NPCObject*>& npcList) {
    currentNPCList.assign(npcList.begin(), npcList.end());
}

void NPCManager::npcTouchUpdate(bool& isTouched) { isTouched = false; }
