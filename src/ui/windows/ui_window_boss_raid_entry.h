#pragma once

#include <string>
#include <vector>

#include "core/stand_in_call_log.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager_types.h"
#include "online/server_manager.h"
#include "ui/hud/stand_in_window.h"

// The boss raid entry window: the raid bosses, the raid party and the rankings.
class UIWindowBossRaidEntry : public StandInWindow<UIWindowBossRaidEntry> {
    VELOR_CLASS(UIWindowBossRaidEntry)
public:
    // Opens the window on the current character's target boss (its tutorial at the first
    // opening) and reloads its rankings. Stand-in: records the call and opens without drawing
    // (comes with the boss raid entry window).
    virtual void openBossRaidUI() {
        StandInCallLog::record("UIWindowBossRaidEntry::openBossRaidUI");
        TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::BossRaid);
        open();
        reloadRanking();
    }
    // Redraws the boss shown; isRefreshRanking records and reloads the rankings. Stand-in: records
    // the call and keeps the rankings it would draw (comes with the boss raid entry window).
    virtual void refreshUI(bool isRefreshRanking, bool isFirstInit) {
        StandInCallLog::record("UIWindowBossRaidEntry::refreshUI", isRefreshRanking, isFirstInit);
        if (isRefreshRanking) reloadRanking();
    }
    // The start button for the boss shown: refused while a raid plays or the boss is locked; an
    // empty party asks "BOSS_RAID_START_ALONE" first; then the field party is broken up and the
    // raid starts.
    void OnClickStart(MonsterManagerTypes::MonsterType bossType);

    // The ranking reload of the boss shown (the current character's target boss when none is):
    // the list emptied and hidden, the busy overlay, the record of the current difficulty, then
    // the top list and the own rank; the overlay closes and the list shows when both have answered.
    // Without a started backend connection nothing is asked and the list stays hidden.
    void reloadRanking();
    // The boss whose rankings are shown.
    MonsterManagerTypes::MonsterType shownBossType = MonsterManagerTypes::MonsterType::None;
    // The rows the list shows (names drawn as plain text, never as markup), and whether it shows.
    std::vector<ServerManager::RankingData> shownRankingList;
    bool isRankingListShown = false;
    // The own rank's text: the rank ("N0"), or "--" without one.
    std::string myRankingText = "--";
};
