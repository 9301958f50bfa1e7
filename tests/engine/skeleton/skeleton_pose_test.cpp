/*
 * Plays keyed animations on a small arm and compares bone transforms, slot colours, attachments
 * and event times with values worked out by hand. A helper pairs a skeleton with its animation
 * state: time is advanced first, then the pose is written to the skeleton, and events reach
 * listeners through a separate deliver call. The last test takes the same data through a scene
 * component and checks the colours and bone positions of the shapes it hands out for drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "support/headless_fixture.h"

// Poses computed from keyed animations: what the window draws, checked without drawing.
namespace {

// At rest the arm lies along x: the bones add 0.3 and 0.2, so the hand sits 0.5 from the upper
// bone's origin, at y=0.5. Only the change from raise to rest has a mix.
constexpr const char* kArm = R"(skeleton arm
bone root
bone upper parent=root y=0.5 length=0.3
bone lower parent=upper x=0.3 length=0.2
bone hand parent=lower x=0.2
slot upper bone=upper attachment=upper color=#80ffffff
slot lower bone=lower attachment=lower
skin default
attach upper upper kind=rect w=0.3 h=0.05 x=0.15 fill=#ff0000
attach lower lower kind=capsule w=0.2 h=0.05 x=0.1
shape lower fist kind=ellipse w=0.1 h=0.1 x=0.2
animation raise duration=1 loop
rotate upper time=0 angle=0
rotate upper time=1 angle=90
animation steps duration=1
translate upper time=0 x=0 y=0 stepped
translate upper time=0.5 x=0.1 y=0
color lower time=0 color=#ffffff stepped
color lower time=0.5 color=#ff000080
attachment lower time=0.5 name=fist
animation rest duration=1 loop
animation attack1 duration=0.6
event hit time=0.3
mix raise rest duration=0.2
)";

std::shared_ptr<const engine::SkeletonData> arm() { return engine::SkeletonData::parse(kArm, "arm.skel"); }

// The skeleton must stay declared before the state, because members are initialised in declaration
// order and the state is built from skeleton.data().
struct Posed {
    engine::Skeleton skeleton{arm()};
    engine::AnimationState state{skeleton.data()};

    void play(const char* name, bool loop) { state.setAnimation(name, loop); }
    // Update moves the clock and apply writes the pose, so bones read after play alone still show
    // the old pose. A run of 0 seconds applies without advancing.
    void run(float seconds) {
        state.update(seconds);
        state.apply(skeleton);
    }
    const engine::BoneTransform& bone(const char* name) const {
        return skeleton.boneTransform(skeleton.data()->findBoneIndex(name));
    }
};

TEST(SkeletonPoseTest, KeyedRotationTurnsTheBoneAndItsChildren) {
    struct Case {
        float time;
        bool flip;
        float rotation;
        engine::Vector2 hand;
    };
    const float h = std::sqrt(0.5f) * 0.5f;
    // The hand circles the upper bone's origin at radius 0.5. Time 1.25 wraps to 0.25, a quarter
    // of the way to 90 degrees, so 22.5, which is 0.3927 radians. Flipping mirrors x, and 45
    // becomes 180 - 45 = 135.
    const Case cases[] = {
        {0.0f, false, 0.0f, {0.5f, 0.5f}},
        {0.5f, false, 45.0f, {h, 0.5f + h}},
        {1.25f, false, 22.5f, {0.5f * std::cos(0.3927f), 0.5f + 0.5f * std::sin(0.3927f)}},  // the loop wraps
        {0.5f, true, 135.0f, {-h, 0.5f + h}},                                               // mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << (c.flip ? " flipped" : ""));
        Posed p;
        p.skeleton.setFlipX(c.flip);
        p.play("raise", true);
        p.run(c.time);
        EXPECT_NEAR(p.bone("upper").rotation(), c.rotation, 1e-3);
        EXPECT_NEAR(p.bone("lower").rotation(), c.rotation, 1e-3);
        EXPECT_NEAR(p.bone("hand").position.x, c.hand.x, 1e-4);
        EXPECT_NEAR(p.bone("hand").position.y, c.hand.y, 1e-4);
        EXPECT_NEAR(p.skeleton.bonePosition("hand")->x, c.hand.x, 1e-4);
    }
}

TEST(SkeletonPoseTest, SteppedKeysJump) {
    struct Case {
        float time;
        float x;
        engine::Color lower;
        const char* attachment;
    };
    const engine::Color white{1, 1, 1, 1};
    const engine::Color red{1, 0, 0, 128.0f / 255.0f};
    // Stepped keys hold until the next key, so 0.49 still shows the old values and 0.5 exactly
    // shows the new ones. Before its only key, the attachment is the slot's own.
    const Case cases[] = {
        {0.25f, 0.0f, white, "lower"},
        {0.49f, 0.0f, white, "lower"},
        {0.5f, 0.1f, red, "fist"},
        {0.9f, 0.1f, red, "fist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Posed p;
        p.play("steps", false);
        p.run(c.time);
        EXPECT_NEAR(p.bone("upper").position.x, c.x, 1e-5);
        EXPECT_EQ(p.skeleton.slotColor(1), c.lower);
        EXPECT_EQ(p.skeleton.slotAttachment(1), c.attachment);
    }
    // The switch lasts as long as the animation that keys it.
    Posed p;
    // The steps animation has no mix to rest, and rest keys nothing, so one applied update must
    // bring back the slot's own attachment and colour.
    p.play("steps", false);
    p.run(0.6f);
    p.play("rest", true);
    p.run(0.1f);
    EXPECT_EQ(p.skeleton.slotAttachment(1), "lower");
    EXPECT_EQ(p.skeleton.slotColor(1), white);
}

TEST(SkeletonPoseTest, MixBlendsTheReplacedPose) {
    // The weight of the old pose falls from 1 to 0 over the 0.2 s mix. At +0.1 raise has reached
    // 54 and counts half, giving 27; at +0.15 it is 58.5 at a quarter, about 14.6.
    struct Case {
        float afterReplace;
        float rotation;
    };
    // raise is at 45 degrees when replaced; it keeps running (54 at +0.1 s) while rest takes over.
    const Case cases[] = {{0.0f, 45.0f}, {0.1f, 27.0f}, {0.15f, 58.5f * 0.25f}, {0.2f, 0.0f}, {0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterReplace);
        Posed p;
        p.play("raise", true);
        p.run(0.5f);
        p.play("rest", true);
        // The mix is set up by the replacement itself, before any update runs.
        ASSERT_NE(p.state.current()->mixingFrom(), nullptr);
        p.run(c.afterReplace);
        EXPECT_NEAR(p.bone("upper").rotation(), c.rotation, 1e-3);
    }
    // Without a mix from rest to raise the new pose shows at once.
    Posed p;
    p.play("rest", true);
    p.run(0.5f);
    p.play("raise", true);
    EXPECT_EQ(p.state.current()->mixingFrom(), nullptr);
    p.run(0.5f);
    EXPECT_NEAR(p.bone("upper").rotation(), 45.0f, 1e-3);
}

TEST(SkeletonPoseTest, HitFiresOncePerLoopAtItsTimeWhateverTheSpeed) {
    for (float speed : {0.25f, 0.5f, 1.0f, 1.7f, 3.0f}) {
        SCOPED_TRACE(speed);
        Posed p;
        p.play("attack1", true);
        p.state.setTimeScale(speed);
        std::vector<double> at;
        p.state.event.add(&p, [&](const engine::TrackEntry& e, const engine::EventKey& k) {
            if (k.name == "hit") at.push_back(e.trackTime());
        });
        const float step = 1.0f / 60.0f;
        const int frames = static_cast<int>(std::ceil(3.0 / (speed * step)));  // three loops and a bit
        for (int i = 0; i < frames; ++i) {
            p.run(step);
            p.state.deliver();
        }
        const double ran = p.state.current()->trackTime();
        ASSERT_GE(ran, 3.0);
        // Hits are due at 0.3, 0.9, 1.5 and so on. For a run of 3.0 the formula gives floor(2.7 /
        // 0.6) + 1 = 5. The 1e-5 covers rounding when a run ends right on a hit.
        ASSERT_EQ(at.size(), static_cast<std::size_t>(std::floor((ran + 1e-5 - 0.3) / 0.6)) + 1) << ran;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const double due = 0.6 * static_cast<double>(i) + 0.3;
            // Track time counts on across loops. A hit may not come early, and must come less than
            // one scaled step late.
            EXPECT_GE(at[i], due - 1e-5) << i;
            EXPECT_LT(at[i], due + speed * step) << i;
        }
    }
}

class SkeletonViewPoseTest : public test::HeadlessTest {};

TEST_F(SkeletonViewPoseTest, TintGoesOnTopOfSlotColours) {
    auto& go = scene().createObject("unit");
    auto& view = go.addComponent<engine::WorldSkeleton>();
    view.setSkeletonDataAsset(arm());
    view.startingAnimation = "steps";
    view.startingLoop = false;
    view.initialize(true);
    view.tint = {1.0f, 0.5f, 0.5f, 1.0f};
    view.skeleton()->setAlpha(0.5f);
    frames(40);  // past 0.5 s: the lower slot is red at half alpha and shows the fist
    const engine::SkeletonPose pose = view.pose();
    ASSERT_EQ(pose.shapes.size(), 2u);
    EXPECT_EQ(pose.shapes[0].shape->kind, engine::ShapeKind::Rectangle);
    // Slot colour, tint and skeleton alpha multiply: red is 0.502 * 1, green 1 * 0.5, alpha 1 *
    // 0.5.
    EXPECT_NEAR(pose.shapes[0].color.r, 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(pose.shapes[0].color.g, 0.5f, 1e-6);
    EXPECT_NEAR(pose.shapes[0].color.a, 0.5f, 1e-6);
    // The fist has replaced the capsule. Its bone stands at 0.4, the lower bone's 0.3 plus the 0.1
    // keyed on its parent.
    EXPECT_EQ(pose.shapes[1].shape->kind, engine::ShapeKind::Ellipse);
    EXPECT_NEAR(pose.shapes[1].color.r, 1.0f, 1e-6);
    EXPECT_NEAR(pose.shapes[1].color.g, 0.0f, 1e-6);
    EXPECT_NEAR(pose.shapes[1].color.a, 0.5f * 128.0f / 255.0f, 1e-6);
    // The shape sits on its bone's posed transform.
    EXPECT_NEAR(pose.shapes[1].bone.position.x, 0.4f, 1e-5);
}

}  // namespace
