/*
 * Checks the bounds, spread and repeatability of the random generator. Most tests draw many values
 * from a fixed seed, so a failure shows up again on the next run. Tests of exact results call
 * rangeFromBits() with chosen bits and do not depend on the generator's state. That state is
 * static, so the fixture seeds it before each test and resets it afterwards.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/static_reset.h"

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::setSeed(12345); }
    void TearDown() override { engine::StaticReset::resetAll(); }
};

TEST_F(RandomTest, IntegerRangeStaysInHalfOpenBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // Covers ranges below, across and above zero, one with a single value, and both ends of int.
    // The upper bound is excluded, so INT_MAX itself is never drawn.
    const Case cases[] = {{0, 10}, {-5, 5}, {-10, -3}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // No case spans more than ten values, so 2000 draws are ample to meet each one, and the
        // subtraction cannot overflow.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
}

TEST_F(RandomTest, IntegerRangeOverTheWholeIntSpanStaysInBounds) {
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The distance between these bounds is 2^32 - 1, too large for an int, so a width computed
        // in int would overflow.
        const int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// No value lies in such a range, so min is returned as it is, even where max is smaller.
TEST_F(RandomTest, EmptyOrReversedIntegerRangeGivesMin) {
    const std::pair<int, int> cases[] = {{3, 3}, {7, 2}, {-1, -4}, {INT_MAX, INT_MIN}};
    for (auto [min, max] : cases) EXPECT_EQ(Random::range(min, max), min) << min << ", " << max;
}

TEST_F(RandomTest, FloatRangeStaysInClosedBoundsAndBitExtremesGiveTheBoundsExactly) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.9f, 1.1f}, {-2.5f, -1.0f}, {0.1f, 0.3f}, {-1e6f, 1e-3f}, {4.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Compared exactly, because scaling and adding in float can round to a value just beside a
        // bound. In the last case both bounds are 4 and every draw must give 4.
        EXPECT_EQ(Random::rangeFromBits(0, c.min, c.max), c.min);
        EXPECT_EQ(Random::rangeFromBits(UINT64_MAX, c.min, c.max), c.max);
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
}

TEST_F(RandomTest, FloatBitsSpreadEvenlyOverTheGrid) {
    EXPECT_EQ(Random::rangeFromBits(uint64_t{1} << 63, 0.0f, 1.0f), 0.5f);
    // Results lie 1 / 2^24 apart and include both 0 and 1. That makes 2^24 + 1 points, each fed by
    // slightly fewer than 2^40 inputs.
    EXPECT_EQ(Random::rangeFromBits(UINT64_MAX - (uint64_t{1} << 40), 0.0f, 1.0f), 1.0f - 1.0f / (1 << 24));
    EXPECT_EQ(Random::rangeFromBits(uint64_t{1} << 40, 0.0f, 1.0f), 1.0f / (1 << 24));
    // Just short of the first step, so the result is rounded down to 0 and not to the nearest
    // point.
    EXPECT_EQ(Random::rangeFromBits((uint64_t{1} << 40) - (uint64_t{1} << 17), 0.0f, 1.0f), 0.0f);
}

TEST_F(RandomTest, ValueStaysInUnitInterval) {
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// Mixes integer, float and sphere draws, so that two sequences match only if all three kinds
// follow from the seed.
std::vector<float> draws() {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<float>(Random::range(0, 1 << 30)));
        out.push_back(Random::range(-3.0f, 3.0f));
        out.push_back(Random::insideUnitSphere().x);
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::setSeed(99);
    const auto first = draws();
    Random::setSeed(99);
    EXPECT_EQ(draws(), first);
    Random::setSeed(100);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, ResetDoesNotKeepATestSeed) {
    Random::setSeed(99);
    const auto seeded = draws();
    // Puts the generator back where the recorded draws began. Without the reset on the next line
    // the same values would follow, so a difference shows that the seed was dropped.
    Random::setSeed(99);
    engine::StaticReset::resetAll();
    EXPECT_NE(draws(), seeded);
}

TEST_F(RandomTest, InsideUnitSphereStaysInsideAndCoversEveryOctant) {
    std::set<int> octants;
    for (int i = 0; i < 4000; ++i) {
        const engine::Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(p.magnitude(), 1.0f);
        // One bit for the sign of each axis gives a number from 0 to 7: negative x and z with
        // positive y make 1 + 4 = 5.
        octants.insert(int(p.x < 0) | (int(p.y < 0) << 1) | (int(p.z < 0) << 2));
    }
    EXPECT_EQ(octants.size(), 8u);
}

}  // namespace
