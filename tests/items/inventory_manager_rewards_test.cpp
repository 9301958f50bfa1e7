/*
 * Checks how reward rows turn into experience, gold, diamonds, slots, stacks and pieces on a
 * character, and how InventoryManager judges beforehand whether rows fit. Small builders make a
 * row for one reward kind and table() wraps rows into the shared table form. The tests hand either
 * form to itemRewardEvent or isCanObtainReward, then read the character record back. The fixture's
 * character me carries its state from step to step, so the order of grants within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "monsters/monster_manager.h"
#include "support/inventory_fixture.h"

namespace {

using Reward = InventoryManager::ItemRewardType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Resource = GameResourcesManager::GameResourceType;
using Row = BalanceManager::ItemRewardData;

// Fills the fields the kinds share. The typed builders below add the one their kind needs, so a
// piece row built here directly has no text, which one case relies on.
Row row(Reward type, double value, std::int32_t targetLevel = -1) {
    Row r;
    r.id = "ROW";
    r.rewardType = type;
    r.rewardValue = value;
    r.targetLevel = targetLevel;
    return r;
}
Row consumableRow(Consumable type, double value) {
    Row r = row(Reward::Consumable, value);
    r.consumableType = type;
    return r;
}
Row etcRow(Etc type, double value) {
    Row r = row(Reward::Etc, value);
    r.etcType = type;
    return r;
}
Row weaponRow(const std::string& text) {
    Row r = row(Reward::Weapon, 1);
    r.weaponDataString = text;
    return r;
}
Row armorRow(const std::string& text) {
    Row r = row(Reward::Armor, 1);
    r.armorDataString = text;
    return r;
}
// Copies each row under its own key, ROW_1, ROW_2 and so on, so equal rows do not overwrite each
// other.
BalanceManager::RewardTable table(const std::vector<Row>& rows) {
    auto t = std::make_shared<BalanceManager::RewardTable::element_type>();
    int n = 0;
    for (const Row& r : rows) (*t)["ROW_" + std::to_string(++n)] = std::make_shared<Row>(r);
    return t;
}

class RewardRowsTest : public test::InventoryTest {
protected:
    void SetUp() override {
        test::InventoryTest::SetUp();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        // A level at which none of the experience below levels up.
        me->characterLevel = 100;
        me->exp = 0.0;
    }
    void TearDown() override {
        // A seed source installed by a test would outlive it and fix the draws of later tests.
        DataManager::RandomData::setSeedSource(nullptr);
        test::InventoryTest::TearDown();
    }
    double diamonds() { return GameResourcesManager::getGameResource(*me, Resource::Diamond); }
};

TEST_F(RewardRowsTest, EachRowKindGrantsItsReward) {
    // level is the caller's level, separate from the targetLevel inside the row. The two percent
    // cases set them to 3 and 40 so that a mix-up shows.
    struct Case {
        const char* what;
        Row reward;
        int level;
        std::function<void(DataManager::CharacterData&)> check;
    };
    const double diamondsBefore = diamonds();
    const Case cases[] = {
        {"Exp", row(Reward::Exp, 120.5), 1, [](auto& r) { EXPECT_DOUBLE_EQ(r.exp, 120.5); }},
        {"quest-level percent at the caller's level", row(Reward::Exp_PercentFromQuestLevel, 10, 40), 3,
         [](auto& r) { EXPECT_DOUBLE_EQ(r.exp, 0.1 * LevelManager::getExpForLevelUp(3)); }},
        {"level percent at the row's level", row(Reward::Exp_PercentFromLevel, 10, 40), 3,
         [](auto& r) { EXPECT_DOUBLE_EQ(r.exp, 0.1 * LevelManager::getExpForLevelUp(40)); }},
        {"a MuscleMushroom of the row's level", row(Reward::Exp_LevelMonster, 3, 20), 1,
         [](auto& r) {
             // Requiring one to be above 0 keeps 3 * one from matching a grant of nothing.
             const double one = MonsterManager::getMonsterExp(MonsterManager::MonsterType::MuscleMushroom, 20, 0.0, false, false);
             EXPECT_GT(one, 0.0);
             EXPECT_DOUBLE_EQ(r.exp, 3 * one);
         }},
        {"Gold", row(Reward::Gold, 250), 1, [](auto& r) { EXPECT_DOUBLE_EQ(r.gold, 250.0); }},
        // Level 120 drops 9 gold a kill, never spread.
        {"monster gold of the row's level", row(Reward::Gold_LevelMonster, 4, 120), 1, [](auto& r) { EXPECT_DOUBLE_EQ(r.gold, 36.0); }},
        {"Diamond", row(Reward::Diamond, 10), 1, [&](auto&) { EXPECT_DOUBLE_EQ(diamonds(), diamondsBefore + 10); }},
        {"consumable units truncated", consumableRow(Consumable::MaterialChest, 2.9), 1,
         [](auto& r) { EXPECT_EQ(InventoryManager::getConsumableItemCount(r, Consumable::MaterialChest), 2); }},
        {"etc units of the own character", etcRow(Etc::Jewelry, 10), 1,
         [](auto& r) { EXPECT_EQ(InventoryManager::getEtcItemCount(r, Etc::Jewelry), 10); }},
        {"slots", row(Reward::InventoryCount, 5), 1, [](auto& r) { EXPECT_EQ(r.inventorySlotCount, 70); }},
        {"weapon read with the character's job", weaponRow("MyWeapon:Legend:Destroy:1:0:A:None"), 1,
         [](auto& r) {
             // A failed ASSERT leaves just this lambda, which keeps the index and pointer below
             // from being used without a weapon. The text says MyWeapon; Sword comes from the
             // Warrior set in the loop.
             ASSERT_EQ(r.weaponInventoryData->size(), 1u);
             ASSERT_NE((*r.weaponInventoryData)[0]->currentWeaponType, nullptr);
             EXPECT_EQ((*r.weaponInventoryData)[0]->currentWeaponType->currentWeaponClassType, WeaponManager::WeaponTypeData::WeaponClassType::Sword);
         }},
        {"armour", armorRow("Armor:Legend:Spell:1:0:A:None"), 1, [](auto& r) { EXPECT_EQ(r.armorInventoryData->size(), 1u); }},
        {"a text no reader accepts", armorRow("Armor:Legend:Spell:31:0:A:None"), 1, [](auto& r) { EXPECT_EQ(pieceCount(r), 0); }},
        {"a piece row without its text", row(Reward::Accessory, 1), 1, [](auto& r) { EXPECT_EQ(pieceCount(r), 0); }},
        {"None", row(Reward::None, 100), 1, [](auto& r) { EXPECT_EQ(r.exp, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks compare totals, so each pass needs an empty character: 5 slots on the
        // starting 65 make 70, and a weapon left by an earlier case would spoil a piece count of
        // 0.
        makeEmptyOwn(*me, CharacterManagerTypes::CharacterType::Warrior);
        me->characterLevel = 100;
        InventoryManager::itemRewardEvent(*me, c.reward, c.level, false, false);
        c.check(*me);
    }
}

TEST_F(RewardRowsTest, TheTableFormGrantsEveryRowAtQuestLevelOne) {
    // Level 1 takes 310 experience. The table grants half, 155, and the single row further down
    // grants the other half, which ends the level with exp at 0.
    me->characterLevel = 1;
    InventoryManager::itemRewardEvent(*me, table({row(Reward::Exp_PercentFromQuestLevel, 50), row(Reward::Gold, 7)}), false, false);
    EXPECT_DOUBLE_EQ(me->exp, 155.0);
    EXPECT_DOUBLE_EQ(me->gold, 7.0);
    // The one-row form without a level reads level 1 as well.
    InventoryManager::itemRewardEvent(*me, row(Reward::Exp_PercentFromQuestLevel, 50), false, false);
    EXPECT_EQ(me->characterLevel, 2);
    EXPECT_DOUBLE_EQ(me->exp, 0.0);
    // A null table grants nothing.
    InventoryManager::itemRewardEvent(*me, BalanceManager::RewardTable{}, false, false);
}

TEST_F(RewardRowsTest, ASimulatedPlayersEtcRowIsTwoToSixTimesFromAFreshStream) {
    // Seed words whose fresh streams draw the two ends of [2, 6): 2.000 and 5.999.
    struct Case {
        std::uint32_t seedWord;
        int units;
    };
    for (const Case c : {Case{81433, 20}, Case{128857, 59}}) {
        SCOPED_TRACE(c.units);
        // Returns the same word at each request, so a new stream starts with a known draw. 10
        // units times 2.000 give 20, and 10 times 5.999 give 59.99, truncated to 59.
        DataManager::RandomData::setSeedSource([word = c.seedWord] { return word; });
        DataManager::CharacterData bot(CharacterManagerTypes::CharacterType::Archer, "Bot");
        // The multiplier applies to characters that are not the player's own; the Jewelry case
        // above shows the plain count.
        bot.isMine = false;
        bot.etcInventoryData->clear();
        InventoryManager::itemRewardEvent(bot, etcRow(Etc::WeaponReinforcementScroll, 10), false, false);
        EXPECT_EQ(InventoryManager::getEtcItemCount(bot, Etc::WeaponReinforcementScroll), c.units);
    }
}

TEST_F(RewardRowsTest, ARowThatDoesNotFitIsLostUnlessGivenWithThePostBox) {
    // With no entry free, the third argument decides. False loses the row and shows one no-room
    // line per row; true grants it and lets the total pass the slot count.
    fillTo(*me, me->inventorySlotCount);
    const Row sword = weaponRow("Sword:Ice:None:1:0:C:None");
    InventoryManager::itemRewardEvent(*me, sword, false, false);
    InventoryManager::itemRewardEvent(*me, consumableRow(Consumable::TownScroll, 3), false, false);
    EXPECT_EQ(pieceCount(*me), 0);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::TownScroll), 0);
    EXPECT_EQ(std::count(hud->gainTexts.begin(), hud->gainTexts.end(), noRoomLine()), 2);

    InventoryManager::itemRewardEvent(*me, sword, true, false);
    InventoryManager::itemRewardEvent(*me, consumableRow(Consumable::TownScroll, 3), true, false);
    EXPECT_EQ(pieceCount(*me), 1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::TownScroll), 3);
    EXPECT_GT(InventoryManager::getTotalInventoryCount(*me), me->inventorySlotCount);
}

TEST_F(RewardRowsTest, CountsFromRowsStopAtTheIntMaximum) {
    // Converting a double this large straight to int is undefined in C++, so the amount has to be
    // limited first. For slots the sum needs the limit too, as the character already has some.
    InventoryManager::itemRewardEvent(*me, etcRow(Etc::Jewelry, 1e12), false, false);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), INT_MAX);
    InventoryManager::itemRewardEvent(*me, row(Reward::InventoryCount, 1e12), false, false);
    EXPECT_EQ(me->inventorySlotCount, INT_MAX);
}

TEST_F(RewardRowsTest, FitChecksCountTheEntriesEachRowNeeds) {
    fillTo(*me, me->inventorySlotCount - 1);
    // The first etc stack that fillTo put in supplies a kind already held.
    const Etc held = (*me->etcInventoryData)[0]->currentEtcType;
    struct Case {
        const char* what;
        Row reward;
        // Slots minus entries held. At -1 the inventory is one entry over its limit, and even
        // gold, which needs no entry, is refused.
        int freeEntries;
        bool fits;
    };
    const Case cases[] = {
        {"a piece, one free", weaponRow("Sword:Ice:None:1:0:C:None"), 1, true},
        {"a piece, none free", armorRow("Armor:Legend:Spell:1:0:A:None"), 0, false},
        {"a new stack, none free", consumableRow(Consumable::TownScroll, 1), 0, false},
        {"a held etc stack, none free", etcRow(held, 5), 0, true},
        {"a new etc stack, one free", etcRow(Etc::AwakenScroll, 5), 1, true},
        {"gold, none free", row(Reward::Gold, 5), 0, true},
        {"gold, over the slot count", row(Reward::Gold, 5), -1, false},
        {"a held stack, over the slot count", etcRow(held, 5), -1, false},
    };
    const int filled = InventoryManager::getTotalInventoryCount(*me);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me->inventorySlotCount = filled + c.freeEntries;
        EXPECT_EQ(InventoryManager::isCanObtainReward(*me, c.reward), c.fits);
    }
    me->inventorySlotCount = filled;
    // Starts at -1 so that the later values show it was written. With no entry free, the sword and
    // the new TownScroll stack are the 2 refused; a table that fits sets it to 0.
    int refused = -1;
    EXPECT_FALSE(InventoryManager::isCanObtainReward(
        *me, table({weaponRow("Sword:Ice:None:1:0:C:None"), etcRow(held, 1), row(Reward::Gold, 1), consumableRow(Consumable::TownScroll, 1)}), refused));
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(InventoryManager::isCanObtainReward(*me, table({etcRow(held, 1), row(Reward::Exp, 1)}), refused));
    EXPECT_EQ(refused, 0);
}

}  // namespace
