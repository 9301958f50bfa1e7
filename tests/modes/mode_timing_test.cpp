/*
 * Checks the step rules of the tutorial, boss raid and dungeon modes. Their state sits in static
 * members of the managers, so each test writes a starting state straight into them, calls the step
 * functions in sequence and reads the members back. The tutorial test also lets time pass by
 * running frames, while the raid and dungeon changes are expected as soon as the call returns.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/tutorial_manager.h"
#include "support/headless_fixture.h"
#include "world/world_manager.h"

namespace {

using Tutorial = TutorialManager::TutorialType;

class ModeTimingTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("Managers").addComponent<GameManager>();
    }
};

TEST_F(ModeTimingTest, ANextStepFromAnotherActionWaitsOneSecond) {
    TutorialManager::doNextAction(true);  // no tutorial: nothing
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, -1);
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "TUTORIAL_DUNGEON_1", false);
    TutorialManager::currentTutorialType = Tutorial::Dungeon;
    // The index starts at -1, so the first step brings it to 0, the one step registered above.
    TutorialManager::doNextAction(false);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 0);
    // Past the last step: the index moves at once, the end comes with the step a second later.
    TutorialManager::doNextAction(true);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 1);
    // At 60 frames a second, 55 frames are about 0.92 s and the 10 after them make about 1.08 s,
    // so the two checks stand on either side of the one-second wait.
    frames(55);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon));
    frames(10);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    EXPECT_TRUE(TutorialManager::isCompletedTutorial(Tutorial::Dungeon));
}

TEST_F(ModeTimingTest, RaidDeathsUseUpTheRevivalsAndThenFailTheRaidOnce) {
    BossRaidManager::dieEvent();  // no raid: nothing
    EXPECT_EQ(BossRaidManager::remainDeathCount, 0);
    BossRaidManager::isPlayingBossRaid = true;
    BossRaidManager::remainDeathCount = 2;
    BossRaidManager::dieEvent();
    EXPECT_EQ(BossRaidManager::remainDeathCount, 1);
    EXPECT_TRUE(BossRaidManager::isPlayingBossRaid);
    BossRaidManager::dieEvent();
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid);
    // The second death took the count to 0 and ended the raid. This third call finds no raid, as
    // the very first one did, and must leave the count at 0 instead of taking it to -1.
    BossRaidManager::dieEvent();
    EXPECT_EQ(BossRaidManager::remainDeathCount, 0);
}

TEST_F(ModeTimingTest, DungeonStagesMoveForwardAndTheLastOneClears) {
    DungeonManager::isPlayingDungeon = true;
    DungeonManager::currentWorldType = WorldManager::WorldType::Demos;
    DungeonManager::currentDungeonStage = 1;
    // Field travel (firstCall false) moves the stage on as the first call does.
    DungeonManager::nextDungeonStage(false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 2);
    EXPECT_FALSE(DungeonManager::isCurrentBossStage());
    DungeonManager::nextDungeonStage(true);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 3);
    EXPECT_TRUE(DungeonManager::isCurrentBossStage());
    EXPECT_TRUE(DungeonManager::isPlayingDungeon);
    // The boss's death: past the last stage the dungeon is cleared.
    DungeonManager::nextDungeonStage(false);
    // The stage number does run one past the boss's stage, from 3 to 4. The clear shows in
    // isPlayingDungeon.
    EXPECT_EQ(DungeonManager::currentDungeonStage, 4);
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);

    DungeonManager::currentDungeonStage = 3;
    // With false as its first argument the move goes back one stage: 3 to 2, then 2 to 1, and the
    // third call stays at 1, the lowest stage.
    DungeonManager::moveToField(false, false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 2);
    DungeonManager::moveToField(false, false);
    DungeonManager::moveToField(false, false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 1);
    // A single monster still counted holds the next stage back; the count has to reach 0.
    DungeonManager::currentMonsterCount = 1;
    EXPECT_FALSE(DungeonManager::isCanGoNextStage());
    DungeonManager::currentMonsterCount = 0;
    EXPECT_TRUE(DungeonManager::isCanGoNextStage());
}

}  // namespace
