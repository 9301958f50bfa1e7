/*
 * Tests the play-time rewards of an account: a track of fifteen slots, a timer that counts up to
 * 7200 seconds, and a claim that sends the slot's item to the post box. Slot index and timer live
 * in the account's game data, which the tests write directly and read back after some frames or a
 * receiveEvent() call. Frames move the timer, while the static claim checks slot and timer before
 * it posts.
 */
#include "modes/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/backend/headless/headless_backend.h"
#include "online/post_box_manager.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"

namespace {

using Item = ItemManagerTypes::ItemData;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;

class DailyRewardTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        manager = &scene().createObject("DailyReward").addComponent<DailyRewardManager>();
        DataManager::isLoadedData = true;
        // posts() gives the length of the whole list, so the list has to start empty.
        account().totalPostBoxDataList->clear();
    }
    void TearDown() override {
        // The flag is static and would otherwise stay set for later tests.
        DataManager::isLoadedData = false;
        InventoryTest::TearDown();
    }
    static DataManager::GameData& account() { return *DataManager::currentGameData; }
    static std::size_t posts() { return account().totalPostBoxDataList->size(); }
    // Frames of that many seconds each.
    void framesOf(float seconds, std::uint64_t n) {
        // The frame length is set before the frames run, as it decides how much time each of them
        // adds.
        backend().setFrameTime(seconds);
        frames(n);
    }

    test::RecordingSaves* saves = nullptr;
    DailyRewardManager* manager = nullptr;
};

// The track is a static list shared by all managers. SetUp made one manager and this test makes a
// second; a list that was simply added to would then hold 30 rewards.
TEST_F(DailyRewardTest, TheTrackHoldsItsFifteenRewardsOnceHoweverOftenTheManagerIsMade) {
    struct Slot {
        Resource resource;
        Consumable consumable;
        Etc etc;
        double amount;
    };
    // Short names for an unused field, so that each row shows the one of the three kinds it fills.
    constexpr Resource R = Resource::None;
    constexpr Consumable C = Consumable::None;
    constexpr Etc E = Etc::None;
    const Slot slots[] = {
        {R, C, Etc::WeaponReinforcementScroll, 10},    {R, C, Etc::WeaponPromotionStone, 10},
        {R, C, Etc::ArmorReinforcementScroll, 10},     {R, C, Etc::ArmorPromotionStone, 10},
        {R, C, Etc::AccessoryReinforcementScroll, 10}, {R, C, Etc::AccessoryPromotionStone, 10},
        {Resource::Gold, C, E, 200000},                {R, Consumable::MaterialChest, E, 10},
        {Resource::Diamond, C, E, 200},                {R, C, Etc::Jewelry, 1},
        {R, C, Etc::EquipmentAmplificationStone, 10},  {R, Consumable::WorldMapWarpScroll, E, 10},
        {R, Consumable::WeaponChest_S, E, 1},          {R, Consumable::ArmorChest_S, E, 2},
        {R, Consumable::AccessoryChest_S, E, 2},
    };
    scene().createObject("Again").addComponent<DailyRewardManager>();
    const auto& track = DailyRewardManager::dailyRewardItemList;
    ASSERT_EQ(track.size(), 15u);
    for (std::size_t i = 0; i < track.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(track[i].gameResourceType, slots[i].resource);
        EXPECT_EQ(track[i].consumableType, slots[i].consumable);
        EXPECT_EQ(track[i].etcType, slots[i].etc);
        EXPECT_EQ(track[i].itemValue(), slots[i].amount);
    }
}

