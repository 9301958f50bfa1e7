/*
 * Drives the state behind tutorials, boss raids, dungeons, medals and buffs. Tests set static
 * fields of the managers or records in DataManager::currentGameData, call an operation and read
 * the same state back. Behaviour that unfolds over time runs on a headless scene holding a
 * GameManager, where frames(n) lets time pass; plain lookups need no scene. The plain tests that
 * write shared state reset it first, so that leftovers of another test cannot decide the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/core/static_reset.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/medal_manager.h"
#include "modes/tutorial_manager.h"
#include "skills/buff_manager.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"

namespace {

using Tutorial = TutorialManager::TutorialType;

TEST(TutorialServices, TheMainTutorialNeedsEveryStepFromZeroToTen) {
    // completeUpTo is the highest step entered in the map, with -1 for none. missing is the step
    // entered as not done, again with -1 for none.
    struct Case {
        std::string name;
        int completeUpTo;
        int missing;
        bool completed;
    };
    // Step 10 is the last one that counts. Reaching 9 is not enough, and reaching 12 with step 0
    // or 5 undone is not either, so later steps do not make up for a gap.
    for (const Case& c : {
             Case{"nothing done", -1, -1, false},
             Case{"up to nine", 9, -1, false},
             Case{"zero to ten", 10, -1, true},
             Case{"all but the intro", 12, 0, false},
             Case{"all but step five", 12, 5, false},
             Case{"ten with later steps too", 20, -1, true},
         }) {
        SCOPED_TRACE(c.name);
        engine::StaticReset::resetAll();
        // A reference to the pointer itself, so the assignment below swaps the map that the game
        // data holds. It is taken after the reset, which puts new state in place.
        auto& steps = DataManager::currentGameData->tutorialCompleteData;
        steps = std::make_shared<record::OrderedMap<Tutorial, bool>>();
        // The missing step is present with the value false, so the check has to read the value and
        // not just find the key. With 12 and 5, thirteen entries are written and entry 5 is false.
        for (int type = 0; type <= c.completeUpTo; ++type) (*steps)[static_cast<Tutorial>(type)] = type != c.missing;
        EXPECT_EQ(TutorialManager::isCompletedMainTutorial(), c.completed);
    }
    engine::StaticReset::resetAll();
    // A null map counts as not completed.
    DataManager::currentGameData->tutorialCompleteData = nullptr;
    EXPECT_FALSE(TutorialManager::isCompletedMainTutorial());
}

TEST(TutorialServices, TheThreePlayingQueriesAskDifferentThings) {
    engine::StaticReset::resetAll();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    // None is not treated as a tutorial in play, even while nothing is playing.
    EXPECT_FALSE(TutorialManager::isPlayingTutorial(Tutorial::None));
    TutorialManager::currentTutorialType = Tutorial::Skill;
    TutorialManager::currentTutorialFocusedIndex = 2;
    struct Case {
        bool answer;
        bool expected;
    };
    // With Skill at index 2, the call without arguments asks whether a tutorial runs at all, one
    // argument asks for that type, and two ask for that type at that step. Portal with 2 fails on
    // the type although the index matches.
    for (const Case& c : {
             Case{TutorialManager::isPlayingTutorial(), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Move), false},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill, 2), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill, 1), false},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Portal, 2), false},
         }) {
        EXPECT_EQ(c.answer, c.expected);
    }
    engine::StaticReset::resetAll();
}

// Adds a GameManager to the headless scene for the mode tests that follow. The base setup comes
// first because the scene has to exist before an object is created in it.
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
    // A single step is registered, so index 0 is both the first and the last.
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "TUTORIAL_DUNGEON_1", false);
    TutorialManager::currentTutorialType = Tutorial::Dungeon;
    // With false the step is taken at once, from -1 to 0.
    TutorialManager::doNextAction(false);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 0);
    // Past the last step: the index moves at once, the end comes with the step a second later.
    TutorialManager::doNextAction(true);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 1);
    // The two waits bracket the delay of one second: after 55 frames the tutorial still runs,
    // after 65 it is over. This presumes frames of about a sixtieth of a second.
    frames(55);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon));
    frames(10);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    // Running past the last step also marks the tutorial as completed.
    EXPECT_TRUE(TutorialManager::isCompletedTutorial(Tutorial::Dungeon));
}

TEST_F(ModeTimingTest, RaidDeathsUseUpTheRevivalsAndThenFailTheRaidOnce) {
    BossRaidManager::dieEvent();  // no raid: nothing
    EXPECT_EQ(BossRaidManager::remainDeathCount, 0);
    BossRaidManager::isPlayingBossRaid = true;
    // Two deaths are allowed for. The first takes the count from 2 to 1 and the raid goes on; the
    // second uses up the last one and ends it.
    BossRaidManager::remainDeathCount = 2;
    BossRaidManager::dieEvent();
    EXPECT_EQ(BossRaidManager::remainDeathCount, 1);
    EXPECT_TRUE(BossRaidManager::isPlayingBossRaid);
    BossRaidManager::dieEvent();
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid);
    // The raid is over, so another death must not count, or the number would drop to -1.
    BossRaidManager::dieEvent();
    EXPECT_EQ(BossRaidManager::remainDeathCount, 0);
}

TEST_F(ModeTimingTest, DungeonStagesMoveForwardAndTheLastOneClears) {
    DungeonManager::isPlayingDungeon = true;
    DungeonManager::currentWorldType = WorldManager::WorldType::Demos;
    DungeonManager::currentDungeonStage = 1;
    // False keeps the stage at 1. True moves one stage on, so two calls lead to 3, which is the
    // boss stage.
    DungeonManager::nextDungeonStage(false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 1);
    DungeonManager::nextDungeonStage(true);
    DungeonManager::nextDungeonStage(true);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 3);
    EXPECT_TRUE(DungeonManager::isCurrentBossStage());
    // Moving on from the boss stage ends the run and leaves the stage number at 3, as the next
    // step back to 2 shows.
    DungeonManager::nextDungeonStage(true);
    EXPECT_FALSE(DungeonManager::isPlayingDungeon);
    DungeonManager::moveToField(false, false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 2);
    // Two more steps back from 2 would reach 0, but the stage stops at 1.
    DungeonManager::moveToField(false, false);
    DungeonManager::moveToField(false, false);
    EXPECT_EQ(DungeonManager::currentDungeonStage, 1);
    // One remaining monster is enough to block the way onward.
    DungeonManager::currentMonsterCount = 1;
    EXPECT_FALSE(DungeonManager::isCanGoNextStage());
    DungeonManager::currentMonsterCount = 0;
    EXPECT_TRUE(DungeonManager::isCanGoNextStage());
}

TEST(ModeServices, TheCurrentDungeonRecordIsTheOneOfWorldAndIndex) {
    engine::StaticReset::resetAll();
    auto me = std::make_shared<DataManager::CharacterData>();
    auto list = DataManager::CharacterData::newList<DataManager::DungeonData>();
    // The index runs from 1 while list positions run from 0. A lookup that took index 2 for a
    // position would return the record with index 3 and fail the check.
    for (int index : {1, 2, 3}) {
        auto dungeon = std::make_shared<DataManager::DungeonData>();
        dungeon->worldType = WorldManager::WorldType::Trabian;
        dungeon->dungeonIndex = index;
        list->push_back(dungeon);
    }
    (*me->dungeonData)[WorldManager::WorldType::Trabian] = list;
    (*DataManager::currentGameData->characterDataList)[0] = me;
    // This has to match the key 0 under which the character was stored, since the dungeon record
    // is looked up through the character being played.
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    DungeonManager::currentWorldType = WorldManager::WorldType::Trabian;
    DungeonManager::currentDungeonIndex = 2;
    EXPECT_EQ(DungeonManager::currentDungeonData(), (*list)[1]);
    // No list was added for this world, and the answer is null, not a record of another world.
    DungeonManager::currentWorldType = WorldManager::WorldType::Demos;
    EXPECT_EQ(DungeonManager::currentDungeonData(), nullptr);
    engine::StaticReset::resetAll();
}

TEST(ModeServices, MedalNamesAndColoursFollowTheirTier) {
    using Medal = MedalManager::MedalType;
    struct Case {
        Medal medal;
        int tier;
        engine::Color colour;
    };
    // The default colour is expected for tier 0 and for tier -1 alike, so the colour alone does
    // not tell Supporters from None.
    const engine::Color white{};
    // Channels are given on a scale of 0 to 255 and divided down to 0 to 1. Both medals of tier 4
    // use this value.
    const engine::Color diamond{255 / 255.0f, 88 / 255.0f, 116 / 255.0f, 1.0f};
    for (const Case& c : {
             Case{Medal::Supporters, 0, white},
             Case{Medal::Warrior, 1, {253 / 255.0f, 213 / 255.0f, 1.0f, 1.0f}},
             Case{Medal::SuperStar, 2, {151 / 255.0f, 1.0f, 64 / 255.0f, 1.0f}},
             Case{Medal::CheatUser, 3, {1.0f, 188 / 255.0f, 119 / 255.0f, 1.0f}},
             Case{Medal::Brannoc, 4, diamond},
             Case{Medal::BlackSmith, 4, diamond},
             Case{Medal::None, -1, white},
         }) {
        EXPECT_EQ(MedalManager::getMedalTier(c.medal), c.tier) << static_cast<int>(c.medal);
        EXPECT_EQ(MedalManager::getMedalNameTextColor(c.medal), c.colour) << static_cast<int>(c.medal);
    }
}

TEST(ModeServices, TheEquippedMedalIsTheFirstMarkedOne) {
    engine::StaticReset::resetAll();
    EXPECT_EQ(MedalManager::getEquippedMedalData(), nullptr);
    auto& medals = DataManager::currentGameData->totalMedalList;
    // The unmarked medal goes in first, so a search that returned the front of the list without
    // reading isEquipped would fail.
    medals = DataManager::CharacterData::newList<DataManager::MedalData>();
    for (const auto& [type, equipped] : {std::pair{MedalManager::MedalType::Premium, false},
                                         std::pair{MedalManager::MedalType::Mastery, true}}) {
        auto medal = std::make_shared<DataManager::MedalData>();
        medal->medalType = type;
        medal->isEquipped = equipped;
        medals->push_back(medal);
    }
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(MedalManager::getEquippedMedalData(), nullptr);
    EXPECT_EQ(MedalManager::getEquippedMedalData()->medalType, MedalManager::MedalType::Mastery);
    engine::StaticReset::resetAll();
}

class BuffServicesTest : public test::HeadlessTest {};

TEST_F(BuffServicesTest, TheWarriorAndArcherBuffsShareOneSlot) {
    using Buff = BuffManager::BuffType;
    auto& character = scene().createObject("Hero").addComponent<CharacterObject>();
    character.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    // A character without buffs and a null character both give null, so callers need not check the
    // character first.
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(nullptr, Buff::ChargedSmash), nullptr);
    auto smash = std::make_shared<BuffManager::BuffData>();
    smash->buffType = Buff::ChargedSmash;
    smash->buffValue = 25.0;
    auto blow = std::make_shared<BuffManager::BuffData>();
    blow->buffType = Buff::AdditionalBlow;
    // The map is keyed by the character's data record and not by the scene object, which is why
    // currentCharacterData had to be set before.
    BuffManager::m_totalBuffDataList[character.currentCharacterData] = {smash, blow};
    // ChargedSmash and WeakPoint are two names of the same value, so asking for one finds the
    // other, and clearing one clears both. AdditionalBlow has its own value and stays.
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::WeakPoint), smash);
    BuffManager::clearBuff(&character, Buff::WeakPoint);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::AdditionalBlow), blow);
    BuffManager::clearBuff(&character, Buff::AdditionalBlow);
    // Clearing the last buff must remove the character's entry as well; an empty list left behind
    // would keep the map from being empty.
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty());
}

}  // namespace
