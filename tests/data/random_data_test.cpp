#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <thread>

#include "data/save_records.h"
#include "engine/core/static_reset.h"

namespace {

using RandomData = DataManager::RandomData;

class RandomDataTest : public ::testing::Test {
protected:
    void TearDown() override { RandomData::setSeedSource(nullptr); }
};

TEST_F(RandomDataTest, KnownDrawsAdvanceTheSeedByOne) {
    struct Case {
        int seed;
        int min;
        int max;
        double expected;
    };
    for (const Case c : {
             Case{1, 0, 100, 41.702},
             Case{2, 0, 100, 43.599},
             Case{5489, 0, 100, 81.472},
             Case{5489, 2, 6, 5.258},
             Case{7, 5, 5, 5.0},
         }) {
        SCOPED_TRACE(c.seed);
        RandomData r(c.seed);
        EXPECT_DOUBLE_EQ(r.getRandomValue(c.min, c.max), c.expected);
        EXPECT_EQ(r.seed, c.seed + 1);
    }
    // Seed 1 then 2: the stream moves by its seed, not by continuing one generator.
    RandomData r(1);
    EXPECT_DOUBLE_EQ(r.getRandomValue(0, 100), 41.702);
    EXPECT_DOUBLE_EQ(r.getRandomValue(0, 100), 43.599);
}

TEST_F(RandomDataTest, UniformMappingIsExactAtTheEdges) {
    EXPECT_EQ(RandomData::uniform(0, 0, 100000), 0);
    EXPECT_EQ(RandomData::uniform(UINT32_MAX, 0, 100000), 99999);
    EXPECT_EQ(RandomData::uniform(0x80000000u, 2000, 6000), 4000);
    EXPECT_EQ(RandomData::uniform(123, 5000, 5000), 5000);
    // Bounds beyond 32-bit products do not overflow.
    EXPECT_EQ(RandomData::uniform(UINT32_MAX, -2147483000000LL, 2147483000000LL), 2147483000000LL - 1000);
}

TEST_F(RandomDataTest, EqualSeedsGiveEqualSequencesAndCopiesDoNotAdvanceTheOriginal) {
    RandomData a(12345);
    RandomData b(12345);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(a.getRandomValue(0, 100), b.getRandomValue(0, 100));

    RandomData stored(99);
    RandomData copy = stored;
    const double fromCopy = copy.getRandomValue(0, 100);
    EXPECT_EQ(stored.seed, 99);
    EXPECT_EQ(copy.seed, 100);
    EXPECT_DOUBLE_EQ(stored.getRandomValue(0, 100), fromCopy);

    // A stream held in a record is drawn in place.
    DataManager::CharacterData record;
    record.tearOfGoddessSuccessRandom.seed = 50;
    record.tearOfGoddessSuccessRandom.getRandomValue(0, 100);
    EXPECT_EQ(record.tearOfGoddessSuccessRandom.seed, 51);
}

TEST_F(RandomDataTest, AnUnseededStreamIsSeededAtItsFirstDraw) {
    RandomData::setSeedSource([] { return 0u; });
    RandomData zero;
    zero.getRandomValue(0, 100);
    // The lowest word still gives a seeded stream: seeds start at 1.
    EXPECT_EQ(zero.seed, 2);

    RandomData::setSeedSource([] { return UINT32_MAX; });
    RandomData negative(-5);
    negative.setSeed();
    EXPECT_EQ(negative.seed, 536870910);

    RandomData::setSeedSource(nullptr);
    RandomData a;
    RandomData b;
    a.setSeed();
    b.setSeed();
    EXPECT_GE(a.seed, 1);
    EXPECT_LT(a.seed, 536870911);
    EXPECT_GE(b.seed, 1);
}

TEST_F(RandomDataTest, OnlyTheSourcesThreadDrawsFromIt) {
    // The save writer decodes a save on its own thread; its records must not move a seeded run's
    // sequence on, whenever that decode happens.
    int draws = 0;
    RandomData::setSeedSource([&draws] { return static_cast<std::uint32_t>(++draws); });
    RandomData other;
    std::thread([&other] { other.setSeed(); }).join();
    EXPECT_EQ(draws, 0);
    EXPECT_GE(other.seed, 1);
    RandomData mine;
    mine.setSeed();
    EXPECT_EQ(draws, 1);
}

TEST_F(RandomDataTest, OutOfContractCallsStaySafe) {
    // min above max: min, and the stream still advances.
    RandomData swapped(10);
    EXPECT_DOUBLE_EQ(swapped.getRandomValue(6, 2), 6.0);
    EXPECT_EQ(swapped.seed, 11);
    // The largest seed wraps to 1 instead of turning unseeded.
    RandomData last(INT_MAX);
    last.getRandomValue(0, 100);
    EXPECT_EQ(last.seed, 1);
    // Bounds whose thousandfold leaves 32 bits.
    RandomData wide(1);
    const double v = wide.getRandomValue(INT_MIN, INT_MAX);
    EXPECT_GE(v, static_cast<double>(INT_MIN));
    EXPECT_LT(v, static_cast<double>(INT_MAX));
}

}  // namespace
