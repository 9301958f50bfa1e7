/*
 * Drives a StatableObject through its states on a small text-defined skeleton and checks which
 * hooks run, in which frame, and which state routine is left running. setState starts the new
 * state's routine, whose init hook logs and may start an animation; the events and the end of that
 * animation come back later as attack or cast hooks, logged with the frame number in front. The
 * fixture runs one frame before each test so that the unit is subscribed to those events. Expected
 * frame numbers are seconds times 60, counted from the frame in which the state was set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/time.h"
#include "support/headless_fixture.h"
#include "units/statable_object.h"

namespace {

using State = StateManager::State;

// Attack and CastSkill have two animations each, with attack1 and skill1 the first of their state.
// At 60 frames a second, skill1's fire falls on frame 6 and its end on frame 24.
constexpr const char* kUnit = R"(skeleton unit
bone root
animation idle duration=1 loop
animation move duration=0.5 loop
animation attack1 duration=0.5
event hit time=0.2
event step time=0.3
animation attack2 duration=0.5
event fire time=0.1
animation skill1 duration=0.4
event fire time=0.1
animation skill2 duration=0.4
animation damage duration=0.4 loop
)";

// Logs every hook; the init hooks play the state's animation as the unit base does, and Stiffen
// and CrowdControl have per-frame routines as monster behaviour would.
class LoggingStatable : public StatableObject {
    VELOR_CLASS(LoggingStatable)
public:
    std::vector<std::string> log;
    // Goes up once per frame for each live Stiffen routine, so two running side by side would show
    // as a doubled count.
    int stiffenFrames = 0;
    int crowdControlFrames = 0;
    // Makes crowdControlInit change the state again while the outer setState is still on the
    // stack.
    bool nestStiffenInCrowdControl = false;
    // Leaves the previous animation playing after a change to Move, so that its later events
    // arrive in a state they do not belong to.
    bool moveKeepsAnimation = false;

    void idleInit() override { played("idleInit", State::Idle); }
    void moveInit() override {
        if (moveKeepsAnimation)
            log.push_back("moveInit");
        else
            played("moveInit", State::Move);
    }
    void attackInit() override { played("attackInit", State::Attack); }
    void castSkillInit() override { played("castSkillInit", State::CastSkill); }
    void chattingInit() override { log.push_back("chattingInit"); }
    void attackEvent() override { add("attackEvent"); }
    void attackEnd() override { add("attackEnd"); }
    void castSkillEvent() override { add("castSkillEvent"); }
    void castSkillEnd() override { add("castSkillEnd"); }
    void crowdControlInit() override {
        log.push_back("crowdControlInit");
        if (nestStiffenInCrowdControl) setState(State::Stiffen);
    }
    void stiffenInit() override { log.push_back("stiffenInit"); }
    engine::Routine Stiffen() override { return counting(&StatableObject::stiffenInit, stiffenFrames); }
    engine::Routine CrowdControl() override { return counting(&StatableObject::crowdControlInit, crowdControlFrames); }

    // m_prevStateRoutine is the routine that the next state change stops, so this tells whether
    // there is still one to stop.
    bool isRecordedRoutineRunning() const { return isRoutineRunning(m_prevStateRoutine); }
    // Plays an animation without touching currentState, which lets a test pair a state with an
    // animation that is not its first.
    void play(const std::string& name) { playBoneAnimation(name, false); }

private:
    void played(const char* hook, State state) {
        log.push_back(hook);
        playBoneAnimation(state, 0);
    }
    // Gives entries such as "12 attackEvent", so that one comparison fixes the timing as well as
    // the order.
    void add(const char* hook) { log.push_back(std::to_string(engine::Time::frameCount()) + " " + hook); }
    // init runs before the first co_await, hence still inside setState, and the counter first
    // rises one frame later. The call through the member pointer is virtual, so it reaches the
    // logging override. counter stays a reference across suspensions, so the object must outlive
    // the routine.
    engine::Routine counting(void (StatableObject::*init)(), int& counter) {
        (this->*init)();
        for (;;) {
            co_await engine::nextFrame();
            ++counter;
        }
    }
};

class StatableObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& go = scene().createObject("unit");
        unit = &go.addComponent<LoggingStatable>();
        auto& node = scene().createObject("skeleton", &go);
        auto& view = node.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(engine::SkeletonData::parse(kUnit, "unit.skel"));
        view.initialize(true);
        // The skeleton is handed over by hand once it is initialised, and before the unit's first
        // frame, in which it subscribes.
        unit->cachedSkeleton = &view;
        unit->cachedSkeletonTransform = &node;
        frames(1);  // subscribed
    }
    std::string current() const { return unit->cachedSkeleton->animationState()->current()->animationName(); }
    LoggingStatable* unit = nullptr;
};

TEST_F(StatableObjectTest, EveryStateRunsItsOwnInitOnceAndItsRoutineEndsAfterAFrame) {
    EXPECT_EQ(unit->currentState, State::None);
    const std::pair<State, const char*> cases[] = {
        {State::Idle, "idleInit"},       {State::Move, "moveInit"},           {State::Attack, "attackInit"},
        {State::CastSkill, "castSkillInit"}, {State::Chatting, "chattingInit"},
    };
    for (const auto& [state, hook] : cases) {
        SCOPED_TRACE(hook);
        unit->log.clear();
        unit->setState(state);
        EXPECT_EQ(unit->currentState, state);
        EXPECT_EQ(unit->log, (std::vector<std::string>{hook}));  // inside setState
        // The routine is suspended until the next frame here, so it counts as running although its
        // init is done.
        EXPECT_TRUE(unit->isRecordedRoutineRunning());
        frames(1);
        EXPECT_FALSE(unit->isRecordedRoutineRunning());
    }
    for (State state : {State::Die, State::Wait}) {
        unit->setState(state);
        EXPECT_EQ(unit->currentState, state);
    }
}

TEST_F(StatableObjectTest, TheLockDropsRequestsUntilOpened) {
    unit->setState(State::Attack);
    frames(3);
    unit->setStateLock(true);
    unit->log.clear();
    unit->setState(State::Move);
    unit->setState(State::Idle);
    EXPECT_EQ(unit->currentState, State::Attack);
    EXPECT_EQ(current(), "attack1");
    EXPECT_TRUE(unit->log.empty());
    frames(30);  // the attack still plays and completes in Attack
    // Cuts off the frame number and the space after it, as only the hook's name matters here.
    EXPECT_EQ(unit->log.back().substr(unit->log.back().find(' ') + 1), "attackEnd");
    unit->setStateLock(false);
    unit->setState(State::Move);  // dropped requests were not queued
    EXPECT_EQ(unit->currentState, State::Move);
    EXPECT_EQ(unit->log.back(), "moveInit");
}

TEST_F(StatableObjectTest, RequestingTheCurrentStateRestartsIt) {
    unit->setState(State::Idle);
    unit->setState(State::Idle);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"idleInit", "idleInit"}));
    // A per-frame routine is restarted, not doubled.
    unit->setState(State::Stiffen);
    frames(3);
    unit->setState(State::Stiffen);
    frames(3);
    // 3 + 3 frames; had the first routine lived on beside the second, the count would be 3 + 6 =
    // 9.
    EXPECT_EQ(unit->stiffenFrames, 6);
}

TEST_F(StatableObjectTest, AnimationEventsReachOnlyTheStateTheyBelongTo) {
    // attack1: "hit" at 0.2 s (frame 12 after its start), "step" at 0.3 s, complete at 0.5 s.
    unit->setState(State::Attack);
    const std::uint64_t start = engine::Time::frameCount();
    // One frame more than the 30 that attack1 lasts, so that its end is in the log.
    frames(31);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"attackInit", std::to_string(start + 12) + " attackEvent",
                                                   std::to_string(start + 30) + " attackEnd"}));

    // Switched to Move before the hit: nothing.
    unit->log.clear();
    unit->setState(State::Idle);
    unit->setState(State::Attack);
    frames(5);
    unit->moveKeepsAnimation = true;
    unit->setState(State::Move);  // attack1 plays on into its hit and its end
    // With the 5 frames before the switch this makes 35, past both the hit at 12 and the end at
    // 30.
    frames(30);
    EXPECT_EQ(current(), "attack1");
    EXPECT_EQ(unit->log, (std::vector<std::string>{"idleInit", "attackInit", "moveInit"}));

    // In Attack, another animation's "fire" and completion call nothing.
    unit->log.clear();
    unit->setState(State::Attack);
    // The fire of attack2 at frame 6 and its end at frame 30 both fall within the next 35 frames,
    // with the state still Attack.
    unit->play("attack2");
    frames(35);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"attackInit"}));

    // CastSkill: skill1 calls the cast hooks; skill2 (not the state's first) completes silently.
    unit->log.clear();
    unit->setState(State::CastSkill);
    const std::uint64_t cast = engine::Time::frameCount();
    // Passes the end of skill1 at frame 24, so both cast hooks are logged before skill2 takes
    // over.
    frames(25);
    unit->play("skill2");
    frames(30);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"castSkillInit", std::to_string(cast + 6) + " castSkillEvent",
                                                   std::to_string(cast + 24) + " castSkillEnd"}));
}

TEST_F(StatableObjectTest, NoneLogsAndLeavesNoRoutineRunning) {
    unit->setState(State::Stiffen);
    frames(2);
    unit->setState(State::None);
    EXPECT_EQ(unit->currentState, State::None);
    EXPECT_FALSE(unit->isRecordedRoutineRunning());
    frames(3);
    // Still the count from before the change: None stopped the Stiffen routine without putting
    // another in its place.
    EXPECT_EQ(unit->stiffenFrames, 2);
    unit->setState(State::Length);
    EXPECT_EQ(unit->currentState, State::Length);
    // A value outside the enumerators must be survivable; like None, it yields an empty routine
    // below.
    unit->setState(static_cast<State>(42));
    EXPECT_FALSE(unit->getStateUpdateRoutine(static_cast<State>(42)));
    EXPECT_FALSE(unit->getStateUpdateRoutine(State::None));
    EXPECT_TRUE(unit->getStateUpdateRoutine(State::Chatting));
}

TEST_F(StatableObjectTest, AStateSetInsideAnInitIsTheOneTheNextChangeStops) {
    // The inner setState finishes first and records the Stiffen routine. When control returns to
    // the outer call, that record must stay: if the CrowdControl routine replaced it, the change
    // to Idle would stop the wrong one and stiffenFrames would run on past 3.
    unit->nestStiffenInCrowdControl = true;
    unit->setState(State::CrowdControl);
    EXPECT_EQ(unit->currentState, State::Stiffen);
    EXPECT_EQ(unit->log, (std::vector<std::string>{"crowdControlInit", "stiffenInit"}));
    frames(3);
    EXPECT_EQ(unit->stiffenFrames, 3);
    EXPECT_EQ(unit->crowdControlFrames, 0);  // the outer state's routine was ended
    unit->setState(State::Idle);
    frames(3);
    EXPECT_EQ(unit->stiffenFrames, 3);  // stopped by the next change
}

TEST_F(StatableObjectTest, AnInactiveUnitOnlyChangesItsStateValue) {
    // On an inactive object the new value is stored, but no init hook runs and no routine is
    // started.
    unit->gameObject().setActive(false);
    unit->setState(State::Move);
    EXPECT_EQ(unit->currentState, State::Move);
    EXPECT_TRUE(unit->log.empty());
    EXPECT_FALSE(unit->isRecordedRoutineRunning());
}

}  // namespace
