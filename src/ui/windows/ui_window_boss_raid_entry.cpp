/*
 * Starts a boss raid and loads the ranking of the boss shown. The load calls recordRanking, then
 * refreshBossRaidRanking from its callback, and finally copies the result out of ServerManager's
 * data into the window's fields.
 */
#include "ui/windows/ui_window_boss_raid_entry.h"

#include "characters/ai_manager.h"
#include "core/util/util_format.h"
#include "modes/boss_raid_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

void UIWindowBossRaidEntry::OnClickStart(MonsterManagerTypes::MonsterType bossType) {
    if (BossRaidManager::isPlayingBossRaid || BossRaidManager::isLockedBoss(bossType)) return;
    // Captures the boss by value, since the dialog may run this after OnClickStart has returned.
    const auto start = [bossType] {
        AIManager::OnChangeField([bossType] { BossRaidManager::bossRaidStart(bossType); }, true);
    };
    if (BossRaidManager::bossRaidPartyList.empty()) {
        UIWindowDialog::openDialog("BOSS_RAID_START_ALONE", UIWindowDialog::DialogType::DelegateOKAndCancelUI, start, true);
        return;
    }
    start();
}

void UIWindowBossRaidEntry::reloadRanking() {
    // A boss already chosen is kept; only None falls back to the current target.
    if (shownBossType == MonsterManagerTypes::MonsterType::None) shownBossType = BossRaidManager::getCurrentTargetBossType();
    shownRankingList.clear();
    isRankingListShown = false;
    myRankingText = "--";
    // An offline game has no rankings (every request would stop it at "ID_IS_EMPTY_ERROR").
    if (ServerManager::userID.empty()) return;
    if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
    const MonsterManagerTypes::MonsterType boss = shownBossType;
    engine::Ref<UIWindowBossRaidEntry> self(this);
    BossRaidManager::recordRanking(boss, BossRaidManager::getDifficulty(boss), [self, boss] {
        BossRaidManager::refreshBossRaidRanking(boss, [self, boss] {
            // The overlay goes first, so it is also closed when the answer is dropped below.
            if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->close(true);
            UIWindowBossRaidEntry* window = self.get();
            // Drops a late answer: the window is gone or shows another boss by now, whose ranking
            // must not be overwritten.
            if (window == nullptr || window->shownBossType != boss) return;
            const auto& server = ServerManager::currentServerData;
            const auto list = server.bossRaidTotalRankingData.find(boss);
            if (list != server.bossRaidTotalRankingData.end()) window->shownRankingList = list->second;
            window->isRankingListShown = true;
            const auto own = server.myBossRaidRankingData.find(boss);
            // A missing entry counts as rank 0, and a rank below 1 reads "--".
            const int rank = own == server.myBossRaidRankingData.end() ? 0 : own->second.ranking;
            window->myRankingText = rank < 1 ? std::string("--") : Util::Format("{0:N0}", rank);
        }, false);
    });
}
