#include "ui/windows/ui_window_converstation.h"

#include "core/game_scene_manager.h"
#include "core/stand_in_call_log.h"
#include "modes/npc_manager.h"

namespace {

void refreshNPCBubbles() {
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
}

}  // namespace

void UIWindowConverstation::openConversation(NPCManagerTypes::NPCType npcType) {
    StandInCallLog::record("UIWindowConverstation::openConversation", npcType);
    m_targetNPC = npcType;
    conversationIndex = 0;
    open();
    refreshNPCBubbles();
}

void UIWindowConverstation::close(bool force) {
    const bool wasOpen = isOpen.value_or(false);
    StandInWindow::close(force);
    if (wasOpen) refreshNPCBubbles();
}

void UIWindowConverstation::onBackKey() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Login) {
        if (UIWindowConverstation* conversation = instance(); conversation != nullptr && conversation == this) {
            OnClickNext();
            return;
        }
    }
    UIWindow::onBackKey();
}
