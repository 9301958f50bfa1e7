#pragma once

#include "core/singleton.h"

// The boss raid and its rankings.
class BossRaidManager : public Singleton<BossRaidManager> {
    VELOR_CLASS(BossRaidManager)
public:
    // Refreshes the ranking data when the in-game scene shows and a saved rank of 50 or better exists.
    virtual void updateForRefreshRanking(bool /*forceCheck*/) {}
};
