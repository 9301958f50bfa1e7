/*
 * Checks when giving a skeleton view new data rebuilds it and when the call leaves it running. The
 * views begin with other data and a different animation, so a change of data, skin or animation
 * can be seen. A counter of ended tracks stands for the number of rebuilds. The calls differ by
 * view type and by how the skin is given, and each variant has its own rule for repeated data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/util/util_skeleton.h"
#include "engine/scene/game_object.h"
#include "support/headless_fixture.h"

namespace {

using CharacterType = CharacterManager::CharacterType;
using SkinType = CharacterSkinManager::CharacterSkinType;

// Parses a fresh object on each call, so tests that need the same data keep the returned pointer.
// The skins put different attachments on the single slot, which makes a skin change visible there.
std::shared_ptr<const engine::SkeletonData> job(const std::string& name) {
    return engine::SkeletonData::parse("skeleton " + name + R"(
bone root
slot body bone=root attachment=body
skin default
skin warrior01
attach body warrior01_body
skin zeus
attach body zeus_body
animation idle duration=1 loop
animation move duration=0.5 loop
)",
                                       name + ".skel");
}

// Counts how often a view is rebuilt: each rebuild reports the end of what it showed.
class UtilSkeletonTest : public test::HeadlessTest {
protected:
    // Starts the view on data named other with move playing. The listener is added only after the
    // first build and a frame, so the setup is not counted.
    template <class View>
    View& makeView() {
        auto& view = scene().createObject("view").addComponent<View>();
        view.setSkeletonDataAsset(job("other"));
        view.startingAnimation = "move";
        view.initialize(true);
        frames(1);
        view.animationState()->end.add(this, [this](const engine::TrackEntry&) { ++ends; });
        return view;
    }
    // Shared by the views of one test: rebuilding two views once each gives 2.
    int ends = 0;
};

TEST_F(UtilSkeletonTest, PortraitShowsIdleOnceForTheSameData) {
    auto& view = makeView<engine::UISkeleton>();
    auto data = job("warrior");
    Util::SetSkeletonDataAsset(&view, data);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view.skeleton()->data(), data);
    // The portrait call picks idle itself and overrides the starting animation, which is move.
    EXPECT_EQ(view.animationState()->current()->animationName(), "idle");
    EXPECT_TRUE(view.isActiveAndEnabled());
    frames(2);
    Util::SetSkeletonDataAsset(&view, data);
    EXPECT_EQ(ends, 1);
    Util::SetSkeletonDataAsset(&view, nullptr);
    // A bare nullptr has no view type, so the cast selects the overload. Null data and a null view
    // both leave things as they were.
    Util::SetSkeletonDataAsset(static_cast<engine::UISkeleton*>(nullptr), data);
    EXPECT_EQ(view.skeleton()->data(), data);
}

TEST_F(UtilSkeletonTest, WorldViewIsRebuiltOnlyForOtherData) {
    auto& view = makeView<engine::WorldSkeleton>();
    auto data = job("monster");
    Util::SetSkeletonDataAsset(&view, data);
    Util::SetSkeletonDataAsset(&view, data);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view.skeleton()->data(), data);
    EXPECT_EQ(view.animationState()->current()->animationName(), "move");  // its own starting animation

    auto dressed = job("pet");
    Util::SetSkeletonDataAsset(&view, dressed, "zeus");
    Util::SetSkeletonDataAsset(&view, dressed, "warrior01");  // same data: nothing
    EXPECT_EQ(ends, 2);
    // With the same data the second skin name was ignored, so the first one stays.
    EXPECT_EQ(view.skeleton()->skin()->name, "zeus");
}

TEST_F(UtilSkeletonTest, PortraitWithSkinIsRebuiltWhenDataOrSkinChange) {
    auto& view = makeView<engine::UISkeleton>();
    auto data = job("warrior");
    Util::SetSkeletonDataAsset(&view, data, "zeus");
    Util::SetSkeletonDataAsset(&view, data, "zeus");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view.skeleton()->skin()->name, "zeus");
    // Slot 0 is body, so this shows that the skin reached the slot and was not merely recorded on
    // the skeleton.
    EXPECT_EQ(view.skeleton()->slotAttachment(0), "zeus_body");
    Util::SetSkeletonDataAsset(&view, job("archer"), "zeus");
    EXPECT_EQ(ends, 2);
}

TEST_F(UtilSkeletonTest, SkinOfTheShownDataSwitchesInPlace) {
    auto& ui = makeView<engine::UISkeleton>();
    auto& world = makeView<engine::WorldSkeleton>();
    auto data = job("warrior");
    // The character and skin types are turned into a skin name: Warrior with Normal gives
    // warrior01, with Zeus it gives zeus.
    Util::SetSkeletonDataAsset(&ui, data, CharacterType::Warrior, SkinType::Normal);
    Util::SetSkeletonDataAsset(&world, data, CharacterType::Warrior, SkinType::Normal);
    EXPECT_EQ(ends, 2);  // other data: rebuilt
    EXPECT_EQ(ui.skeleton()->skin()->name, "warrior01");
    EXPECT_EQ(ui.animationState()->current()->animationName(), "idle");
    EXPECT_EQ(world.skeleton()->skin()->name, "warrior01");
    EXPECT_EQ(world.animationState()->current()->animationName(), "move");
    // Lets the track time move off zero, so that a restart would show in the comparison below.
    frames(3);

    for (engine::SkeletonView* view : {static_cast<engine::SkeletonView*>(&ui), static_cast<engine::SkeletonView*>(&world)}) {
        const engine::TrackEntry* playing = view->animationState()->current();
        // Copied before the switch, because the entry itself keeps changing as it plays.
        const double time = playing->trackTime();
        // The helper is called with the concrete view type, so the base pointer serves only for
        // the shared checks.
        if (view->isUI()) {
            Util::SetSkeletonDataAsset(&ui, data, CharacterType::Warrior, SkinType::Zeus);
        } else {
            Util::SetSkeletonDataAsset(&world, data, CharacterType::Warrior, SkinType::Zeus);
        }
        EXPECT_EQ(view->skeleton()->skin()->name, "zeus");
        EXPECT_EQ(view->skeleton()->slotAttachment(0), "zeus_body");
        EXPECT_EQ(view->animationState()->current(), playing);  // not restarted
        EXPECT_EQ(view->animationState()->current()->trackTime(), time);
    }
    // One more frame would bring out an end reported late; the count must still be 2.
    frames(1);
    EXPECT_EQ(ends, 2);
}

}  // namespace
