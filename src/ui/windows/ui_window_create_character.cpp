/*
 * Sends the back key to OnClickBack on the login screen and to the base window elsewhere.
 */
#include "ui/windows/ui_window_create_character.h"

#include "core/game_scene_manager.h"

void UIWindowCreateCharacter::onBackKey() {
    if (GameSceneManager::currentSceneType == GameSceneManager::SceneType::Login) {
        OnClickBack();
        return;
    }
    UIWindow::onBackKey();
}
