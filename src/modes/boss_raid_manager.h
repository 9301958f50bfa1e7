#pragma once

#include "core/singleton.h"

// The boss raid and its rankings.
class BossRaidManager : public Singleton<BossRaidManager> {
    VELOR_CLASS(BossRaidManager)
public:
    // The raid fight runs.
    static inline bool isPlayingBossRaid = false;
    // Revivals left in the raid.
    static inline int remainDeathCount = 0;

    // Ends the running raid once; isClear false skips the clear bookkeeping and shows a failure.
    static void clearBossRaid(bool isClear);

    // Refreshes the ranking data when the in-game scene shows and a saved rank of 50 or better exists.
    virtual void updateForRefreshRanking(bool /*forceCheck*/) {}
    // The raid's end steps and result window.
    virtual void bossRaidEnd(bool /*isClear*/) {}
};
