#include "modes/npc_manager.h"

#include "core/i18n_manager.h"
#include "modes/npc_object.h"

std::string NPCManager::getNPCName(NPCType npcType) {
    return I18NManager::Get("NPC_NAME_" + std::to_string(static_cast<int>(npcType) + 1));
}

void NPCManager::refreshNPCList(const std::vector<NPCObject*>& npcList) {
    currentNPCList.assign(npcList.begin(), npcList.end());
}

void NPCManager::npcTouchUpdate(bool& isTouched) { isTouched = false; }
