#include "ui/windows/ui_window_converstation.h"

#include "core/game_scene_manager.h"
#include "modes/npc_manager.h"

void UIWindowConverstation::close(bool force) {
    const bool wasOpen = isOpen.value_or(false);
    StandInWindow::close(force);
    if (!wasOpen) return;
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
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
