#include "ui/hud/ui_window_ingame.h"

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// The HUD and its new-field banner hide while a full-screen window is open.
const bool fullScreenHook = [] {
    UIWindow::onFullScreenChanged().add([](bool opened) {
        UIWindowIngame* hud = UIWindowIngame::instance();
        if (hud == nullptr) return;
        if (opened) {
            Util::SetActiveSelf(hud->newFieldEntryEffectObject.get(), false);
            hud->close(true);
        } else {
            hud->refreshUI();
        }
    });
    return true;
}();

}  // namespace

void UIWindowIngame::refreshSkillButton(int deckIndex, int /*slideDirection*/, bool /*isFirstInit*/) {
    if (const auto record = CharacterManager::currentCharacterRecord()) record->currentSelectedSkillDexIndex = deckIndex;
}

void UIWindowIngame::onBackKey() {
    (void)fullScreenHook;
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Login) {
        if (isOpenedMenuTab)
            closeMenu(false);
        else
            exitEvent();
        return;
    }
    UIWindow::onBackKey();
}

void UIWindowIngame::exitEvent() {
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Field:
            UIWindowDialog::openDialog("DIALOG_RETURN_BACK_SELECT_CHARACTER", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { GameManager::exitToSelectCharacter(); }, true);
            break;
        case GameManager::GameModeType::Dungeon:
            UIWindowDialog::openDialog("DIALOG_EXIT_DUNGEON", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { DungeonManager::dungeonClear(false); }, true);
            break;
        case GameManager::GameModeType::ChalangeTop:
            UIWindowDialog::openDialog("DIALOG_EXIT_CHALANGE_TOP", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { ChalangeTopManager::chalangeTopClear(false); }, true);
            break;
        case GameManager::GameModeType::BossRaid:
            UIWindowDialog::openDialog("DIALOG_EXIT_BOSS_RAID", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       [] { BossRaidManager::clearBossRaid(false); }, true);
            break;
        default: break;
    }
}
