/*
 * Checks which crowd control a boss or mini-boss casts, how its duration and strength follow the
 * level, and how evenly it is drawn. getRandomBossCC takes an optional roll that is given the
 * number of candidates and returns the index to use. The tests pass their own roll to pick a
 * candidate by index and leave it out where the built-in draw is measured. The indexes in the
 * level test rest on the candidate order that the first test fixes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "monsters/monster_manager.h"

namespace {

using CC = UnitManager::CrowdControlType;
using Monster = MonsterManager::MonsterType;

// Every candidate of the monster in draw order, each drawn once through the roll.
std::vector<CC> candidates(Monster kind, bool isMiniBoss) {
    // Stays 0 if the roll is never called, which gives an empty list. A boss with a single
    // candidate must therefore still go through the roll, with n = 1, or its row below fails.
    int count = 0;
    MonsterManager::getRandomBossCC(kind, 1, isMiniBoss, [&count](int n) {
        count = n;
        return 0;
    });
    std::vector<CC> list;
    for (int i = 0; i < count; ++i)
        list.push_back(MonsterManager::getRandomBossCC(kind, 1, isMiniBoss, [i](int) { return i; })->currentCCType);
    return list;
}

TEST(MonsterManagerBossCC, TheCandidatesFollowTheMiniBossKindOrTheBoss) {
    struct Case {
        const char* name;
        Monster kind;
        bool isMiniBoss;
        std::vector<CC> want;
    };
    // For a mini-boss the kind's number decides: Silence is in by kind 10 and Knockback joins
    // between 19 and 20. The flag outweighs the boss's own list: KingMushroom has three candidates
    // as a mini-boss and just Stun as a boss. The lists are compared in order, so reordering the
    // candidates fails too.
    for (const Case& c : {Case{"mini-boss of kind 5", Monster::WingedGrasshopper, true, {CC::Stun, CC::Slow}},
                          Case{"mini-boss of kind 10", Monster::KingMushroom, true, {CC::Stun, CC::Slow, CC::Silence}},
                          Case{"mini-boss of kind 15", Monster::MotherMammoth, true, {CC::Stun, CC::Slow, CC::Silence}},
                          Case{"mini-boss of kind 19", Monster::WaterSpirit, true, {CC::Stun, CC::Slow, CC::Silence}},
                          Case{"mini-boss of kind 20", Monster::StrawBug, true, {CC::Stun, CC::Slow, CC::Silence, CC::Knockback}},
                          Case{"mini-boss of kind 25", Monster::AggressiveCactus, true, {CC::Stun, CC::Slow, CC::Silence, CC::Knockback}},
                          Case{"KingMushroom", Monster::KingMushroom, false, {CC::Stun}},
                          Case{"KingHermitCrab", Monster::KingHermitCrab, false, {CC::Stun}},
                          Case{"KingSlime", Monster::KingSlime, false, {CC::Stun}},
                          Case{"SteelMammoth", Monster::SteelMammoth, false, {CC::Stun, CC::Slow, CC::Fear}},
                          Case{"KingScorpion", Monster::KingScorpion, false, {CC::Slow, CC::Knockback}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidates(c.kind, c.isMiniBoss), c.want);
    }
}

TEST(MonsterManagerBossCC, DurationsAndStrengthsGrowWithTheLevelInSinglePrecisionAndShrinkForAMiniBoss) {
    struct Case {
        const char* name;
        Monster kind;
        std::int64_t level;
        bool isMiniBoss;
        int drawn;
        CC type;
        float seconds;
        float value;
    };
    // The rows fit a base plus a step for each level above the first. KingMushroom's stun at level
    // 100 is 3.5 + 99 * 0.017 = 5.183 s; the slow fits 4.5 + 0.019 per level, so 8.281 s at level
    // 200 and 4.69 s at level 11. A mini-boss gets 0.7 of both time and strength.
    for (const Case& c : {
             Case{"KingMushroom at level 1", Monster::KingMushroom, 1, false, 0, CC::Stun, 3.5f, 0.0f},
             Case{"KingMushroom at level 100", Monster::KingMushroom, 100, false, 0, CC::Stun, 5.183f, 0.0f},
             Case{"a mini-boss at level 100", Monster::Mushroom, 100, true, 0, CC::Stun, 5.183f * 0.7f, 0.0f},
             Case{"KingScorpion's slow at level 200", Monster::KingScorpion, 200, false, 0, CC::Slow, 8.281f, 95.72f},
             Case{"KingScorpion's push at level 200", Monster::KingScorpion, 200, false, 1, CC::Knockback, 0.0f, 5.882f},
             Case{"SteelMammoth's fear at level 11", Monster::SteelMammoth, 11, false, 2, CC::Fear, 7.8f, 16.4f},
             Case{"a mini-boss's slow at level 11", Monster::Mushroom, 11, true, 1, CC::Slow, 4.69f * 0.7f, 42.8f * 0.7f},
             Case{"a mini-boss's silence at level 101", Monster::MotherMammoth, 101, true, 2, CC::Silence, 10.6f * 0.7f, 0.0f},
             Case{"a mini-boss's push at level 51", Monster::AggressiveCactus, 51, true, 3, CC::Knockback, 0.0f, 3.2f * 0.7f},
         }) {
        SCOPED_TRACE(c.name);
        const auto cc = MonsterManager::getRandomBossCC(c.kind, c.level, c.isMiniBoss, [&c](int) { return c.drawn; });
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->currentCCType, c.type);
        EXPECT_FLOAT_EQ(cc->remainTime, c.seconds);
        EXPECT_FLOAT_EQ(static_cast<float>(cc->value), c.value);
    }
}

TEST(MonsterManagerBossCC, TheDrawIsUniformOverTheCandidatesAndAKindWithNoneCastsNothing) {
    int knockbacks = 0;
    constexpr int kDraws = 2000;
    for (int n = 0; n < kDraws; ++n) {
        const auto cc = MonsterManager::getRandomBossCC(Monster::KingScorpion, 200, false);
        ASSERT_NE(cc, nullptr);
        ASSERT_TRUE(cc->currentCCType == CC::Slow || cc->currentCCType == CC::Knockback);
        if (cc->currentCCType == CC::Knockback) ++knockbacks;
    }
    // The allowed band is 1000 plus or minus 200. A fair draw has a standard deviation of about 22
    // here, so chance alone practically never fails this.
    EXPECT_NEAR(knockbacks, kDraws / 2, kDraws / 10);
    EXPECT_EQ(MonsterManager::getRandomBossCC(Monster::Mushroom, 10, false), nullptr);
}

}  // namespace