// A reward is ready from exactly 7200 seconds, which is two hours. The timer stops there too, so a
// longer wait does not save up a second reward.
TEST_F(DailyRewardTest, PlayTimeCountsWhilePausedAndReadiesOneRewardAtMost) {
    account().dailyRewardTimer = 7199.0;
    EXPECT_FALSE(DailyRewardManager::isCanGetReward());
    account().dailyRewardTimer = 7200.0;
    EXPECT_TRUE(DailyRewardManager::isCanGetReward());

    account().dailyRewardTimer = 0.0;
    GameManager::isPause = true;
    framesOf(1.0f, 30);
    EXPECT_NEAR(account().dailyRewardTimer, 30.0, 0.01);
    // Five hours without a claim: one ready reward, the counter stopped at it.
    framesOf(600.0f, 30);
    // Thirty frames of 600 seconds are 18000 seconds on top of the 30 already counted, cut to
    // 7200.
    EXPECT_EQ(account().dailyRewardTimer, 7200.0);
    EXPECT_TRUE(DailyRewardManager::isCanGetReward());
    // One long frame (a machine woken from sleep) readies one reward, never more.
    account().dailyRewardTimer = 100.0;
    framesOf(86400.0f, 1);
    EXPECT_EQ(account().dailyRewardTimer, 7200.0);
    GameManager::isPause = false;
}

TEST_F(DailyRewardTest, AClaimPostsTheSlotAndMovesOnAfterTheLastBackToTheFirst) {
    account().targetDailyRewardIndex = 6;
    account().dailyRewardTimer = 7200.0;
    // Another slot, or the right one before its time, does nothing.
    DailyRewardManager::receiveEvent(7);
    // Slot 7 was refused with a full timer because slot 6 is due. Now the slot is right and the
    // timer is half a second short.
    account().dailyRewardTimer = 7199.5;
    DailyRewardManager::receiveEvent(6);
    EXPECT_EQ(posts(), 0u);
    EXPECT_EQ(account().targetDailyRewardIndex, 6);

    account().dailyRewardTimer = 7200.0;
    dialog->keys.clear();
    DailyRewardManager::receiveEvent(6);
    ASSERT_EQ(posts(), 1u);
    const auto& post = *account().totalPostBoxDataList->back();
    // Titles count from 1, so index 6 reads as reward 7.
    EXPECT_EQ(post.title.value_or(""), "Play-time reward 7");
    EXPECT_EQ(account().targetDailyRewardIndex, 7);
    EXPECT_EQ(account().dailyRewardTimer, 0.0);
    // One entry in all: the claim saved once, and the two refused ones before it did not save.
    EXPECT_EQ(saves->saves, std::vector<bool>{true});
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"DAILY_REWARD_PUSH_TO_POST_BOX"});
    // A second claim before the next two hours is refused.
    DailyRewardManager::receiveEvent(7);
    EXPECT_EQ(posts(), 1u);

    account().targetDailyRewardIndex = 14;
    // This is 100 seconds over the mark. The surplus is not carried over, and index 14, the last
    // slot, is followed by 0.
    account().dailyRewardTimer = 7300.0;
    DailyRewardManager::receiveEvent(14);
    EXPECT_EQ(posts(), 2u);
    EXPECT_EQ(account().targetDailyRewardIndex, 0);
    EXPECT_EQ(account().dailyRewardTimer, 0.0);
}

// receiveEvent() puts bad stored values right. A NaN compares false with any number, so a plain
// check for below zero would let it through, and infinity would count as a full timer and pay at
// once. Both become 0.
TEST_F(DailyRewardTest, ADamagedSavesSlotAndTimerReadAsZero) {
    struct Case {
        const char* what;
        int index;
        double timer;
        int indexAfter;
        double timerAfter;
    };
    const Case cases[] = {
        {"a slot past the track", 15, 10.0, 0, 10.0},
        {"a negative slot", -3, 10.0, 0, 10.0},
        {"a negative timer", 4, -50.0, 4, 0.0},
        {"a timer not a number", 4, std::nan(""), 4, 0.0},
        {"an endless timer", 4, std::numeric_limits<double>::infinity(), 4, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account().targetDailyRewardIndex = c.index;
        account().dailyRewardTimer = c.timer;
        // The claim names the stored index itself. For 15 and -3 that match must not lead to a
        // read outside the fifteen slots.
        DailyRewardManager::receiveEvent(c.index);
        EXPECT_EQ(posts(), 0u);
        EXPECT_EQ(account().targetDailyRewardIndex, c.indexAfter);
        EXPECT_EQ(account().dailyRewardTimer, c.timerAfter);
    }
}

}  // namespace
