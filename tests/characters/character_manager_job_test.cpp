/*
 * Checks the change from one job to the next: the level that opens it, the list of items and auto
 * level it asks, and what tryChangeJob takes, saves and returns. The tests fill the inventory of
 * one record, call CharacterManager and then read the record, the remaining items and the recorded
 * saves. The record is also the account's current character, which matters because
 * isCompleteJobQuest is given a requirement but no record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

using Item = InventoryManagerTypes::InventoryEtcItemType;
using Job = CharacterManager::CharacterType;

// An own job-1 warrior of level 30 as the current character, with saves recorded.
class CharacterManagerJobTest : public test::HeadlessTest {
protected:
    // The jobIndex is left at its default, which the refusal test reads as 1. Being isMine at
    // index 0 makes this record the one whose account auto level counts and whose changes are
    // saved.
    void SetUp() override {
        HeadlessTest::SetUp();
        saves = &scene().createObject("Managers").addComponent<test::RecordingSaves>();
        me = std::make_shared<DataManager::CharacterData>();
        me->characterType = Job::Warrior;
        me->characterLevel = 30;
        me->isMine = true;
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    }
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    void give(Item item, int count) { ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, item, count, false, true)); }
    // Everything the change to job 2 asks, with the stones given.
    void prepareJobTwo(int stones) {
        give(Item::ChangeJobStone, stones);
        for (const Item booty : kJobTwoBooty) give(booty, 100);
    }
    int count(Item item) const { return InventoryManager::getEtcItemCount(*me, item); }

    // These seven and the stone make up the eight requirements of job 2; the last one here is also
    // entry 7 of that list.
    static constexpr Item kJobTwoBooty[] = {Item::Booty_PrimitiveMan_StoneAxe, Item::Booty_PrimitiveMan_BronzeKnife,
                                            Item::Booty_PrimitiveMan_SteelSpear, Item::Booty_BabyMammoth, Item::Booty_MotherMammoth,
                                            Item::Booty_Dolmen, Item::Booty_SteelDolmen};
    test::RecordingSaves* saves = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

// Job 1 opens at level 30 and job 2 at level 80, tested one level below and exactly at each limit.
// A change closed by its level gives target -1. Job 3 is closed at level 200 too but gives 1, and
// job 0 is treated like job 1 and leads to 2.
TEST_F(CharacterManagerJobTest, AChangeOpensAtItsLevel) {
    struct Case {
        int job;
        std::int64_t level;
        bool open;
        int target;
    };
    for (const Case& c : {Case{1, 29, false, -1}, Case{1, 30, true, 2}, Case{1, 90, true, 2}, Case{2, 79, false, -1}, Case{2, 80, true, 3},
                          Case{3, 200, false, 1}, Case{0, 30, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "job " << c.job << " level " << c.level);
        me->jobIndex = c.job;
        me->characterLevel = c.level;
        // Starts at 0, which no case expects, so each comparison proves that the call wrote the
        // target.
        int target = 0;
        EXPECT_EQ(CharacterManager::isJobQuestOn(*me, target), c.open);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(CharacterManager::isJobQuestOn(*me), c.open);
    }
}

// List 2 holds a stone and seven booties, list 3 a stone, an auto level and three booties; numbers
// outside these two give an empty list. The text keys count from the job being left: entry 7 of
// list 2 ends in 1_7, entry 4 of list 3 in 2_4.
TEST_F(CharacterManagerJobTest, TheRequirementListsAndTheirChecks) {
    const auto two = CharacterManager::getJobQuestData(2);
    ASSERT_EQ(two.size(), 8u);
    EXPECT_EQ(two[0].etcItemType, Item::ChangeJobStone);
    EXPECT_EQ(two[0].completeCount, 10);
    EXPECT_EQ(two[7].etcItemType, Item::Booty_SteelDolmen);
    EXPECT_EQ(two[7].completeCount, 100);
    EXPECT_EQ(two[7].nameI18NTitleName, "JOB_QUEST_TITLE_NAME_1_7");
    const auto three = CharacterManager::getJobQuestData(3);
    ASSERT_EQ(three.size(), 5u);
    EXPECT_EQ(three[1].questType, CharacterManager::JobQuestType::AutoLevel);
    // This requirement has no item; its count of 10 is compared with the auto level instead, so
    // code that walks the list must look at questType before using etcItemType.
    EXPECT_EQ(three[1].etcItemType, Item::None);
    EXPECT_EQ(three[1].completeCount, 10);
    EXPECT_EQ(three[4].descriptionI18NTitleName, "JOB_QUEST_TITLE_DESCRIPTION_2_4");
    EXPECT_TRUE(CharacterManager::getJobQuestData(1).empty());
    EXPECT_TRUE(CharacterManager::getJobQuestData(4).empty());

    // The auto level is the account's for an own character.
    for (const int autoLevel : {9, 10}) {
        DataManager::currentGameData->autoLevel = autoLevel;
        EXPECT_EQ(CharacterManager::isCompleteJobQuest(three[1]), autoLevel >= 10) << autoLevel;
    }
    // Nine stones and then one more meet the required 10 exactly, so the limit itself counts as
    // complete.
    give(Item::ChangeJobStone, 9);
    EXPECT_FALSE(CharacterManager::isCompleteJobQuest(two[0]));
    give(Item::ChangeJobStone, 1);
    EXPECT_TRUE(CharacterManager::isCompleteJobQuest(two[0]));
}

// 25 stones are given where 10 are asked, and 150 dolmens where 100 are asked. The stones vanish
// completely, while 50 dolmens stay.
TEST_F(CharacterManagerJobTest, AFullChangeHandsInExactlyAndSaves) {
    prepareJobTwo(25);
    give(Item::Booty_Dolmen, 50);
    // Opened before the change, because the achievement call is searched for among the calls
    // logged from here on.
    test::StandInCallLogFixture log;
    EXPECT_TRUE(CharacterManager::tryChangeJob(*me, false));
    EXPECT_EQ(me->jobIndex, 2);
    // The whole stone stack goes, surplus included; the booty loses exactly its count.
    EXPECT_EQ(InventoryManager::getEtcItemData(*me, Item::ChangeJobStone), nullptr);
    for (const Item booty : kJobTwoBooty) EXPECT_EQ(count(booty), booty == Item::Booty_Dolmen ? 50 : 0) << record::enumName(booty);
    EXPECT_EQ(saves->forcedSaves(), 1);
    EXPECT_NE(std::find(log.calls().begin(), log.calls().end(), "AchievementManager::increaseAchievementValue(Warrior2ndChangeJob, 1.000000)"),
              log.calls().end());
}

// Nine stones are one short of 10. The full booty must stay untouched, so nothing may be taken
// before all requirements have been checked.
TEST_F(CharacterManagerJobTest, ARefusalChangesNothingButAnOwnRecordIsStillSaved) {
    prepareJobTwo(9);
    EXPECT_FALSE(CharacterManager::tryChangeJob(*me, false));
    EXPECT_EQ(me->jobIndex, 1);
    EXPECT_EQ(count(Item::ChangeJobStone), 9);
    for (const Item booty : kJobTwoBooty) EXPECT_EQ(count(booty), 100);
    EXPECT_EQ(saves->forcedSaves(), 1);

    // The change to job 3 waits for the auto level even with every item.
    me->jobIndex = 2;
    // Together with the nine kept from the refusal this makes 30 stones.
    give(Item::ChangeJobStone, 21);
    for (const Item booty : {Item::Booty_KingMushroom, Item::Booty_SteelMammoth, Item::Booty_KingScorpion}) give(booty, 5);
    DataManager::currentGameData->autoLevel = 9;
    EXPECT_FALSE(CharacterManager::tryChangeJob(*me, false));
    EXPECT_EQ(count(Item::ChangeJobStone), 30);
    DataManager::currentGameData->autoLevel = 10;
    EXPECT_TRUE(CharacterManager::tryChangeJob(*me, false));
    EXPECT_EQ(me->jobIndex, 3);
    // Five of each were given, so the change took 5, 2 and 1 of them.
    EXPECT_EQ(count(Item::Booty_KingMushroom), 0);
    EXPECT_EQ(count(Item::Booty_SteelMammoth), 3);
    EXPECT_EQ(count(Item::Booty_KingScorpion), 4);
}

// A forced change returns false although the job rises to 2, so the result does not tell whether
// it happened; jobIndex does.
TEST_F(CharacterManagerJobTest, ForceAndTheTopJob) {
    // A simulated player's forced change: the job rises, nothing is looked at or taken, no save.
    me->isMine = false;
    give(Item::ChangeJobStone, 25);
    EXPECT_FALSE(CharacterManager::tryChangeJob(*me, true));
    EXPECT_EQ(me->jobIndex, 2);
    EXPECT_EQ(count(Item::ChangeJobStone), 25);
    EXPECT_TRUE(saves->saves.empty());

    // At the top job nothing happens, not even the save.
    me->isMine = true;
    me->jobIndex = CharacterManager::jobMaxIndex;
    EXPECT_FALSE(CharacterManager::tryChangeJob(*me, false));
    EXPECT_FALSE(CharacterManager::tryChangeJob(*me, true));
    EXPECT_EQ(me->jobIndex, 3);
    EXPECT_TRUE(saves->saves.empty());
}

}  // namespace
