#include <gtest/gtest.h>

#include "engine/core/static_reset.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"

namespace {

TEST(PlatformManager, LeaderboardScoresOnlyForTheLinkedSignedInAccount) {
    engine::StaticReset::resetAll();
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 10.0);
    PlatformManager::isSignedInWithLinkedAccount = true;
    ServerManager::isGuest = true;
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 20.0);
    ServerManager::isGuest = false;
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 1234.9);
    ASSERT_EQ(PlatformManager::reportedScores.size(), 1u);
    EXPECT_EQ(PlatformManager::reportedScores[0].second, 1234);
    engine::StaticReset::resetAll();
}

}  // namespace
