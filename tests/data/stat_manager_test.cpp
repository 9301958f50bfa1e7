/*
 * Checks the texts and icons that stats are shown with, then which items count as tears, and last
 * what using a tear does to a character record. The tear tests steer the outcome through the
 * record's own generator: seedWithRoll searches for a seed whose first roll falls in a wanted
 * window, and the record is given that seed just before increaseTearOfGoddess runs. This works
 * only as long as the success roll is the first draw taken from that generator, over 0 to 100.
 * Effects are read back from the record, the item count, the shared game data and the spawned
 * character.
 */
#include "data/stat_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/i18n_data.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"
#include "support/listed_character.h"
#include "units/character_object.h"

namespace {

using S = StatManager::StatType;
using C = InventoryManager::InventoryConsumableItemType;

// Loading the texts is left to the test that compares titles; the icon and tear tests compare no
// text and skip that work.
class StatManagerTest : public test::HeadlessTest {
protected:
    // Loads the compiled text tables into a fresh manager.
    void loadTexts() {
        I18NManager& i18n = scene().createObject("I18NManager").addComponent<I18NManager>();
        // A failed ASSERT in a helper returns from the helper only, so the calling test goes on
        // and its title checks fail as well. The load error printed here is the one to read first.
        ASSERT_TRUE(i18n.startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
    }
};

TEST_F(StatManagerTest, TitlesAndTails) {
    loadTexts();
    EXPECT_EQ(StatManager::getStatTitleName(S::ExtraBasicAttackDamage), "");
    EXPECT_EQ(StatManager::getStatTitleName(S::Length), "");
    EXPECT_EQ(StatManager::getStatTitleName(S::None), "");
    // Some stats share one title: two entries may point at the same text, so a title can't be used
    // to tell stats apart.
    EXPECT_EQ(StatManager::getStatTitleName(S::ExtraMoveSpeed), StatManager::getStatTitleName(S::MoveSpeed));
    EXPECT_EQ(StatManager::getStatTitleName(S::PotionValueIncreases), I18NManager::Get("STAT_ACCURACY"));
    EXPECT_EQ(StatManager::getStatTitleName(S::CurrentAttackSpeed), I18NManager::Get("STAT_ATTACK_SPEED"));
    // Every stat but ExtraBasicAttackDamage has a text in the tables.
    for (int v = 0; v < static_cast<int>(S::Length); ++v) {
        // Going by number from 0 up to Length means a newly added stat is covered without touching
        // this test, and fails with its key printed until it has a text.
        const auto type = static_cast<S>(v);
        if (type == S::ExtraBasicAttackDamage) continue;
        EXPECT_FALSE(StatManager::getStatTitleName(type).empty()) << StatManager::getStatTitleKey(type);
    }

    struct Case {
        S type;
        const char* tail;
    };
    // Attack speed shows that the tail follows the single entry and not the family: the extra
    // value is a percentage, while the base and current values are plain numbers.
    const Case tails[] = {
        {S::PhysicalDamage, ""},  {S::BaseAttackSpeed, ""}, {S::ExtraAttackSpeed, "%"},   {S::CurrentAttackSpeed, ""},
        {S::LifeSteal, "%"},      {S::CriticalChance, "%"}, {S::CriticalDamage, "%"},     {S::AbsoluteArmor, "%"},
        {S::Mana, ""},            {S::HpHeal, ""},          {S::ManaHeal, ""},            {S::SkillCooltimeDecrease, "%"},
        {S::MoveSpeed, "%"},      {S::AttackRange, "%"},    {S::ExtraSkillDamage, "%"},   {S::Length, ""},
        {S::None, ""},
    };
    for (const Case& c : tails) EXPECT_EQ(StatManager::getStatDescriptionTailString(c.type), c.tail) << static_cast<int>(c.type);
}

TEST_F(StatManagerTest, IconsComeFromTheFirstMatchingEntry) {
    // Asked before any manager exists in the scene, the lookup has to answer with null.
    EXPECT_EQ(StatManager::getStatIconSprite(S::Mana), nullptr);
    StatManager& manager = scene().createObject("StatManager").addComponent<StatManager>();
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    // Mana is listed twice with different sprites, so only a search that stops at the first match
    // returns the expected one. BaseHp stands at the front to show that entries are found by type,
    // not by position.
    manager.statIconSpriteList = {{S::BaseHp, second}, {S::Mana, first}, {S::Mana, second}};
    EXPECT_EQ(StatManager::getStatIconSprite(S::Mana), first);
    EXPECT_EQ(StatManager::getStatIconSprite(S::BaseHp), second);
    EXPECT_EQ(StatManager::getStatIconSprite(S::Evade), nullptr);
}

TEST_F(StatManagerTest, TearOfGoddessItems) {
    for (C type : {C::KingMushroom_TearOfGoddess, C::SteelMammoth_TearOfGoddess, C::KingScorpion_TearOfGoddess,
                   C::KingHermitCrab_TearOfGoddess, C::KingSlime_TearOfGoddess})
        EXPECT_TRUE(StatManager::isTearOfGoddess(type));
    for (C type : {C::None, C::Megaphone, C::WeaponChest_SR_Job, C::Length}) EXPECT_FALSE(StatManager::isTearOfGoddess(type));

    EXPECT_EQ(StatManager::getTearOfGoddessType(MonsterManager::MonsterType::KingSlime), C::KingSlime_TearOfGoddess);
    // Saves hold enumeration numbers as written, so this one is pinned: inserting an item ahead of
    // it would change what existing saves mean.
    EXPECT_EQ(static_cast<int>(StatManager::getTearOfGoddessType(MonsterManager::MonsterType::KingSlime)), 108);
    EXPECT_EQ(StatManager::getTearOfGoddessType(MonsterManager::MonsterType::KingMushroom), C::KingMushroom_TearOfGoddess);
    EXPECT_EQ(StatManager::getTearOfGoddessType(MonsterManager::MonsterType::Mushroom), C::None);
    EXPECT_EQ(StatManager::getTearOfGoddessType(MonsterManager::MonsterType::None), C::None);

    // The lower bound is negative, so a tear can take away from the total as well as add to it.
    EXPECT_DOUBLE_EQ(StatManager::getMinTearOfGoddess(C::KingMushroom_TearOfGoddess), -0.1);
    EXPECT_DOUBLE_EQ(StatManager::getMaxTearOfGoddess(C::KingHermitCrab_TearOfGoddess), 0.4);
    EXPECT_DOUBLE_EQ(StatManager::getMaxTearOfGoddess(C::KingSlime_TearOfGoddess), 0.5);
    EXPECT_EQ(StatManager::getMinTearOfGoddess(C::Megaphone), 0.0);
    EXPECT_EQ(StatManager::getMaxTearOfGoddess(C::None), 0.0);
}

// A seed whose first draw from [0, 100) lies in [low, high].
int seedWithRoll(double low, double high) {
    // Each seed gets a new generator, because only the first draw counts. The lowest match is
    // returned, so the same window gives the same seed on every call. A window too narrow for any
    // seed below 100000 ends in the failure underneath.
    for (int seed = 1; seed < 100000; ++seed) {
        DataManager::RandomData probe(seed);
        const double roll = probe.getRandomValue(0, 100);
        if (roll >= low && roll <= high) return seed;
    }
    // ASSERT can't be used in a function that returns a value, so the test is marked as failed and
    // carries on with a seed that doesn't fit.
    ADD_FAILURE() << "no seed rolls in [" << low << ", " << high << "]";
    return 1;
}

class TearOfGoddessTest : public StatManagerTest {
protected:
    // Uses one KingSlime tear and tells whether it counted as a success (a change of 0 or more).
    bool use(bool isMine, double total, double rollLow, double rollHigh) {
        DataManager::CharacterData record;
        record.isMine = isMine;
        record.totalTearOfGoddessValue = total;
        record.tearOfGoddessSuccessRandom = DataManager::RandomData(seedWithRoll(rollLow, rollHigh));
        // Two are held so that the count of 1 afterwards proves that exactly one was spent,
        // whether the use succeeded or failed.
        record.consumableInventoryData->push_back(
            std::make_shared<DataManager::ConsumableInventoryData>(C::KingSlime_TearOfGoddess, 2));
        StatManager::increaseTearOfGoddess(record, C::KingSlime_TearOfGoddess);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(record, C::KingSlime_TearOfGoddess), 1);
        EXPECT_GE(record.totalTearOfGoddessValue, 0.0);
        const double change = record.totalTearOfGoddessValue - total;
        // The outcome is visible unless the drawn change happens to be exactly 0.
        EXPECT_NE(change, 0.0);
        // The sign of the change stands in for the outcome, which works only if the total is far
        // enough above zero for a loss not to be cut off. The totals passed in start at 99.99.
        return change > 0.0;
    }
};

TEST_F(TearOfGoddessTest, SuccessThresholds) {
    // Fixes the shared generator too, so that every run repeats the same draws.
    engine::Random::setSeed(7);
    struct Case {
        const char* what;
        bool isMine;
        double total;
        double rollLow, rollHigh;
        bool success;
    };
    // The direction of the test flips at a limit: 100 for the player's own character, 170 for
    // others. Below it a low roll wins, at it only a roll above 80 does. An own total of 99.99
    // with a roll of 85 therefore fails, though the same roll wins at 100. The windows are picked
    // to tell the rules apart: 75 to 88 wins for others at 169 but lies above the own limit of 70.
    const Case cases[] = {
        {"own at 100 needs a roll above 80", true, 100.0, 80.5, 99.9, true},
        {"own at 100 fails at 80 or less", true, 100.0, 70.5, 80.0, false},
        {"own at 99.99 succeeds at 70 or less", true, 99.99, 0.0, 70.0, true},
        {"own at 99.99 fails above 70", true, 99.99, 85.0, 99.9, false},
        {"others below 170 succeed at 88 or less", false, 169.0, 75.0, 88.0, true},
        {"others below 170 fail above 88", false, 169.0, 88.5, 99.9, false},
        {"others at 170 need a roll above 80", false, 170.0, 81.0, 87.0, true},
        {"others at 170 fail at 80 or less", false, 170.0, 10.0, 79.0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(use(c.isMine, c.total, c.rollLow, c.rollHigh), c.success) << c.what;
}

TEST_F(TearOfGoddessTest, FailureNeverGoesBelowZeroAndOwnUsesBlockCloudLoads) {
    engine::Random::setSeed(3);
    DataManager::CharacterData record;
    record.isMine = true;
    // Starts just above zero, so that repeated losses must run into the floor.
    record.totalTearOfGoddessValue = 0.2;
    record.consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(C::KingSlime_TearOfGoddess, 50));
    for (int i = 0; i < 50; ++i) {
        // Reseeded before each use, since a draw may move the generator on. A roll of 90 or more
        // is above the 70 that an own character below 100 needs, so all fifty uses fail.
        record.tearOfGoddessSuccessRandom = DataManager::RandomData(seedWithRoll(90.0, 99.9));
        StatManager::increaseTearOfGoddess(record, C::KingSlime_TearOfGoddess);
        ASSERT_GE(record.totalTearOfGoddessValue, 0.0);
    }
    // Compared exactly, because the floor has to leave a true zero and not a small remainder.
    EXPECT_EQ(record.totalTearOfGoddessValue, 0.0);
    EXPECT_FALSE(DataManager::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::TearOfGoddess);

    // Another character's use leaves the cloud flags alone.
    DataManager::currentGameData->isCanLoadFromCloud = true;
    DataManager::currentGameData->canNotCloudLoadReasonCode = DataManager::CloudLoadErrorType::None;
    // No roll is arranged for this record, as the flag must stay untouched whether the use
    // succeeds or fails.
    DataManager::CharacterData other;
    other.consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(C::KingMushroom_TearOfGoddess, 1));
    StatManager::increaseTearOfGoddess(other, C::KingMushroom_TearOfGoddess);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(other, C::KingMushroom_TearOfGoddess), 0);
    EXPECT_TRUE(DataManager::currentGameData->isCanLoadFromCloud);
}

