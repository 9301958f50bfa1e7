/*
 * Pins down what one frame of the runtime does, and in which order, by letting each participant
 * write a word into one shared log and comparing the whole list. The probe behaviour logs its
 * callbacks and routines, and the backend logs input and drawing. The other tests check how frame
 * time turns into fixed steps and that the clocks accept replacement sources. The engine's time is
 * global state, so each test resets the statics on entry and again on exit.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "support/headless_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Probe : public engine::Behaviour {
    VELOR_CLASS(Probe)
public:
    explicit Probe(test::Log& log) : log_(log) {}
    void onStart() override {
        log_.add("start");
        startRoutine(everyFrame());
        startRoutine(everyFixedStep());
    }
    void onFixedStep() override { log_.add("fixed"); }
    void onFrame() override { log_.add("frame"); }
    void onLateFrame() override { log_.add("late"); }

private:
    // Suspends before it logs, so starting the routine adds nothing to the log by itself.
    engine::Routine everyFrame() {
        for (;;) {
            co_await engine::nextFrame();
            log_.add("routine");
        }
    }
    engine::Routine everyFixedStep() {
        for (;;) {
            co_await engine::nextFixedStep();
            log_.add("fixed-routine");
        }
    }
    test::Log& log_;
};

// Draws by writing into the log, so drawing shows up in the order too.
class LoggingBackend : public engine::HeadlessBackend {
public:
    explicit LoggingBackend(test::Log& log) : log_(log) {}
    engine::Input::FrameState pollInput() override {
        log_.add("input");
        return {};
    }
    void draw(engine::Scene&) override { log_.add("draw"); }

private:
    test::Log& log_;
};

TEST(FrameOrder, TwoFramesWithTwoFixedStepsEach) {
    engine::StaticReset::resetAll();
    // Declared before the runtime, so it outlives the probe and the backend, which both hold a
    // reference to it.
    test::Log log;
    auto backend = std::make_unique<LoggingBackend>(log);
    // 0.04 s per frame over 0.02 s per fixed step gives exactly two steps in each frame.
    backend->setFrameTime(0.04f);
    engine::Runtime runtime(std::move(backend));
    engine::Time::setFixedDeltaTime(0.02f);
    runtime.addAnimationSystem([&] { log.add("animation"); });

    auto& go = runtime.scene().createObject("probe");
    go.addComponent<Probe>(log);
    runtime.run(2);

    const Lines oneFrame = {"input", "fixed", "fixed-routine", "fixed", "fixed-routine",
                            "frame", "routine", "animation", "late", "draw"};
    // onStart runs before the first fixed step, so the fixed-step routine it starts already
    // resumes in the first frame; its frame routine waits for the second frame.
    Lines expected = {"input", "start", "fixed", "fixed-routine", "fixed", "fixed-routine",
                      "frame", "animation", "late", "draw"};
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(log.lines, expected);
    engine::StaticReset::resetAll();
}

TEST(FrameOrder, FixedStepsCatchUpButNotWithoutBound) {
    engine::StaticReset::resetAll();
    auto backend = std::make_unique<engine::HeadlessBackend>(0.05f);
    // The runtime takes ownership of the backend below; this plain pointer stays usable while the
    // runtime lives.
    auto* b = backend.get();
    engine::Runtime runtime(std::move(backend));
    engine::Time::setFixedDeltaTime(0.02f);

    runtime.run(2);  // 0.1 s of frames -> 5 steps
    EXPECT_EQ(engine::Time::fixedStepCount(), 5u);
    b->setFrameTime(10.0f);  // a long stall catches up at most a third of a second
    runtime.run(1);
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s), where the full 10 s would need
    // 500.
    EXPECT_EQ(engine::Time::fixedStepCount(), 5u + 16u);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
    // The cap limits the fixed steps but not the game clock, which takes the whole stall: 0.05 +
    // 0.05 + 10.
    EXPECT_NEAR(engine::Time::time(), 10.1, 1e-6);
    engine::StaticReset::resetAll();
}

TEST(FrameOrder, ClocksCanBeInjected) {
    engine::StaticReset::resetAll();
    const auto fixedUtc = engine::Time::UtcClock::time_point(std::chrono::seconds(1700000000));
    engine::Time::setUtcSource([&] { return fixedUtc; });
    engine::Time::setRealtimeSource([] { return 42.5; });
    EXPECT_EQ(engine::Time::utcNow(), fixedUtc);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 42.5f);
    engine::StaticReset::resetAll();
    // The reset drops both injected sources: UTC leaves the fixed moment and the realtime clock
    // reads zero again.
    EXPECT_NE(engine::Time::utcNow(), fixedUtc);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 0.0f);
}

}  // namespace
