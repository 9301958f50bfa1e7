#include "ui/windows/ui_window_converstation.h"

#include "core/game_scene_manager.h"

void UIWindowConverstation::onBackKey() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Login) {
        if (UIWindowConverstation* conversation = instance(); conversation != nullptr && conversation == this) {
            OnClickNext();
            return;
        }
    }
    UIWindow::onBackKey();
}
