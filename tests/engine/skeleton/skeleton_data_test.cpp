#include <gtest/gtest.h>

#include <string>

#include "engine/core/static_reset.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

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
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].position.x, 0.4f);
    ASSERT_NE(data->findSkin("base"), nullptr);
    EXPECT_FLOAT_EQ(data->findSkin("base")->color.r, 1.0f);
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

TEST(SkeletonDataTest, BadFilesNameTheLineAndReason) {
    struct Case {
        const char* text;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::SkeletonData::parse(c.text, "bad.skel");
            ADD_FAILURE() << "parsed";
        } catch (const engine::SkeletonFormatError& e) {
            EXPECT_EQ(e.file(), "bad.skel");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            const std::string where = c.line > 0 ? "bad.skel:" + std::to_string(c.line) + ": " : "bad.skel: ";
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

TEST(SkeletonDataTest, LoadsThroughResourcesOnce) {
    engine::StaticReset::resetAll();
    engine::Resources::setOverride("skeletons/test/hero.skel", kGood);
    auto first = engine::SkeletonData::load("test/hero");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::SkeletonData::load("test/hero"), first);
    EXPECT_EQ(engine::SkeletonData::load("test/nobody"), nullptr);
    EXPECT_EQ(engine::SkeletonData::load("../hero"), nullptr);
    engine::Resources::setOverride("skeletons/test/broken.skel", "skeleton b\nbone\n");
    EXPECT_THROW(engine::SkeletonData::load("test/broken"), engine::SkeletonFormatError);
    engine::StaticReset::resetAll();
}

}  // namespace
