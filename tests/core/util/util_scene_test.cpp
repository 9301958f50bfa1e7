/*
 * Covers the helpers that work on geometry and on live scene objects, plus the canvas scaler and
 * the text splitter. The geometry and splitter tests need no scene; the others run on a UI fixture
 * that supplies a canvas, queued input and stepped frames. Queued input is followed by a frame
 * before it is read. The lookups under test keep their answers between calls, so the order of
 * adding components and asking for them decides what is expected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/util/util_scene.h"
#include "core/velor_canvas_scaler.h"
#include "core/velor_utils.h"
#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "support/ui_driver.h"

namespace {

using Util::Rect;

TEST(UtilGeometry, RectanglesDistancesAnglesClamp) {
    EXPECT_FALSE(Util::isCollideRect(Rect{0, 0, 1, 1}, Rect{1, 0, 1, 1}));  // touching only
    EXPECT_TRUE(Util::isCollideRect(Rect{0, 0, 1, 1}, Rect{0.99f, 0, 1, 1}));
    EXPECT_FALSE(Util::isCollideRect(engine::Vector2{1, 0.5f}, Rect{0, 0, 1, 1}));  // on the edge
    EXPECT_TRUE(Util::isCollideRect(engine::Vector2{0.5f, 0.5f}, Rect{0, 0, 1, 1}));

    struct Distance {
        engine::Vector2 point;
        float expected;
    };
    // Outside a corner the distance is diagonal, so (-3, -4) to (0, 0) gives 5. Beside an edge it
    // is straight: from y = 3 down to y = 1 gives 2. Points inside or on the border give 0.
    for (const Distance& d : {Distance{{-3, -4}, 5}, Distance{{0.5f, 3}, 2}, Distance{{0.5f, 0.5f}, 0}, Distance{{1, 1}, 0}, Distance{{4, 0.5f}, 3}})
        EXPECT_FLOAT_EQ(Util::DistancePointToRectangle(d.point, Rect{0, 0, 1, 1}), d.expected) << d.point.x << "," << d.point.y;

    struct Angle {
        engine::Vector3 target;
        float degrees;
    };
    // The sideways offset counts without its sign, so (-1, 1) gives 45 and not 135. Results stay
    // between -90 and 90 degrees.
    for (const Angle& a : {Angle{{1, 1}, 45}, Angle{{-1, 1}, 45}, Angle{{-1, -1}, -45}, Angle{{0, -1}, -90}, Angle{{2, 0}, 0}})
        EXPECT_NEAR(Util::calculateAngle({0, 0, 0}, a.target), a.degrees, 1e-3f) << a.target.x << "," << a.target.y;

    // The bounds are reversed here and the lower-bound argument wins. std::clamp has undefined
    // behaviour for such bounds, so it is no drop-in replacement.
    EXPECT_EQ(Util::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Util::Clamp(5, 0, 10), 5);
    EXPECT_EQ(Util::Clamp(-1, 0, 10), 0);
    // The factor is not limited to 1: 0 + 10 * 1.5 is 15.
    EXPECT_EQ(Util::Lerp(0, 10, 1.5), 15);
    // A point exactly at the range limits counts as inside, unlike the edge cases of the
    // rectangles above.
    EXPECT_TRUE(Util::checkInRect({0, 0}, {1, 2}, 1, 2));
    EXPECT_FALSE(Util::checkInXRange({0, 0}, {1.5f, 0}, 1));
}

class UtilSceneTest : public test::UITest {};

TEST_F(UtilSceneTest, NearestTransformPrefersTheLaterOnATie) {
    auto& a = scene().createObject("a");
    auto& b = scene().createObject("b");
    a.transform().setPosition({1, 0, 0});
    b.transform().setPosition({-1, 0, 0});
    EXPECT_EQ(Util::getNearTransform({0, 0, 0}, {&a.transform(), &b.transform()}), &b.transform());
    // A null entry is skipped, and with no candidate left the result is null.
    EXPECT_EQ(Util::getNearTransform({0, 0, 0}, {nullptr}), nullptr);
}

TEST_F(UtilSceneTest, SetActiveSelfMakesNoCallWhenTheFlagAlreadyMatches) {
    auto& parent = scene().createObject("p");
    auto& child = scene().createObject("c", &parent);
    // The child is now inactive in the hierarchy while its own flag is still true. Setting it to
    // true below must therefore make no call, which shows that the own flag is compared.
    parent.setActive(false);
    const auto before = engine::GameObject::setActiveCalls();
    Util::SetActiveSelf(&child, true);
    Util::SetActiveSelf(nullptr, true);
    // The child's flag changes, which costs one call; the parent is already off and costs none.
    Util::SetActiveSelf(std::vector<engine::GameObject*>{&child, &parent}, false);
    EXPECT_EQ(engine::GameObject::setActiveCalls() - before, 1u);  // only the child changed
    EXPECT_FALSE(child.activeSelf());
    EXPECT_FALSE(Util::isActive(child));
}

TEST_F(UtilSceneTest, CachesKeepTheirAnswerAndNeverOutliveTheirObject) {
    auto& go = node("Icon", {0, 0}, {10, 10});
    EXPECT_EQ(Util::cachedImage(go), nullptr);
    auto& image = go.addComponent<engine::ui::Image>();
    EXPECT_EQ(Util::cachedImage(go), nullptr);  // a miss is kept
    auto& other = node("Other", {0, 0}, {10, 10});
    auto& otherImage = other.addComponent<engine::ui::Image>();
    EXPECT_EQ(Util::cachedImage(otherImage), &otherImage);
    EXPECT_EQ(Util::cachedRectTransform(other), &engine::ui::rectOf(other));
    // Also accepts a component and gives the object that owns it.
    EXPECT_EQ(Util::cachedSceneObject(otherImage), &other);
    (void)image;
    engine::GameObject::destroy(&other);
    frames(1);
    // A new object in the freed memory and slot is not the old entry.
    auto& fresh = node("Fresh", {0, 0}, {10, 10});
    // Added before the first lookup, so no kept miss of its own can affect the answer below.
    auto& freshImage = fresh.addComponent<engine::ui::Image>();
    EXPECT_EQ(Util::cachedImage(fresh), &freshImage);
}

TEST_F(UtilSceneTest, PointerOverUIUsesTheTouchThatJustBeganElseTheMouse) {
    auto& panel = node("Panel", {0, 0}, {200, 200});
    panel.addComponent<engine::ui::Image>();
    const engine::Vector2 over = screenCenter(panel);
    const engine::Vector2 away{5, 5};
    engine::Input::FrameState s;
    s.touches.push_back({1, engine::TouchPhase::Moved, over});
    s.mouse = away;
    backend().queueInput(s);
    frames(1);
    EXPECT_FALSE(Util::isPointerOverUI());  // the moving touch does not count; the mouse is away
    // The first touch is still in the state as Moved, so only the new one can change the answer.
    s.touches.push_back({2, engine::TouchPhase::Began, over});
    backend().queueInput(s);
    frames(1);
    EXPECT_TRUE(Util::isPointerOverUI());
    EXPECT_EQ(Util::getTouch(2).fingerId, 2);
    // An unknown finger gives a touch with id 0, not a failure.
    EXPECT_EQ(Util::getTouch(7).fingerId, 0);
}

TEST_F(UtilSceneTest, CanvasScalerFitsTheShorterSide) {
    auto& cameraObject = scene().createObject("UICamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 3.6f;
    canvas().worldCamera = &camera;
    struct Case {
        int w;
        int h;
        engine::Vector2 size;
        float factor;
    };
    // The smaller of the two side ratios is used, so the canvas never falls below 1280 by 720
    // here. For 2048 by 1536, 2048 / 1280 = 1.6 is below 1536 / 720 = 2.13, and the height becomes
    // 1536 / 1.6 = 960. For 2340 by 1080 the height decides: 1080 / 720 = 1.5.
    for (const Case& c : {Case{2048, 1536, {1280, 960}, 1.6f}, Case{2340, 1080, {1560, 720}, 1.5f}}) {
        engine::Screen::setSize(c.w, c.h);
        auto& scaler = canvasObject().addComponent<Velor::UI::VelorCanvasScaler>();
        scaler.refreshResolution();
        EXPECT_NEAR(canvas().rectTransform().size().x, c.size.x, 0.01f) << c.w;
        EXPECT_NEAR(canvas().rectTransform().size().y, c.size.y, 0.01f) << c.w;
        EXPECT_NEAR(canvas().scaleFactor(), c.factor, 1e-3f) << c.w;
        scaler.setScaleFactorMultiply(0.5f);
        EXPECT_NEAR(canvas().scaleFactor(), c.factor * 0.5f, 1e-3f) << c.w;
        // The next case adds another scaler to the same canvas, so this one is switched off first.
        scaler.setEnabled(false);
    }
}

TEST(SplitBySize, PiecesOfUtf16Units) {
    // 131061 is 2 * 65530 + 1, which leaves a last piece of one character.
    const std::string text(131061, 'A');
    auto pieces = Velor::Utils::Utils::SplitBySize(text, 65530);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 3u);
    EXPECT_EQ((*pieces)[0].size(), 65530u);
    EXPECT_EQ((*pieces)[2], "A");
    // Empty text succeeds with no pieces, while a piece size of 0 gives no result at all.
    EXPECT_TRUE(Velor::Utils::Utils::SplitBySize("", 5)->empty());
    EXPECT_FALSE(Velor::Utils::Utils::SplitBySize("abc", 0));
    // Korean syllables are one unit each.
    auto korean = Velor::Utils::Utils::SplitBySize("가나다", 2);
    ASSERT_TRUE(korean);
    // Each syllable takes three bytes in UTF-8, so a cut after two bytes would break a character.
    EXPECT_EQ(*korean, (std::vector<std::string>{"가나", "다"}));
}

}  // namespace
