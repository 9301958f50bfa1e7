/*
 * Checks the scene on a back press; exitGame runs before the base handling, which follows in every
 * scene.
 */
#include "ui/windows/ui_window_select_character.h"

#include "core/game_manager.h"
#include "core/game_scene_manager.h"

void UIWindowSelectCharacter::onBackKey() {
    if (GameSceneManager::currentSceneType == GameSceneManager::SceneType::Login) GameManager::exitGame();
    UIWindow::onBackKey();
}
