/*
 * Tests calls deferred by frames or by seconds, and the random helpers for drawing and shuffling.
 * A deferred call needs an active GameManager, adds a record with its own id to a shared list and
 * removes that record once it has run or been stopped. The tests step frames by hand at 60 per
 * second and look at both the action and the list. The shuffle tests use the shared random
 * generator, seeding it or comparing its state.
 */
#include "core/util/util_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/game_manager.h"
#include "support/headless_fixture.h"

namespace {

class DeferredCallTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Without this object the deferred calls have nothing to run on, so it is made before each
        // test body.
        host = &scene().createObject("GameManager").addComponent<GameManager>();
    }
    GameManager* host = nullptr;
};

TEST_F(DeferredCallTest, FrameCallsRunAfterTheirFrameCount) {
    struct Case {
        int frame;
        int framesBeforeRun;
    };
    // Zero and negative counts run inside the call itself; a positive count n runs during the nth
    // frame after it.
    for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.frame);
        int runs = 0;
        Util::waitFrame(c.frame, [&runs] { ++runs; });
        for (int f = 0; f < c.framesBeforeRun; ++f) {
            EXPECT_EQ(runs, 0) << "after " << f << " frames";
            frames(1);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(Util::m_deferredCallList().empty());
        // Further frames must not run the action again.
        frames(2);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(DeferredCallTest, AFrameCallMadeDuringAFrameRunsInTheNextOne) {
    struct Caller : engine::Behaviour {
        VELOR_CLASS(Caller)
    public:
        void onFrame() override {
            // Called in frame 2 with a count of 1, the action must wait for frame 3 and not run
            // later in frame 2.
            if (engine::Time::frameCount() == 2) Util::waitFrame(1, [this] { ranInFrame = engine::Time::frameCount(); });
        }
        std::uint64_t ranInFrame = 0;
    };
    auto* caller = &scene().createObject("Caller").addComponent<Caller>();
    frames(4);
    EXPECT_EQ(caller->ranInFrame, 3u);
}

TEST_F(DeferredCallTest, ZeroSecondsRunsInALaterFrameNeverInsideTheCall) {
    int runs = 0;
    // Unlike a frame count of 0, zero seconds still goes through the list and waits for a frame.
    Util::waitForSeconds(0.0f, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(Util::m_deferredCallList().size(), 1u);
    frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Util::m_deferredCallList().empty());
}

TEST_F(DeferredCallTest, SecondsCountRealTimeWhateverTheGameTimeScaleOrPause) {
    struct Case {
        float timeScale;
        bool pause;
    };
    // At scale 0.5 the 125 frames below amount to only about 1.04 s of game time, and at scale 0
    // to none, so an action that runs by then must be counting real time.
    for (const Case c : {Case{1.0f, false}, Case{0.5f, false}, Case{1.0f, true}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.timeScale);
        GameManager::timeScale = c.timeScale;
        GameManager::setPause(c.pause);
        int runs = 0;
        Util::waitForSeconds(2.0f, [&runs] { ++runs; });
        frames(110);  // 1.83 s
        EXPECT_EQ(runs, 0);
        frames(15);  // 2.08 s
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(DeferredCallTest, AStoppedSecondsCallNeverRunsAndLeavesNoRecord) {
    int runs = 0;
    const engine::RoutineHandle handle = Util::waitForSeconds(1.0f, [&runs] { ++runs; });
    ASSERT_TRUE(handle);
    // Ten frames are about 0.17 s, so the call is still waiting when it is stopped. The next 100
    // frames go well past its one second.
    frames(10);
    GameManager::instance()->stopRoutine(handle);
    frames(100);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Util::m_deferredCallList().empty());
}

TEST_F(DeferredCallTest, IdsRiseByOneAndEachCallRemovesOnlyItsOwnRecord) {
    // Read before any call is made, this is the id the next call will get.
    const std::int64_t first = Util::currentDeferredCallID();
    // A null action is allowed, and its record is still removed when the time is up.
    Util::waitForSeconds(1.0f, nullptr);   // finishes second
    Util::waitForSeconds(0.25f, nullptr);  // finishes first
    Util::waitFrame(2, nullptr);           // finishes before both
    auto ids = [] {
        std::vector<std::int64_t> out;
        for (const auto& d : Util::m_deferredCallList()) out.push_back(d.id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{first, first + 1, first + 2}));
    EXPECT_EQ(Util::currentDeferredCallID(), first + 3);
    frames(3);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{first, first + 1}));
    // 23 frames in total are about 0.38 s: past 0.25 s but short of 1 s. The 50 after them bring
    // the total to about 1.22 s.
    frames(20);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{first}));
    frames(50);
    EXPECT_TRUE(ids().empty());
}

