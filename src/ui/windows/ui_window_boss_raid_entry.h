#pragma once

#include "core/stand_in_call_log.h"
#include "monsters/monster_manager_types.h"
#include "ui/hud/stand_in_window.h"
#include "modes/tutorial_manager.h"

// The boss raid entry window: the raid bosses, the raid party and the rankings.
class UIWindowBossRaidEntry : public StandInWindow<UIWindowBossRaidEntry> {
    VELOR_CLASS(UIWindowBossRaidEntry)
public:
    // Opens the window on the current character's target boss (its tutorial at the first
    // opening). Stand-in: records the call and opens
    // empty (comes with the boss raid entry window).
    virtual void openBossRaidUI() {
        StandInCallLog::record("UIWindowBossRaidEntry::openBossRaidUI");
        TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::BossRaid);
        open();
    }
    // Redraws the boss shown; isRefreshRanking records and reloads the rankings. Stand-in: records
    // the call (comes with the boss raid entry window).
    virtual void refreshUI(bool isRefreshRanking, bool isFirstInit) {
        StandInCallLog::record("UIWindowBossRaidEntry::refreshUI", isRefreshRanking, isFirstInit);
    }
    // The start button for the boss shown: refused while a raid plays or the boss is locked; an
    // empty party asks "BOSS_RAID_START_ALONE" first; then the field party is broken up and the
    // raid starts.
    void OnClickStart(MonsterManagerTypes::MonsterType bossType);
};
