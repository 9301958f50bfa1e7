#include <gtest/gtest.h>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/daily_reward_manager.h"

namespace {

TEST(DailyRewardManager, PlayTimeRewardNeedsTwoHours) {
    engine::StaticReset::resetAll();
    DataManager::currentGameData->dailyRewardTimer = 7199.0;
    EXPECT_FALSE(DailyRewardManager::isCanGetReward());
    DataManager::currentGameData->dailyRewardTimer = 7200.0;
    EXPECT_TRUE(DailyRewardManager::isCanGetReward());
    engine::StaticReset::resetAll();
}

}  // namespace
