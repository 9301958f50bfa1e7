#pragma once

#include "core/singleton.h"

// The play-time reward track.
class DailyRewardManager : public Singleton<DailyRewardManager> {
    VELOR_CLASS(DailyRewardManager)
public:
    // The play-time a reward needs.
    static constexpr double rewardPlayTime = 7200.0;

    // True when the account's play-time counter has reached rewardPlayTime.
    static bool isCanGetReward();
};
