/*
 * Parses small skeleton texts and checks the resulting data, the errors raised by bad text, and
 * loading by name through the resource layer. Good texts are parsed once, then queried by name, by
 * declaration index or by time, which pins how lines refer to each other and how key lines gather
 * into timelines. A table pairs bad texts with the line and part of the reason they must report.
 * The loading test works on static state, so it resets that state before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

// The events of attack1 stand out of time order with hit keyed twice at 0.3, and the plain skin
// has no colour, so sorting, duplicate names and defaults are all exercised.
constexpr const char* kGood = R"(# a small figure
skeleton hero
bone root
bone center parent=root y=0.35
bone fire parent=center x=0.4 y=0.05
slot body bone=center attachment=body
skin base color=#ff000080
attach body base_body
skin plain
animation idle duration=1 loop
animation attack1 duration=0.5
  event hit time=0.3
  event fire time=0.2
  event hit time=0.3
)";

TEST(SkeletonDataTest, ParsesEveryPart) {
    auto data = engine::SkeletonData::parse(kGood, "hero.skel");
    EXPECT_EQ(data->name, "hero");
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices in declaration order: root is 0 and center is 1, so fire gets
    // 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].position.x, 0.4f);
    ASSERT_NE(data->findSkin("base"), nullptr);
    EXPECT_FLOAT_EQ(data->findSkin("base")->color.r, 1.0f);
    // The colour is written #rrggbbaa, so the last pair, hex 80, is 128 of 255, about 0.502.
    EXPECT_NEAR(data->findSkin("base")->color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(data->findSkin("plain")->color, engine::Color{});
    ASSERT_EQ(data->findSkin("base")->attachments.size(), 1u);
    EXPECT_TRUE(data->findAnimation("idle")->loop);
    const auto* attack = data->findAnimation("attack1");
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->loop);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    // Sorted by time; equal times keep file order.
    ASSERT_EQ(attack->events.size(), 3u);
    EXPECT_EQ(attack->events[0].name, "fire");
    EXPECT_EQ(attack->events[1].name, "hit");
    EXPECT_EQ(data->eventNames(), (std::vector<std::string>{"fire", "hit"}));
    EXPECT_EQ(data->findAnimation("skill1"), nullptr);
    EXPECT_EQ(data->findBone("top"), nullptr);
}

TEST(SkeletonDataTest, ParsesPosesShapesKeysAndMixes) {
    constexpr const char* kPosed = R"(skeleton posed
bone root
bone arm parent=root x=0.1 y=0.5 length=0.3 rotation=-20 scaleX=1.5
slot arm bone=arm attachment=sleeve color=#ff000080
skin default
attach arm sleeve kind=rounded w=0.3 h=0.1 radius=0.02 x=0.15 rotation=10 fill=#336699 gradient=#6699cc outline=#000000 line=0.02
shape arm claw kind=polygon points=0,0;0.1,0;0.05,0.1 fill=#ffffff
animation wave duration=1 loop
rotate arm time=0.5 angle=30
rotate arm time=0 angle=0 stepped
translate arm time=1 x=0.1
scale arm time=0.2 y=2
color arm time=0.3 color=#00ff00
attachment arm time=0.4 name=claw
attachment arm time=0.8
animation rest duration=1
mix wave rest duration=0.25
)";
    auto data = engine::SkeletonData::parse(kPosed, "posed.skel");
    const engine::BoneData& arm = data->bones[1];
    EXPECT_FLOAT_EQ(arm.length, 0.3f);
    EXPECT_FLOAT_EQ(arm.rotation, -20.0f);
    // Only scaleX is given; the missing axis stays 1, so the bone does not collapse.
    EXPECT_EQ(arm.scale, (engine::Vector2{1.5f, 1.0f}));
    EXPECT_EQ(data->bones[0].scale, (engine::Vector2{1.0f, 1.0f}));
    EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255.0f, 1e-6);
    const engine::SkinData& skin = *data->findSkin("default");
    // An attach line adds both a shape and an attachment, a shape line only the shape, hence two
    // against one.
    ASSERT_EQ(skin.shapes.size(), 2u);
    ASSERT_EQ(skin.attachments.size(), 1u);  // the claw is only switched to
    const engine::ShapeData& sleeve = skin.findShape(0, "sleeve")->shape;
    EXPECT_EQ(sleeve.kind, engine::ShapeKind::RoundedRectangle);
    EXPECT_EQ(sleeve.size, (engine::Vector2{0.3f, 0.1f}));
    EXPECT_TRUE(sleeve.hasGradient);
    EXPECT_FLOAT_EQ(sleeve.outlineWidth, 0.02f);
    EXPECT_EQ(skin.findShape(0, "claw")->shape.points.size(), 3u);
    EXPECT_EQ(skin.findShape(0, "nothing"), nullptr);

    const engine::AnimationData& wave = *data->findAnimation("wave");
    // The two rotate lines merge into one timeline, while translate and scale on the same bone get
    // their own: four key lines, three timelines, rotate first.
    ASSERT_EQ(wave.bones.size(), 3u);
    const engine::BoneTimeline& rotate = wave.bones[0];
    ASSERT_EQ(rotate.keys.size(), 2u);  // sorted by time
    EXPECT_EQ(rotate.keys[0].curve, engine::KeyCurve::Stepped);
    // The stepped key at 0 holds its value up to the key at 0.5; linear blending would give 24
    // here.
    EXPECT_FLOAT_EQ(rotate.valueAt(0.4f).x, 0.0f);
    EXPECT_FLOAT_EQ(rotate.valueAt(0.9f).x, 30.0f);
    EXPECT_EQ(wave.bones[1].keys[0].value, (engine::Vector2{0.1f, 0.0f}));
    EXPECT_EQ(wave.bones[2].keys[0].value, (engine::Vector2{1.0f, 2.0f}));  // an unkeyed scale axis stays 1
    // The first colour key is at 0.3, yet an earlier time already yields its value.
    EXPECT_EQ(wave.colors[0].valueAt(0.0f), (engine::Color{0, 1, 0, 1}));
    // Attachments differ from colours: before the first key at 0.4 the result is null. The key at
    // 0.8, which carries no name, still gives a non-null result, so the two states can be told
    // apart.
    EXPECT_EQ(wave.attachments[0].valueAt(0.1f), nullptr);
    EXPECT_EQ(*wave.attachments[0].valueAt(0.5f), "claw");
    EXPECT_EQ(*wave.attachments[0].valueAt(0.9f), "");
    EXPECT_FLOAT_EQ(data->mixDuration("wave", "rest"), 0.25f);
    // A mix holds for one direction only; a pair without a mix line gives 0.
    EXPECT_FLOAT_EQ(data->mixDuration("rest", "wave"), 0.0f);

    // Every shape closes around its centre, turned and moved onto the bone.
    std::vector<engine::Vector2> edge;
    // The edge points lie symmetrically, so their mean is the shape's centre. It must be turned
    // about that centre and then shifted by 0.15; shifting first would lift the centre to about
    // y=0.026.
    sleeve.boundary(edge);
    ASSERT_GE(edge.size(), 8u);
    engine::Vector2 centre;
    for (const auto& p : edge) centre += p;
    centre = centre / static_cast<float>(edge.size());
    EXPECT_NEAR(centre.x, 0.15f, 1e-4);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4);
    // Turned counter-clockwise by 10 degrees: the highest point is the far end's.
    const auto top = std::max_element(edge.begin(), edge.end(), [](auto a, auto b) { return a.y < b.y; });
    // The far top corner ends up near x=0.27; a clockwise turn would raise the near end instead,
    // around x=0.03.
    EXPECT_GT(top->x, 0.15f + 0.1f);
}

TEST(SkeletonDataTest, BadFilesNameTheLineAndReason) {
    struct Case {
        const char* text;
        // Counts from 1; 0 marks an error of the whole text, with no line to point at.
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, "empty skeleton file"},
        {"# only a comment\n", 0, "empty skeleton file"},
        {"bone root\n", 1, "must begin with 'skeleton"},
        {"skeleton a\nskeleton b\n", 2, "second 'skeleton'"},
        {"skeleton a b\n", 1, "takes 1 name"},
        {"skeleton a\nbone root\nbone root\n", 3, "bone 'root' declared twice"},
        {"skeleton a\nbone arm parent=body\n", 2, "parent bone 'body' is not declared"},
        {"skeleton a\nbone root x=1.5.2\n", 2, "'x' is not a number"},
        {"skeleton a\nbone root x=nan\n", 2, "'x' is not a number"},
        {"skeleton a\nbone root z=1\n", 2, "unknown attribute 'z'"},
        {"skeleton a\nbone root x=1 x=2\n", 2, "given twice"},
        {"skeleton a\nslot body\n", 2, "slot needs bone="},
        {"skeleton a\nskin s color=red\n", 2, "colour must be"},
        {"skeleton a\nattach body x\n", 2, "must follow a 'skin'"},
        {"skeleton a\nbone r\nslot body bone=r\nskin s\nattach arm x\n", 5, "slot 'arm' is not declared"},
        {"skeleton a\nanimation idle\n", 2, "needs duration="},
        {"skeleton a\nanimation idle duration=0\n", 2, "duration must be above 0"},
        {"skeleton a\nanimation idle duration=1 forever\n", 2, "only 'loop'"},
        {"skeleton a\nevent hit time=0\n", 2, "must follow an 'animation'"},
        {"skeleton a\nanimation a duration=0.5\nevent hit time=0.6\n", 3, "event time must lie within"},
        {"skeleton a\nanimation a duration=0.5\nevent hit\n", 3, "needs time="},
        {"skeleton a\nanimation a/b duration=1\n", 2, "bad name"},
        {"skeleton a\r\nmesh x\r\n", 2, "unknown keyword 'mesh'"},
        {"skeleton a\nbone r\nanimation a duration=1\nrotate arm time=0 angle=5\n", 4, "bone 'arm' is not declared"},
        {"skeleton a\nbone r\nanimation a duration=1\nscale r time=1.5 x=2\n", 4, "key time must lie within"},
        {"skeleton a\nbone r\nanimation a duration=1\ntranslate r x=2\n", 4, "needs time="},
        {"skeleton a\nbone r\nanimation a duration=1\nrotate r time=0 angle=5 smooth\n", 4, "only 'stepped'"},
        {"skeleton a\nbone r\nrotate r time=0 angle=5\n", 3, "must follow an 'animation'"},
        {"skeleton a\nbone r\nslot s bone=r\nanimation a duration=1\ncolor t time=0 color=#fff\n", 5, "slot 't' is not declared"},
        {"skeleton a\nbone r\nslot s bone=r\nanimation a duration=1\ncolor s time=0 color=#fff\n", 5, "colour must be"},
        {"skeleton a\nbone r\nslot s bone=r\nanimation a duration=1\nattachment s time=2\n", 5, "key time must lie within"},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nattach s p kind=polygon points=0,0;1,0\n", 5, "at least three points"},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nattach s p kind=polygon points=0,0;1;0,1\n", 5, "a point must be x,y"},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nattach s p kind=star w=1 h=1\n", 5, "unknown shape kind 'star'"},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nattach s p kind=rect w=1\n", 5, "needs w= and h= above 0"},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nattach s p fill=#fff000\n", 5, "needs kind="},
        {"skeleton a\nbone r\nslot s bone=r\nskin k\nshape s p kind=ellipse w=1 h=1\nshape s p kind=rect w=1 h=1\n", 6,
         "already has a shape 'p'"},
        {"skeleton a\nanimation a duration=1\nmix a b duration=0.2\n", 3, "animation 'b' is not declared"},
        {"skeleton a\nanimation a duration=1\nanimation b duration=1\nmix a b duration=0.2\nmix a b duration=0.1\n", 5,
         "given twice"},
        {"skeleton a\nanimation a duration=1\nmix a a\n", 3, "needs duration="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A case that parses or reports the wrong error records a failure and the loop goes on; an
        // exception of another type would end the loop and fail the test.
        try {
            engine::SkeletonData::parse(c.text, "bad.skel");
            ADD_FAILURE() << "parsed";
        } catch (const engine::SkeletonFormatError& e) {
            EXPECT_EQ(e.file(), "bad.skel");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            const std::string where = c.line > 0 ? "bad.skel:" + std::to_string(c.line) + ": " : "bad.skel: ";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

// Overrides live in static state; the resets at both ends keep them from leaking between this test
// and others.
TEST(SkeletonDataTest, LoadsThroughResourcesOnce) {
    engine::StaticReset::resetAll();
    engine::Resources::setOverride("skeletons/test/hero.skel", kGood);
    auto first = engine::SkeletonData::load("test/hero");
    ASSERT_NE(first, nullptr);
    // Comparing pointers, not contents, shows that the second call hands back the same object.
    EXPECT_EQ(engine::SkeletonData::load("test/hero"), first);
    // A missing file and a name that climbs out of the folder both give null, while a file that
    // exists but does not parse throws.
    EXPECT_EQ(engine::SkeletonData::load("test/nobody"), nullptr);
    EXPECT_EQ(engine::SkeletonData::load("../hero"), nullptr);
    engine::Resources::setOverride("skeletons/test/broken.skel", "skeleton b\nbone\n");
    EXPECT_THROW(engine::SkeletonData::load("test/broken"), engine::SkeletonFormatError);
    engine::StaticReset::resetAll();
}

}  // namespace
