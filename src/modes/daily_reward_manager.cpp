#include "modes/daily_reward_manager.h"

#include "data/save_records.h"

bool DailyRewardManager::isCanGetReward() {
    const auto& data = DataManager::currentGameData;
    return data != nullptr && data->dailyRewardTimer >= rewardPlayTime;
}
