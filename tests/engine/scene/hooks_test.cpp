/*
 * Fixes the order and conditions in which components receive their hooks. Recorder writes each
 * hook to the fixture's log, and tests switch objects or components on and off, run frames and
 * compare the lines. onCreate and onActivate run inside the call that adds or activates a
 * component, while onStart waits for the first frame in which it is active. Within a frame the
 * order is start, fixed, frame, late. Clearing the log partway leaves only the hooks a test is
 * about.
 */
#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

using test::Log;

// Records every hook it receives as "<tag>.<hook>".
class Recorder : public engine::Behaviour {
    VELOR_CLASS(Recorder)
public:
    // The extra arguments of addComponent arrive here. The log is kept by reference, so it must
    // outlive the component.
    Recorder(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void onCreate() override { log_.add(tag_ + ".create"); }
    void onStart() override { log_.add(tag_ + ".start"); }
    void onActivate() override { log_.add(tag_ + ".activate"); }
    void onDeactivate() override { log_.add(tag_ + ".deactivate"); }
    void onFrame() override { log_.add(tag_ + ".frame"); }
    void onLateFrame() override { log_.add(tag_ + ".late"); }
    void onFixedStep() override { log_.add(tag_ + ".fixed"); }
    void onFocus(bool f) override { log_.add(tag_ + (f ? ".focus" : ".blur")); }
    void onQuit() override { log_.add(tag_ + ".quit"); }

private:
    Log& log_;
    std::string tag_;
};

using Lines = std::vector<std::string>;

class HooksTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // One fixed step per frame keeps the expected logs short.
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    }
    Log log;
};

TEST_F(HooksTest, CreateAndActivateRunInsideAddOnAnActiveObject) {
    auto& go = scene().createObject("a");
    go.addComponent<Recorder>(log, "a");
    EXPECT_EQ(log.lines, (Lines{"a.create", "a.activate"}));
}

TEST_F(HooksTest, ComponentOnInactiveObjectWaitsForActivation) {
    auto& go = scene().createObject("a");
    go.setActive(false);
    go.addComponent<Recorder>(log, "a");
    frames(2);
    EXPECT_TRUE(log.lines.empty());

    go.setActive(true);
    EXPECT_EQ(log.lines, (Lines{"a.create", "a.activate"}));
    log.clear();
    go.setActive(false);
    go.setActive(true);
    // onCreate runs only once; onActivate and onDeactivate on every change.
    EXPECT_EQ(log.lines, (Lines{"a.deactivate", "a.activate"}));
}

TEST_F(HooksTest, InactiveParentSilencesTheWholeSubtree) {
    auto& parent = scene().createObject("p");
    auto& child = scene().createObject("c", &parent);
    child.addComponent<Recorder>(log, "c");
    frames(1);
    log.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // activeSelf is the object's own switch, which the parent does not touch; activeInHierarchy
    // needs the ancestors to be on as well.
    EXPECT_TRUE(child.activeSelf());
    frames(3);
    EXPECT_EQ(log.lines, (Lines{"c.deactivate"}));

    // Switching the child on under an inactive parent changes nothing.
    log.clear();
    child.setActive(false);
    child.setActive(true);
    frames(1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HooksTest, StartRunsOnceBeforeTheFirstStepEvenAcrossDeactivation) {
    auto& go = scene().createObject("a");
    go.addComponent<Recorder>(log, "a");
    go.setActive(false);
    // This frame passes while the object is inactive and must not use up the pending onStart,
    // which then comes in the first of the two frames below and not in the second.
    frames(1);
    go.setActive(true);
    log.clear();
    frames(2);
    EXPECT_EQ(log.lines, (Lines{"a.start", "a.fixed", "a.frame", "a.late", "a.fixed", "a.frame", "a.late"}));
}

TEST_F(HooksTest, DisabledComponentGetsNoFrameHooks) {
    auto& go = scene().createObject("a");
    auto& r = go.addComponent<Recorder>(log, "a");
    frames(1);
    log.clear();
    // Disabling one component affects its hooks just as deactivating the whole object does, and
    // the frame in between adds nothing.
    r.setEnabled(false);
    frames(1);
    r.setEnabled(true);
    EXPECT_EQ(log.lines, (Lines{"a.deactivate", "a.activate"}));
}

TEST_F(HooksTest, FocusAndQuitReachOnlyActiveComponents) {
    auto& on = scene().createObject("on");
    on.addComponent<Recorder>(log, "on");
    auto& off = scene().createObject("off");
    off.addComponent<Recorder>(log, "off");
    off.setActive(false);
    log.clear();

    // Focus is taken away first, so that the later setFocus(true) is a real change.
    backend().queueFocusChange(false);
    frames(1);
    log.clear();
    runtime().setFocus(true);
    // Like setFocus, quit delivers its hook before it returns, with no frame needed. The second
    // call adds no second onQuit.
    runtime().quit();
    runtime().quit();
    EXPECT_EQ(log.lines, (Lines{"on.focus", "on.quit"}));
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(HooksTest, FocusChangeFromBackendIsDeliveredInTheInputPhase) {
    auto& on = scene().createObject("on");
    on.addComponent<Recorder>(log, "on");
    frames(1);
    log.clear();
    backend().queueFocusChange(false);
    frames(1);
    ASSERT_FALSE(log.lines.empty());
    // The focus hook comes ahead of the fixed, frame and late hooks of the same frame, which may
    // follow it in the log.
    EXPECT_EQ(log.lines.front(), "on.blur");
}

// A component that switches its own object off while it is being switched on.
class SelfDisabler : public engine::Behaviour {
    VELOR_CLASS(SelfDisabler)
public:
    explicit SelfDisabler(Log& log) : log_(log) {}
    void onCreate() override {
        log_.add("create");
        gameObject().setActive(false);
    }
    void onActivate() override { log_.add("activate"); }
    void onDeactivate() override { log_.add("deactivate"); }

private:
    Log& log_;
};

TEST_F(HooksTest, ObjectSwitchedOffInsideOnCreateIsNotActivated) {
    auto& go = scene().createObject("a");
    go.addComponent<SelfDisabler>(log);
    // The object is off again by the time onCreate returns, so onActivate is held back.
    // onDeactivate is not sent either, since nothing had been activated.
    EXPECT_EQ(log.lines, (Lines{"create"}));
    EXPECT_FALSE(go.activeSelf());
    go.setActive(true);
    // The activation held back earlier comes now, and onCreate is not repeated.
    EXPECT_EQ(log.lines, (Lines{"create", "activate"}));
}

TEST_F(HooksTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : engine::Behaviour {
        Log* log = nullptr;
        bool done = false;
        void onFrame() override {
            // Without this guard each frame would add another Recorder.
            if (done) return;
            done = true;
            gameObject().addComponent<Recorder>(*log, "late-comer");
        }
    };
    auto& go = scene().createObject("a");
    // The pointer is set after the component is added, which is early enough because onFrame first
    // runs inside frames().
    go.addComponent<Spawner>().log = &log;
    frames(1);
    // The late phase of this frame is still to come when the component is added, yet it gets no
    // late hook: it has to be started first.
    EXPECT_EQ(log.lines, (Lines{"late-comer.create", "late-comer.activate"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log.lines, (Lines{"late-comer.start", "late-comer.fixed", "late-comer.frame", "late-comer.late"}));
}

}  // namespace
