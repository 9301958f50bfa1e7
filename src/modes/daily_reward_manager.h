#pragma once

#include "core/singleton.h"

// The play-time reward track.
class DailyRewardManager : public Singleton<DailyRewardManager> {
    VELOR_CLASS(DailyRewardManager)
public:
    // True when the account's play-time counter has reached 7200; the counter comes with the save
    // records, so there is nothing to collect yet.
    static bool isCanGetReward() { return false; }
};
