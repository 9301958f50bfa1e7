/*
 * Tests how skeleton animations advance and report, using a small figure parsed from text. A view
 * builds its skeleton and animation state in initialize; setAnimation then changes the current
 * entry, while start, end, event and complete are delivered when the skeleton advances, after the
 * onFrame phase. Recorder subscribes to them and stamps each line with the frame count, so both
 * order and timing can be checked at 60 frames per second. Clearing on deactivation and a forced
 * initialize are different: they report the end at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/time.h"
#include "support/headless_fixture.h"

namespace {

// The bone fire sits at the sum of the offsets above it, (0.4, 0.35 + 0.05). Only red replaces the
// body attachment; blue has no attach line. At 60 frames per second the hit event falls on frame
// 12 of attack1, and the animation ends on frame 30.
constexpr const char* kFigure = R"(skeleton figure
bone root
bone center parent=root y=0.35
bone fire parent=center x=0.4 y=0.05
slot body bone=center attachment=body
skin red color=#ff0000
attach body red_body
skin blue color=#0000ff
animation idle duration=1 loop
animation walk duration=0.5 loop
event step time=0
animation attack1 duration=0.5
event hit time=0.2
animation skill1 duration=0.8
event fire time=0.4
)";

// Each call parses the text again and so gives a separate data object.
std::shared_ptr<const engine::SkeletonData> figure() { return engine::SkeletonData::parse(kFigure, "figure.skel"); }

// Logs every notification of a state as "frame kind animation[ event]".
struct Recorder {
    std::vector<std::string> lines;
    std::function<void(const engine::TrackEntry&)> onComplete;

    // The subscriptions are keyed by this and capture it, so a Recorder must stay at its address
    // for as long as the state can notify it.
    void attach(engine::AnimationState& s) {
        s.start.add(this, [this](const engine::TrackEntry& e) { log("start", e); });
        s.complete.add(this, [this](const engine::TrackEntry& e) {
            // Logged before the callback runs, so that lines caused by what the callback changes
            // come after this one.
            log("complete", e);
            if (onComplete) onComplete(e);
        });
        s.end.add(this, [this](const engine::TrackEntry& e) { log("end", e); });
        s.event.add(this, [this](const engine::TrackEntry& e, const engine::EventKey& k) { log("event", e, k.name); });
    }
    void log(const char* kind, const engine::TrackEntry& e, const std::string& extra = {}) {
        lines.push_back(std::to_string(engine::Time::frameCount()) + " " + kind + " " + e.animationName() +
                        (extra.empty() ? "" : " " + extra));
    }
};

// Runs a callback in onFrame or onLateFrame of a chosen frame.
class FrameHook : public engine::Behaviour {
    VELOR_CLASS(FrameHook)
public:
    std::uint64_t frame = 0;
    bool late = false;
    std::function<void()> work;
    void onFrame() override {
        // work must be set before the chosen frame arrives, because calling an empty std::function
        // throws.
        if (!late && engine::Time::frameCount() == frame) work();
    }
    void onLateFrame() override {
        if (late && engine::Time::frameCount() == frame) work();
    }
};

class AnimationStateTest : public test::HeadlessTest {
protected:
    engine::WorldSkeleton& makeView(const std::string& starting = {}) {
        auto& go = scene().createObject("unit");
        auto& view = go.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(figure());
        // Must be set before initialize, which uses it to choose the first animation.
        view.startingAnimation = starting;
        view.initialize(true);
        return view;
    }
};

TEST_F(AnimationStateTest, AttackRaisesItsNotificationsInTheRightFrames) {
    struct Case {
        float speed;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1.0f, {"1 start attack1", "12 event attack1 hit", "30 complete attack1", "30 end attack1", "30 start idle"}},
        {2.0f, {"1 start attack1", "6 event attack1 hit", "15 complete attack1", "15 end attack1", "15 start idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Each case gets a fresh fixture, so that the frame stamps count from the start again.
        TearDown();
        SetUp();
        auto& view = makeView();
        auto& state = *view.animationState();
        Recorder rec;
        rec.attach(state);
        // As the unit state machine does: the end of the attack goes back to idle.
        rec.onComplete = [&](const engine::TrackEntry& e) {
            // A change made inside a notification is reported in the same frame: the end of
            // attack1, then the start of idle.
            if (e.animationName() == "attack1") state.setAnimation("idle", true);
        };
        state.setAnimation("attack1", false);
        state.setTimeScale(c.speed);
        // Long enough for the attack at both speeds but short of idle's first loop end, which at
        // speed 2 would come in frame 15 + 30 = 45.
        frames(40);
        EXPECT_EQ(rec.lines, c.expected);
    }
}

TEST_F(AnimationStateTest, LoopCompletesAtEachLoopEnd) {
    auto& view = makeView("walk");
    Recorder rec;
    // Attached after initialize has set the animation, yet the start line is not missed, because
    // notifications wait for the first advance.
    rec.attach(*view.animationState());
    frames(61);
    // The step event lies at time 0, so it fires with the start and again right after each loop
    // end.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start walk", "1 event walk step", "30 complete walk",
                                                   "30 event walk step", "60 complete walk", "60 event walk step"}));
    EXPECT_EQ(view.animationState()->current()->completedLoops(), 2);
}

TEST_F(AnimationStateTest, OneLongFramePassesEveryLoopEnd) {
    backend().setFrameTime(0.3f);
    auto& view = makeView("walk");
    // This passes the loop ends at 0.5 and 1.0. Each gives a complete followed by the step event
    // of the next loop, after the one that came with the start.
    view.animationState()->setTimeScale(4.0f);  // 1.2 s of animation in one frame
    Recorder rec;
    rec.attach(*view.animationState());
    frames(1);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start walk", "1 event walk step", "1 complete walk",
                                                   "1 event walk step", "1 complete walk", "1 event walk step"}));
}

TEST_F(AnimationStateTest, ReplacedEntryEndsAtTheNextSkeletonAdvance) {
    auto& view = makeView("idle");
    auto& state = *view.animationState();
    Recorder rec;
    rec.attach(state);
    auto& hooks = scene().createObject("hooks");
    auto& inFrame = hooks.addComponent<FrameHook>();
    inFrame.frame = 10;
    std::size_t linesAfterCall = 0;
    inFrame.work = [&] {
        const std::size_t before = rec.lines.size();
        // attack1 is replaced before it could advance, but it still gets a start and an end, so
        // subscribers see a matched pair.
        state.setAnimation("attack1", false);
        state.setAnimation("skill1", false);  // twice in one frame
        linesAfterCall = rec.lines.size() - before;
    };
    auto& inLateFrame = hooks.addComponent<FrameHook>();
    inLateFrame.frame = 20;
    inLateFrame.late = true;
    // By this phase the skeleton has already advanced for frame 20, so the change is reported in
    // frame 21. The fire event of skill1, 0.4 s after a start in frame 10, is not reached by then.
    inLateFrame.work = [&] { state.setAnimation("idle", true); };
    frames(21);
    EXPECT_EQ(linesAfterCall, 0u);  // nothing is reported inside the call
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start idle", "10 end idle", "10 start attack1",
                                                   "10 end attack1", "10 start skill1", "21 end skill1",
                                                   "21 start idle"}));
    // The entry set in frame 20's late phase first ran in frame 21.
    EXPECT_NEAR(state.current()->trackTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(AnimationStateTest, EntrySetByAHandlerStartsNowAndRunsFromTheNextFrame) {
    auto& view = makeView();
    auto& state = *view.animationState();
    Recorder rec;
    rec.attach(state);
    // The recorder's key is used a second time. This adds another handler and leaves the logging
    // one in place.
    state.event.add(&rec, [&](const engine::TrackEntry&, const engine::EventKey& k) {
        if (k.name == "hit") state.setAnimation("skill1", false);
    });
    state.setAnimation("attack1", false);
    frames(12);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start attack1", "12 event attack1 hit", "12 end attack1",
                                                   "12 start skill1"}));
    // attack1 used up the time of frame 12, and none of it is passed on to the new entry.
    EXPECT_EQ(state.current()->trackTime(), 0.0);
    frames(1);
    EXPECT_GT(state.current()->trackTime(), 0.0);
}

TEST_F(AnimationStateTest, DeactivationClearsTheStateAtOnceWhenAsked) {
    auto& view = makeView("idle");
    Recorder rec;
    rec.attach(*view.animationState());
    frames(3);
    view.clearStateOnDeactivate = true;
    view.gameObject().setActive(false);
    // No frame runs between the deactivation and this check, so the end was sent from inside
    // setActive.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start idle", "3 end idle"}));
    EXPECT_EQ(view.animationState()->current(), nullptr);
    view.gameObject().setActive(true);
    frames(5);
    EXPECT_EQ(rec.lines.size(), 2u);  // nothing plays after reactivation
}

TEST_F(AnimationStateTest, InactiveViewKeepsItsStateAndDoesNotAdvance) {
    auto& view = makeView("idle");
    auto& other = makeView("idle");
    // Disables only the component while its object stays active; that alone must stop the
    // animation.
    other.setEnabled(false);
    frames(6);
    view.gameObject().setActive(false);
    frames(30);
    view.gameObject().setActive(true);
    // The 30 inactive frames are not counted and not caught up on activation, so the time is still
    // that of the first 6.
    EXPECT_NEAR(view.animationState()->current()->trackTime(), 6.0 / 60.0, 1e-6);
    EXPECT_EQ(other.animationState()->current()->trackTime(), 0.0);
    frames(1);
    EXPECT_NEAR(view.animationState()->current()->trackTime(), 7.0 / 60.0, 1e-6);
}

TEST_F(AnimationStateTest, ReinitialiseEndsWhatPlayedAndKeepsSubscribers) {
    auto& view = makeView("idle");
    Recorder rec;
    rec.attach(*view.animationState());
    frames(2);
    view.initialSkinName = "blue";
    view.initialFlipX = true;
    view.startingAnimation = "walk";
    view.initialize(false);  // already built: nothing happens
    // The skin named above has not been applied, which shows that the rebuild was skipped.
    EXPECT_EQ(view.skeleton()->skin(), nullptr);
    view.animationState()->setTimeScale(3.0f);
    view.initialize(true);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"1 start idle", "2 end idle"}));
    EXPECT_EQ(view.skeleton()->skin()->name, "blue");
    EXPECT_TRUE(view.skeleton()->flipX());
    // The rebuild put the speed back from 3 to 1.
    EXPECT_EQ(view.animationState()->timeScale(), 1.0f);
    frames(1);
    // The recorder was attached before the rebuild and still hears the new animation.
    EXPECT_EQ(rec.lines.back(), "3 event walk step");
    // Data set without re-initialising is not shown and not advanced.
    view.setSkeletonDataAsset(figure());
    // The asset just set is a newly parsed object, so the built skeleton no longer belongs to the
    // view's data.
    EXPECT_FALSE(view.isValid());
    frames(1);
    EXPECT_EQ(rec.lines.back(), "3 event walk step");
}

TEST_F(AnimationStateTest, DestroyedViewDropsWhatWasQueued) {
    auto& view = makeView("idle");
    Recorder rec;
    rec.attach(*view.animationState());
    // No frame has run, so the start of idle is still waiting to be delivered. It must be dropped
    // together with the view.
    engine::GameObject::destroy(&view.gameObject());
    frames(2);
    EXPECT_TRUE(rec.lines.empty());
}

TEST_F(AnimationStateTest, UnknownAnimationChangesNothingAndSpeedIsNeverNegative) {
    auto& view = makeView("idle");
    auto& state = *view.animationState();
    const engine::TrackEntry* idle = state.current();
    EXPECT_EQ(state.setAnimation("fly", true), nullptr);
    EXPECT_EQ(state.current(), idle);
    state.setTimeScale(-2.0f);
    // A negative speed becomes 0, so the animation stands still instead of running backwards.
    EXPECT_EQ(state.timeScale(), 0.0f);
    frames(3);
    EXPECT_EQ(state.current()->trackTime(), 0.0);
}

TEST(SkeletonTest, SkinSlotsFlipAlphaAndBones) {
    engine::Skeleton s(figure());
    EXPECT_EQ(s.slotAttachment(0), "body");
    EXPECT_FALSE(s.setSkin("green"));
    EXPECT_TRUE(s.setSkin("red"));
    EXPECT_EQ(s.slotAttachment(0), "body");  // slots change at set-up pose
    s.setSlotsToSetupPose();
    EXPECT_EQ(s.slotAttachment(0), "red_body");
    EXPECT_TRUE(s.setSkin("blue"));
    s.setSlotsToSetupPose();
    // blue attaches nothing to the slot, so the slot returns to its own attachment and does not
    // keep red_body.
    EXPECT_EQ(s.slotAttachment(0), "body");

    auto fire = s.bonePosition("fire");
    ASSERT_TRUE(fire);
    EXPECT_FLOAT_EQ(fire->x, 0.4f);
    EXPECT_FLOAT_EQ(fire->y, 0.4f);
    s.setFlipX(true);
    // Flipping mirrors x about the root, which lies at 0.
    EXPECT_FLOAT_EQ(s.bonePosition("fire")->x, -0.4f);
    EXPECT_FALSE(s.bonePosition("top"));

    s.setAlpha(0.5f);
    const engine::SkeletonPose pose = s.pose();
    EXPECT_TRUE(pose.flipX);
    // The blue comes from the skin's colour and the 0.5 from setAlpha.
    EXPECT_EQ(pose.color, (engine::Color{0.0f, 0.0f, 1.0f, 0.5f}));
    ASSERT_EQ(pose.bones.size(), 3u);
    // Bones are listed in the order the text declares them: root, center, fire.
    EXPECT_EQ(pose.bones[2].first, "fire");
}

TEST_F(AnimationStateTest, PoseFollowsTheAnimation) {
    auto& view = makeView("walk");
    frames(36);  // 0.6 s into a 0.5 s loop
    EXPECT_EQ(view.skeleton()->pose().animation, "walk");
    // The pose time wraps at the loop length: 0.6 - 0.5 = 0.1.
    EXPECT_NEAR(view.skeleton()->poseTime(), 0.1f, 1e-4);
    view.animationState()->setAnimation("attack1", false);
    // 40 frames are 0.67 s, past the 0.5 s of attack1, which does not loop.
    frames(40);
    EXPECT_FLOAT_EQ(view.skeleton()->poseTime(), 0.5f);  // held on its last frame
}

}  // namespace