TEST_F(DeferredCallTest, ACallThatStartsAnotherFromItsActionGivesEachItsOwnId) {
    std::vector<int> order;
    Util::waitFrame(0, [&order] {
        order.push_back(1);
        // Starts while the outer action is still running, so the list and the id counter must cope
        // with a nested call. The two calls take ids 0 and 1, which leaves 2 as the next.
        Util::waitFrame(0, [&order] { order.push_back(2); });
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Util::currentDeferredCallID(), 2);
    EXPECT_TRUE(Util::m_deferredCallList().empty());
}

TEST_F(DeferredCallTest, WithoutAnActiveGameManagerNothingRuns) {
    host->gameObject().setActive(false);
    int runs = 0;
    Util::waitFrame(0, [&runs] { ++runs; });
    // With the manager inactive the handle is empty and no record is kept for later. Even a frame
    // count of 0, which otherwise runs at once, does nothing.
    EXPECT_FALSE(Util::waitForSeconds(0.0f, [&runs] { ++runs; }));
    frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Util::m_deferredCallList().empty());
}

TEST(UtilRandom, ExcludedNumbersAreNeverDrawnAndAnEmptyChoiceFails) {
    EXPECT_TRUE(Util::isIncludingNumber(3, {1, 3, 3}));
    EXPECT_FALSE(Util::isIncludingNumber(2, {}));
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: of 0 to 3, the excluded numbers leave only 2.
        const auto draw = Util::Random(0, 4, {0, 1, 3});
        ASSERT_TRUE(draw.has_value());
        EXPECT_EQ(*draw, 2);
        const auto any = Util::Random(-3, 3, {});
        ASSERT_TRUE(any.has_value());
        EXPECT_GE(*any, -3);
        EXPECT_LT(*any, 3);
    }
    // No value comes back when everything is excluded, and the same holds for an empty or reversed
    // range.
    EXPECT_FALSE(Util::Random(0, 3, {0, 1, 2}).has_value());
    EXPECT_FALSE(Util::Random(5, 5, {}).has_value());
    EXPECT_FALSE(Util::Random(5, 2, {}).has_value());
}

TEST(UtilShuffle, TwoElementsComeOutInBothOrdersAboutEqually) {
    // A fixed seed makes the count below the same on each run with the same library.
    Util::rng().seed(20261226);
    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> list{1, 2};
        Util::Shuffle(list);
        ASSERT_TRUE(list == (std::vector<int>{1, 2}) || list == (std::vector<int>{2, 1}));
        swapped += list[0] == 2;
    }
    // About 6 standard deviations either side of one half.
    EXPECT_GT(swapped, kRuns / 2 - 200);
    // The deviation is sqrt(4000 * 0.5 * 0.5), about 31.6, so 200 is a little over six of them.
    EXPECT_LT(swapped, kRuns / 2 + 200);
}

TEST(UtilShuffle, ShortListsDrawNothingAndLongerOnesKeepTheirElements) {
    // A copy of the generator state; equality afterwards proves that no number was drawn for lists
    // of zero or one element.
    const std::mt19937 before = Util::rng();
    std::vector<int> empty;
    std::array<int, 1> one{7};
    Util::Shuffle(empty);
    Util::Shuffle(one);
    EXPECT_EQ(one[0], 7);
    EXPECT_TRUE(Util::rng() == before);

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Util::Shuffle(many);
    // Only the contents are compared, because the original order is itself a possible shuffle.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
