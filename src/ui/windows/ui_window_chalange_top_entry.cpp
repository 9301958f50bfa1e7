/*
 * Prepares the tower data before the window shows and starts a run from its button. The start goes
 * through AIManager::OnChangeField, and the run begins in the callback handed to it.
 */
#include "ui/windows/ui_window_chalange_top_entry.h"

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/tutorial_manager.h"

void UIWindowChalangeTopEntry::openChalangeTopEntryUI() {
    TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::ChalangeTop);
    ChalangeTopManager::refreshChalangeTopReward();
    // Without a current character the floor records are skipped and the window still opens.
    if (const auto record = CharacterManager::currentCharacterRecord()) ChalangeTopManager::refreshChalangeTopData(*record);
    open();
}

void UIWindowChalangeTopEntry::onClickStart() {
    if (ChalangeTopManager::isPlayingChalangeTop || GameManager::currentGameMode == GameManager::GameModeType::ChalangeTop) return;
    // The callback captures nothing: it looks up the character and the tower when it runs, and
    // starts no run if either is gone by then.
    AIManager::OnChangeField(
        [] {
            const auto record = CharacterManager::currentCharacterRecord();
            ChalangeTopManager* tower = ChalangeTopManager::instance();
            if (record == nullptr || tower == nullptr) return;
            tower->chalangeTopStart(ChalangeTopManager::getTargetChalangeTopFloor(*record));
        },
        false);
}
