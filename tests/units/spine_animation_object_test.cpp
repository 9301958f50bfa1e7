/*
 * Plays animations on a small text-defined skeleton and checks how a unit turns its state into an
 * animation name, loop flag, speed and facing. The unit subscribes to the skeleton's events in its
 * first frame, and a logging subclass records each event with its frame number, so the tests can
 * check order as well as timing. The name of the current animation is the central shared state:
 * playing sets it, a reported end or a deactivation clears it, and while it matches, a repeated
 * request is ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation_manager.h"
#include "core/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/headless_fixture.h"
#include "units/spine_animation_object.h"

namespace {

using State = StateManager::State;

// The loop marks belong to the data and don't decide how a state plays: Die plays idle once
// although idle is marked loop, and Stiffen loops damage although it isn't. The hit event belongs
// to attack1, the animation above it.
constexpr const char* kUnit = R"(skeleton unit
bone root
bone center parent=root y=0.35
animation idle duration=1 loop
animation move duration=0.5 loop
animation attack1 duration=0.5
event hit time=0.2
animation skill1 duration=0.8
animation skill3 duration=0.8
animation damage duration=0.4
)";

// A unit whose handlers log what reaches them, as the state machine's overrides would.
class LoggingUnit : public SpineAnimationObject {
    VELOR_CLASS(LoggingUnit)
public:
    std::vector<std::string> log;
    const std::string& currentAnimationName() const { return m_currentAnimationName; }

    void OnAnimationStart(const engine::TrackEntry& e) override { add("start", e); }
    void OnAnimationComplete(const engine::TrackEntry& e) override { add("complete", e); }
    void OnAnimationEvent(const engine::TrackEntry& e, const engine::EventKey& k) override { add("event", e, k.name); }
    // The base handler must still run, because it clears the current animation name; without it a
    // later request for the same animation would be ignored.
    void OnAnimationEnd(const engine::TrackEntry& e) override {
        add("end", e);
        SpineAnimationObject::OnAnimationEnd(e);
    }

private:
    // Builds lines such as "13 event attack1 hit": frame number, kind, animation and, for events,
    // the event's name.
    void add(const char* kind, const engine::TrackEntry& e, const std::string& extra = {}) {
        log.push_back(std::to_string(engine::Time::frameCount()) + " " + kind + " " + e.animationName() +
                      (extra.empty() ? "" : " " + extra));
    }
};

class SpineAnimationObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The scale is static and outlives a test, so it is reset before and after each one.
        GameManager::timeScale = 1.0f;
    }
    void TearDown() override {
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
    }

    // A unit with its world skeleton on a child, past its first frame (subscribed).
    LoggingUnit& makeUnit() {
        auto& go = scene().createObject("unit");
        auto& unit = go.addComponent<LoggingUnit>();
        auto& node = scene().createObject("skeleton", &go);
        auto& view = node.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(engine::SkeletonData::parse(kUnit, "unit.skel"));
        view.initialize(true);
        // The skeleton has to be linked before the frame below, since the unit subscribes to it
        // there. That frame is number 1, which is why the logs start at 2.
        unit.cachedSkeleton = &view;
        unit.cachedSkeletonTransform = &node;
        frames(1);
        return unit;
    }
    static engine::AnimationState& state(LoggingUnit& u) { return *u.cachedSkeleton->animationState(); }
};

TEST(AnimationManagerTest, NamesEveryState) {
    const std::pair<State, std::string> cases[] = {
        {State::Idle, "idle"},      {State::Move, "move"},           {State::Attack, "attack1"},
        {State::Die, "idle"},       {State::CastSkill, "skill1"},    {State::Wait, "idle"},
        {State::CrowdControl, "damage"}, {State::Stiffen, "damage"}, {State::Chatting, "idle"},
        {State::None, ""},          {State::Length, ""},
    };
    for (const auto& [s, name] : cases) EXPECT_EQ(AnimationManager::getAnimationName(s, 0), name) << static_cast<int>(s);
    // Skill indices count from 0 and names from 1, so 2 gives skill3 and 9 gives skill10, whether
    // or not a skeleton has such an animation. Attack ignores the index: 3 still gives attack1.
    EXPECT_EQ(AnimationManager::getAnimationName(State::CastSkill, 2), "skill3");
    EXPECT_EQ(AnimationManager::getAnimationName(State::CastSkill, 9), "skill10");
    EXPECT_EQ(AnimationManager::getAnimationName(State::Attack, 3), "attack1");
}

TEST_F(SpineAnimationObjectTest, StatesPlayTheirAnimationWithTheirLoopFlag) {
    struct Case {
        State state;
        int index;
        const char* name;
        bool loop;
    };
    const Case cases[] = {
        {State::CastSkill, 2, "skill3", false}, {State::Idle, 7, "idle", true},  {State::Die, 0, "idle", false},
        {State::Attack, 0, "attack1", false},   {State::Move, 0, "move", true},  {State::Stiffen, 0, "damage", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene for each case. The old one goes first and the new one stays up, so
        // the TearDown that GoogleTest runs after the body still has its SetUp.
        TearDown();
        SetUp();
        auto& unit = makeUnit();
        // The type of the second argument picks the overload: an int is a skill index and the
        // state supplies the loop flag, a bool is the loop flag itself. Writing 1 for true would
        // therefore change the meaning.
        unit.playBoneAnimation(c.state, c.index);
        ASSERT_NE(state(unit).current(), nullptr);
        EXPECT_EQ(state(unit).current()->animationName(), c.name);
        EXPECT_EQ(state(unit).current()->loop(), c.loop);
    }
    auto& unit = makeUnit();
    unit.playBoneAnimation(State::Attack, true);  // the loop flag as given
    EXPECT_TRUE(state(unit).current()->loop());
}

TEST_F(SpineAnimationObjectTest, PlayingAnimationIsNotRestartedUntilAnEndIsReported) {
    auto& unit = makeUnit();
    unit.playBoneAnimation(State::Idle, 0);
    frames(1);
    const engine::TrackEntry* idle = state(unit).current();
    // The name still matches, so the call is dropped and the entry stays the same object four
    // frames after it began.
    unit.playBoneAnimation(State::Idle, 0);
    frames(3);
    EXPECT_EQ(state(unit).current(), idle);

    unit.playBoneAnimation(State::Attack, 0);
    unit.playBoneAnimation(State::Attack, 0);  // twice in a row: one entry
    const engine::TrackEntry* attack = state(unit).current();
    EXPECT_EQ(unit.currentAnimationName(), "attack1");
    frames(1);  // the end of the replaced idle is reported here
    // The end of idle clears the name although attack1 is already playing. From here until the
    // next start the unit no longer knows what it plays, and so the next request replaces the
    // entry.
    EXPECT_EQ(unit.currentAnimationName(), "");
    EXPECT_EQ(state(unit).current(), attack);
    unit.playBoneAnimation(State::Attack, 0);  // now it starts again
    EXPECT_NE(state(unit).current(), attack);
    frames(1);
    // Frame 6 reports the old animation's end before the new one's start, and frame 7 does the
    // same for attack1 replaced by itself.
    EXPECT_EQ(unit.log, (std::vector<std::string>{"2 start idle", "6 end idle", "6 start attack1", "7 end attack1",
                                                  "7 start attack1"}));
}

TEST_F(SpineAnimationObjectTest, SpeedIsGameTimeScaleTimesTheFactorAtStart) {
    auto& unit = makeUnit();
    unit.setTimeScale(State::Attack, 0.5f);
    GameManager::timeScale = 2.0f;
    unit.playBoneAnimation(State::Attack, 0);
    // 2.0 from the game times 0.5 for the attack gives 1.0.
    EXPECT_FLOAT_EQ(state(unit).timeScale(), 1.0f);
    unit.setTimeScale("attack1", 4.0f);  // for the next start only
    EXPECT_FLOAT_EQ(state(unit).timeScale(), 1.0f);
    unit.playBoneAnimation("move", true);  // no factor yet: 1
    EXPECT_FLOAT_EQ(state(unit).timeScale(), 2.0f);
    frames(1);
    unit.playBoneAnimation(State::Attack, 0);
    // Factors are stored by animation name, so the 4.0 set for "attack1" replaced the 0.5 set
    // through State::Attack: 2.0 * 4.0 = 8.0.
    EXPECT_FLOAT_EQ(state(unit).timeScale(), 8.0f);
}

TEST_F(SpineAnimationObjectTest, OnlyLeftFlips) {
    auto& unit = makeUnit();
    // None comes after Left on purpose of the check: it has to remove the flip and not merely
    // leave the last facing in place.
    const std::pair<MovingObject::Direction, bool> cases[] = {
        {MovingObject::Direction::Left, true},
        {MovingObject::Direction::Right, false},
        {MovingObject::Direction::Left, true},
        {MovingObject::Direction::None, false},
    };
    for (const auto& [direction, flipped] : cases) {
        unit.setDirection(direction);
        EXPECT_EQ(unit.currentDirection, direction);
        EXPECT_EQ(unit.cachedSkeleton->skeleton()->flipX(), flipped);
    }
    // Facing is a flag on the skeleton; the transform isn't mirrored through a negative scale.
    EXPECT_EQ(unit.cachedSkeletonTransform->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(SpineAnimationObjectTest, UISkeletonTakesOverEveryOperation) {
    auto& go = scene().createObject("portrait");
    auto& unit = go.addComponent<LoggingUnit>();
    auto& world = go.addComponent<engine::WorldSkeleton>();
    auto& ui = go.addComponent<engine::UISkeleton>();
    // The casts give both pointers the common base type that the braced list needs.
    for (engine::SkeletonView* v : {static_cast<engine::SkeletonView*>(&world), static_cast<engine::SkeletonView*>(&ui)}) {
        v->setSkeletonDataAsset(engine::SkeletonData::parse(kUnit, "unit.skel"));
        v->initialize(true);
    }
    unit.cachedSkeleton = &world;
    unit.cachedSkeletonUI = &ui;
    EXPECT_TRUE(unit.isUISkeleton());
    frames(1);
    // The flag is true for a world skeleton the unit actually uses, as the reuse test below shows;
    // with a UI skeleton present the world one is left out.
    EXPECT_FALSE(world.clearStateOnDeactivate);
    unit.playBoneAnimation(State::Move, 0);
    unit.setDirection(MovingObject::Direction::Left);
    frames(1);
    EXPECT_EQ(ui.animationState()->current()->animationName(), "move");
    EXPECT_EQ(world.animationState()->current(), nullptr);
    EXPECT_TRUE(ui.skeleton()->flipX());
    EXPECT_FALSE(world.skeleton()->flipX());
    EXPECT_EQ(unit.log, (std::vector<std::string>{"2 start move"}));
}

TEST_F(SpineAnimationObjectTest, HandlersAreSubscribedOnce) {
    auto& unit = makeUnit();
    unit.addAnimationEvent();
    unit.addAnimationEvent();
    unit.playBoneAnimation(State::Attack, 0);
    // At 60 frames a second the first step falls in frame 2. The hit at 0.2 s is the 12th step,
    // frame 13, and the end at 0.5 s the 30th, frame 31. A double subscription would log each line
    // twice.
    frames(30);
    EXPECT_EQ(unit.log, (std::vector<std::string>{"2 start attack1", "13 event attack1 hit", "31 complete attack1"}));
    unit.removeAnimationEvent();
    unit.playBoneAnimation(State::Idle, 0);
    frames(2);
    EXPECT_EQ(unit.log.size(), 3u);
    EXPECT_EQ(state(unit).start.count(), 0u);
}

TEST_F(SpineAnimationObjectTest, DeactivatedUnitStartsCleanOnReuse) {
    auto& unit = makeUnit();
    EXPECT_TRUE(unit.cachedSkeleton->clearStateOnDeactivate);
    unit.playBoneAnimation(State::Idle, 0);
    frames(2);
    unit.gameObject().setActive(false);  // recycled
    EXPECT_EQ(state(unit).current(), nullptr);
    // The name has to go together with the animation state. If "idle" survived the deactivation,
    // the request after the respawn would be taken for a repeat and the unit would stand without
    // an animation.
    EXPECT_EQ(unit.currentAnimationName(), "");
    unit.gameObject().setActive(true);  // spawned again
    unit.playBoneAnimation(State::Idle, 0);
    ASSERT_NE(state(unit).current(), nullptr);
    EXPECT_EQ(state(unit).current()->animationName(), "idle");
}

TEST_F(SpineAnimationObjectTest, WithoutSkeletonNothingHappens) {
    auto& unit = scene().createObject("bare").addComponent<LoggingUnit>();
    frames(1);
    unit.playBoneAnimation(State::Attack, 0);
    unit.playBoneAnimation("idle", true);
    unit.setDirection(MovingObject::Direction::Left);
    unit.addAnimationEvent();
    // The name stays empty because nothing was started, while the direction is recorded even
    // without a skeleton to flip.
    EXPECT_EQ(unit.currentAnimationName(), "");
    EXPECT_EQ(unit.currentDirection, MovingObject::Direction::Left);
}

TEST_F(SpineAnimationObjectTest, DestroyedUnitLeavesTheSkeletonUnsubscribed) {
    auto& unitObject = scene().createObject("unit");
    auto& unit = unitObject.addComponent<LoggingUnit>();
    // The skeleton sits on another object and outlives the unit, so destroying the unit has to
    // remove its handlers; otherwise the skeleton would call into a freed object.
    auto& view = scene().createObject("elsewhere").addComponent<engine::WorldSkeleton>();
    view.setSkeletonDataAsset(engine::SkeletonData::parse(kUnit, "unit.skel"));
    view.initialize(true);
    unit.cachedSkeleton = &view;
    frames(1);
    EXPECT_EQ(view.animationState()->end.count(), 1u);
    engine::GameObject::destroy(&unitObject);
    frames(1);  // freed at the end of the frame
    EXPECT_EQ(view.animationState()->end.count(), 0u);
    // Starts an animation after the unit is gone, so that events are raised with no listener left.
    view.animationState()->setAnimation("idle", true);
    frames(2);
}

}  // namespace
