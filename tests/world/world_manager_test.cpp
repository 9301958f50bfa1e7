/*
 * Checks the music names of two worlds through a static lookup, so no scene is set up.
 */
#include <gtest/gtest.h>

#include "world/world_manager.h"

namespace {

TEST(WorldManager, WorldMusicNames) {
    EXPECT_EQ(WorldManager::getWorldBGMName(WorldManager::WorldType::Rirozu), "bgm_rirozu");
    EXPECT_EQ(WorldManager::getWorldBGMName(WorldManager::WorldType::BossRaid), "bgm_chalangetop");
}

}  // namespace
