#pragma once

#include <vector>

#include "core/singleton.h"
#include "items/item_manager_types.h"

// The play-time reward track: one reward for every two hours the game runs, paused or not, taken
// in the order of the fifteen slots and sent to the mailbox.
class DailyRewardManager : public Singleton<DailyRewardManager> {
    VELOR_CLASS(DailyRewardManager)
public:
    // The play time a reward needs, in seconds.
    static constexpr double rewardIntervalTime = 7200.0;

    // The track, filled by the first manager of the run.
    static inline std::vector<ItemManagerTypes::ItemData> dailyRewardItemList;

    void onCreate() override;
    // Counts the engine's frame time toward the current slot until the reward is ready, and
    // refreshes the HUD's reward mark.
    void onFrame() override;

    // True when the account's play-time counter has reached rewardIntervalTime.
    static bool isCanGetReward();
    // Claims the ready slot index: its reward as a local post, the next slot, a forced save.
    // Nothing for another slot or before the time is reached.
    static void receiveEvent(int index);
};