// Counts the calls in place of the inherited refresh, which is not run, so the test sees only
// whether and how often it was asked for.
class RefreshCounter : public CharacterObject {
    VELOR_CLASS(RefreshCounter)
public:
    void refreshStat() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(TearOfGoddessTest, NothingHappensWithoutTheItemAndSpawnedCharactersRefresh) {
    auto record = std::make_shared<DataManager::CharacterData>();
    RefreshCounter& character = scene().createObject("Character").addComponent<RefreshCounter>();
    character.currentCharacterData = record;
    // increaseTearOfGoddess is handed the record alone, so the spawned character has to be both
    // linked to that record and listed on the field to be reached.
    test::listOnField(scene(), character);
    // Kept to show that the two refused uses leave the generator's seed as it was.
    const int seed = record->tearOfGoddessSuccessRandom.seed;

    StatManager::increaseTearOfGoddess(*record, C::KingSlime_TearOfGoddess);  // none held
    record->consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(C::Megaphone, 1));
    StatManager::increaseTearOfGoddess(*record, C::Megaphone);  // not a tear
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, C::Megaphone), 1);
    EXPECT_EQ(record->tearOfGoddessSuccessRandom.seed, seed);
    EXPECT_EQ(record->totalTearOfGoddessValue, 0.0);
    EXPECT_EQ(character.refreshes, 0);

    record->consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(C::SteelMammoth_TearOfGoddess, 1));
    StatManager::increaseTearOfGoddess(*record, C::SteelMammoth_TearOfGoddess);
    // The count was still 0 after the refused uses, so this single refresh belongs to the real
    // tear. The roll is not arranged, so the refresh may not depend on success.
    EXPECT_EQ(character.refreshes, 1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, C::SteelMammoth_TearOfGoddess), 0);
}

}  // namespace
