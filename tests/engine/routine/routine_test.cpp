/*
 * Pins down when coroutine routines run: the first step inside startRoutine, later steps when a
 * wait such as nextFrame, waitSeconds or waitUntil lets them go on in a later frame. Behaviours
 * host the routines, and the scene's routine list counts those still running. Tests start a
 * routine, step time with frames(), and compare logged lines or counters with the expected order.
 * Stopping the handle, deactivating the host or destroying it keeps a routine from being resumed.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "support/headless_fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct Host : engine::Behaviour {
    VELOR_CLASS(Host)
public:
    test::Log* log = nullptr;

    // tag is taken by value so that it lives in the coroutine frame; a reference to the caller's
    // temporary would dangle after the first co_await.
    engine::Routine steps(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            log->add(tag + std::to_string(i));
            co_await engine::nextFrame();
        }
        log->add(tag + ".end");
    }
    engine::Routine afterSeconds(double seconds) {
        log->add("wait@" + std::to_string(engine::Time::frameCount()));
        co_await engine::waitSeconds(seconds);
        log->add("woke@" + std::to_string(engine::Time::frameCount()));
    }
    // The routine holds only a reference to the flag, so the caller's variable must outlive the
    // wait. In return a test can flip it while the routine is suspended.
    engine::Routine untilFlag(const bool& flag) {
        co_await engine::waitUntil([&flag] { return flag; });
        log->add("flag@" + std::to_string(engine::Time::frameCount()));
    }
};

class RoutineTest : public test::HeadlessTest {
protected:
    Host& makeHost(const std::string& name) {
        auto& h = scene().createObject(name).addComponent<Host>();
        h.log = &log;
        return h;
    }
    test::Log log;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestOncePerFrame) {
    Host& h = makeHost("h");
    auto handle = h.startRoutine(h.steps("a", 3));
    EXPECT_EQ(log.lines, (Lines{"a0"}));
    EXPECT_TRUE(h.isRoutineRunning(handle));
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"a0", "a1"}));
    // Two resumes finish the routine: one logs a2, the next leaves the loop and logs a.end. The
    // other three frames must add nothing.
    frames(5);
    EXPECT_EQ(log.lines, (Lines{"a0", "a1", "a2", "a.end"}));
    EXPECT_FALSE(h.isRoutineRunning(handle));
    EXPECT_EQ(scene().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
    Host& h = makeHost("h");
    auto a = h.startRoutine(h.steps("a", 5));
    h.startRoutine(h.steps("b", 5));
    h.stopRoutine(a);
    h.stopRoutine(a);  // a second stop is harmless
    log.clear();
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"b1"}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsAllItsRoutines) {
    auto& parent = scene().createObject("p");
    auto& go = scene().createObject("h", &parent);
    Host& h = go.addComponent<Host>();
    h.log = &log;
    h.startRoutine(h.steps("a", 5));
    h.startRoutine(h.steps("b", 5));
    parent.setActive(false);
    EXPECT_EQ(scene().routines().runningCount(), 0u);
    // Switching back on must not revive the routines: they were dropped, not paused.
    parent.setActive(true);
    log.clear();
    frames(3);
    EXPECT_TRUE(log.lines.empty());
    // An inactive host cannot start routines.
    parent.setActive(false);
    EXPECT_FALSE(h.startRoutine(h.steps("c", 1)));
}

TEST_F(RoutineTest, ResumedInStartOrderAcrossHosts) {
    Host& x = makeHost("x");
    Host& y = makeHost("y");
    y.startRoutine(y.steps("y", 2));
    x.startRoutine(x.steps("x", 2));
    y.startRoutine(y.steps("z", 2));
    // The first steps y0, x0 and z0 have already run. An order by host creation would now put x1
    // first, and grouping by host would put z1 before x1.
    log.clear();
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"y1", "x1", "z1"}));
}

TEST_F(RoutineTest, SecondsWaitAlwaysEndsInALaterFrame) {
    struct Case {
        double seconds;
        std::string woke;
    };
    // 60 frames per second: 0 and negative waits end next frame, 0.5 s after 30 frames.
    for (const Case& c : {Case{0.0, "woke@1"}, Case{-1.0, "woke@1"}, Case{0.5, "woke@30"}, Case{1.0, "woke@60"}}) {
        // Starts the fixture afresh so that the frame count is 0 again, as the expected wait@0
        // needs. The log belongs to the derived fixture, so it is cleared by hand below.
        SetUp();
        Host& h = makeHost("h");
        h.startRoutine(h.afterSeconds(c.seconds));
        frames(120);
        EXPECT_EQ(log.lines, (Lines{"wait@0", c.woke})) << "seconds " << c.seconds;
        log.clear();
        TearDown();
    }
}

TEST_F(RoutineTest, ConditionIsPolledFromTheNextFrame) {
    Host& h = makeHost("h");
    bool flag = true;
    h.startRoutine(h.untilFlag(flag));
    EXPECT_TRUE(log.lines.empty());
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"flag@1"}));

    log.clear();
    flag = false;
    h.startRoutine(h.untilFlag(flag));
    frames(3);
    EXPECT_TRUE(log.lines.empty());
    flag = true;
    // The second routine started after frame 1 and waited through frames 2 to 4, so the flag is
    // first seen true in frame 5.
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"flag@5"}));
}

TEST_F(RoutineTest, CustomWaitObjectIsPolled) {
    struct Countdown {
        int left = 3;
        // The polls give 2, 1, then 0, which ends the wait in the third frame. That holds only if
        // starting the routine does not poll; one extra poll there would end it a frame early.
        bool keepWaiting() { return --left > 0; }
    };
    struct Waiter : engine::Behaviour {
        Countdown countdown;
        bool done = false;
        engine::Routine run() {
            co_await engine::waitFor(countdown);
            done = true;
        }
    };
    auto& w = scene().createObject("w").addComponent<Waiter>();
    w.startRoutine(w.run());
    frames(2);
    EXPECT_FALSE(w.done);
    frames(1);
    EXPECT_TRUE(w.done);
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterOnFixedStep) {
    struct Physics : engine::Behaviour {
        std::vector<std::string> seen;
        void onFixedStep() override { seen.push_back("step"); }
        engine::Routine run() {
            for (int i = 0; i < 2; ++i) {
                co_await engine::nextFixedStep();
                seen.push_back("routine");
            }
        }
    };
    // One fixed step per frame, so the three frames below give exactly three steps. The routine
    // waits for two of them, which leaves the last step without a partner.
    engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    auto& p = scene().createObject("p").addComponent<Physics>();
    frames(1);  // starts the component
    p.seen.clear();
    p.startRoutine(p.run());
    frames(3);
    EXPECT_EQ(p.seen, (Lines{"step", "routine", "step", "routine", "step"}));
}

TEST_F(RoutineTest, RoutineCanStopItselfAndStartOthers) {
    struct Self : engine::Behaviour {
        engine::RoutineHandle mine;
        int after = 0;
        int child = 0;
        engine::Routine childRun() {
            ++child;
            co_await engine::nextFrame();
            ++child;
        }
        engine::Routine run() {
            // mine is assigned only after startRoutine returns, and the first step runs inside
            // that call, so run must suspend before it uses the handle.
            co_await engine::nextFrame();
            startRoutine(childRun());
            // After this the routine is not resumed past its next co_await, so after stays 0. The
            // child is a routine of its own and goes on to 2.
            stopRoutine(mine);
            co_await engine::nextFrame();
            ++after;
        }
    };
    auto& s = scene().createObject("s").addComponent<Self>();
    s.mine = s.startRoutine(s.run());
    frames(3);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(s.child, 2);
    EXPECT_EQ(scene().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHostInsideItsRoutineIsSafe) {
    struct Doomed : engine::Behaviour {
        int* reached = nullptr;
        engine::Routine run() {
            co_await engine::nextFrame();
            engine::GameObject::destroy(&gameObject());
            // The step in progress goes on after destroy. Reading the member reached here relies
            // on the host's memory lasting until the routine suspends again.
            ++*reached;
            co_await engine::nextFrame();
            ++*reached;
        }
    };
    int reached = 0;
    auto& d = scene().createObject("d").addComponent<Doomed>();
    d.reached = &reached;
    d.startRoutine(d.run());
    frames(3);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(scene().rootCount(), 0u);
}

}  // namespace
