/*
 * Supplies the HUD's static tower helpers: the panel's texts, built from ChalangeTopManager's
 * current counters, and the check that decides whether the entry window may open.
 */
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "modes/chalange_top_manager.h"
#include "online/server_manager.h"
#include "ui/hud/ui_window_ingame.h"

UIWindowIngame::ChalangeTopPanelTexts UIWindowIngame::chalangeTopPanelTexts() {
    using Tower = ChalangeTopManager;
    // The values fill the struct by position: wave, title, description. All three are strings, so
    // a changed order would still compile.
    return {
        Util::Format("{0}  /  {1}   <size=17>Waves</size>", Tower::currentWave, Tower::totalWave),
        Util::Format(I18NManager::Get("CHALANGE_TOP"), Util::Format("{0:N0}", Tower::currentPlayingFloor)),
        Util::Format(I18NManager::Get("CHANAGE_TOP_INGAME_DESCRIPTION"), Tower::currentRemainMonsterCount, Tower::totalMonsterCount),
    };
}

bool UIWindowIngame::isCanOpenChalangeTopEntry(std::string& refusal) {
    using Mode = GameManager::GameModeType;
    // Cleared first, so a false result with an empty refusal means there is no message to show.
    refusal.clear();
    if (GameManager::currentGameMode != Mode::Field) return false;
    const auto& information = ServerManager::currentServerData.gameInformation;
    // Missing server information counts as a closed tower.
    if (!information || !information->isChalangeTop()) {
        refusal = I18NManager::Get("CHALANGE_TOP_CLOSED");
        return false;
    }
    if (!GameManager::isCanEntryMode(Mode::ChalangeTop)) {
        refusal = Util::Format(I18NManager::Get("CHALANGE_TOP_REQUIRED_LEVEL"), GameManager::getGameModeAvailableLevel(Mode::ChalangeTop));
        return false;
    }
    return true;
}
