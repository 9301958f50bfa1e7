/*
 * Checks how UI rectangles get their size and place, and how rich text markup is split into styled
 * runs. The layout tests build objects under the fixture's canvas, change anchors, sizes, rotation
 * or sibling order, then compare the result with figures worked out by hand in canvas units.
 * Positions are measured from the parent's centre with y upwards, so the top edge of a 300 high
 * list lies at 150. Groups and fitters are run directly through relayout() and fit(), or by
 * letting a frame pass. The rich text test needs neither canvas nor fixture.
 */
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"
#include "support/ui_driver.h"

namespace {

using engine::Vector2;
using engine::ui::rectOf;

void expectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class LayoutTest : public test::UITest {};

TEST_F(LayoutTest, CanvasCoversTheScreenInReferenceUnits) {
    expectNear(rectOf(canvasObject()).size(), {1280, 720});
    // Canvas coordinates start at the centre of the screen, so pixel (640, 360) of a 1280 x 720
    // screen maps to the origin.
    expectNear(canvas().screenToCanvas({640, 360}), {0, 0});
    expectNear(canvas().screenToCanvas({1280, 720}), {640, 360});
    // One UI world unit is a hundred canvas units.
    const auto w = canvas().screenToWorld({1280, 360});
    EXPECT_NEAR(w.x, 6.4f, 1e-4f);
    engine::Screen::setSize(2560, 1440);
    // Doubling the screen leaves the canvas at 1280 x 720 units; only the pixels per unit change,
    // from 1 to 2.
    canvas().fitToScreen();
    expectNear(rectOf(canvasObject()).size(), {1280, 720});
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 2.0f);
}

TEST_F(LayoutTest, AnchorsOffsetsAndParentResize) {
    auto& panel = node("Panel", {0, 0}, {400, 200});
    auto& bar = node("Bar", {0, 0}, {0, 0}, &panel);
    auto& r = rectOf(bar);
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 0});
    r.setPivot({0.5f, 0});
    r.setSizeDelta({-20, 30});  // 10 in from each side, 30 high
    // The size delta is added to the span between the anchors: 400 * 1 - 20 = 380 wide, and 0 + 30
    // high because both anchors lie on the bottom edge.
    expectNear(r.size(), {380, 30});
    expectNear(r.offsetMin(), {10, 0});
    expectNear(r.offsetMax(), {-10, 30});
    // With the pivot in the middle of its bottom edge, the bar sits on the panel's bottom, 200 / 2
    // = 100 below the centre.
    expectNear(bar.transform().localPosition().xy(), {0, -100});

    // The bar is not touched here: its anchors must follow the panel, giving 600 - 20 = 580.
    rectOf(panel).setWidth(600);
    expectNear(r.size(), {580, 30});
    rectOf(panel).setHeight(100);
    expectNear(bar.transform().localPosition().xy(), {0, -50});

    r.stretchToParent();
    expectNear(r.size(), {600, 100});
    r.setOffsetMin({5, 5});
    r.setOffsetMax({-5, -5});
    expectNear(r.size(), {590, 90});
    // Height alone: the width stays.
    r.setHeight(450);
    expectNear(r.size(), {590, 450});
}

TEST_F(LayoutTest, WorldCornersFollowRotationAndScale) {
    auto& arrow = node("Arrow", {100, 0}, {20, 10});
    arrow.transform().setLocalEulerAngles({0, 0, 90});
    auto c = rectOf(arrow).worldCorners();
    // Bottom left of a 20 x 10 box turned a quarter round its centre, in UI world units.
    EXPECT_NEAR(c[0].x, 1.05f, 1e-4f);
    // Relative to the centre the corner is (-10, -5). A quarter turn makes it (5, -10), the centre
    // adds 100 to x, and a hundredth of (105, -10) is (1.05, -0.1).
    EXPECT_NEAR(c[0].y, -0.1f, 1e-4f);
    // Mirroring reverses the order in which the corners run round the box, yet the hit test must
    // still accept the same area, x from 0.95 to 1.05.
    arrow.transform().setLocalScale({-1, 1, 1});
    EXPECT_TRUE(rectOf(arrow).containsWorldPoint({1.0f, 0.0f, 0}));
    EXPECT_FALSE(rectOf(arrow).containsWorldPoint({1.2f, 0.0f, 0}));
}

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenInSiblingOrder) {
    auto& list = node("List", {0, 0}, {200, 300});
    auto& group = list.addComponent<engine::ui::VerticalLayoutGroup>();
    group.spacing = 5;
    group.padding.top = 10;
    auto& fit = list.addComponent<engine::ui::ContentSizeFitter>();
    auto& a = node("A", {}, {100, 40}, &list);
    auto& b = node("B", {}, {100, 20}, &list);
    auto& c = node("C", {}, {100, 30}, &list);
    // An inactive child takes neither its height nor a spacing, so C moves up to directly follow
    // A.
    b.setActive(false);
    group.relayout();
    // Top edges at 10 and 55 below the list's top (150).
    EXPECT_NEAR(a.transform().localPosition().y, 150 - 10 - 20, 1e-3f);
    EXPECT_NEAR(c.transform().localPosition().y, 150 - 55 - 15, 1e-3f);
    fit.fit();
    EXPECT_NEAR(rectOf(list).size().y, 10 + 40 + 5 + 30, 1e-3f);

    c.setAsFirstSibling();
    b.setActive(true);
    frames(1);  // the late frame lays out again
    // The order is now C, A, B, and B counts again: the padding of 10, three heights and two
    // spacings make 115.
    EXPECT_NEAR(rectOf(list).size().y, 10 + 30 + 5 + 40 + 5 + 20, 1e-3f);
    EXPECT_GT(c.transform().localPosition().y, a.transform().localPosition().y);
}

TEST_F(LayoutTest, GridFillsRowsThenColumns) {
    auto& grid = node("Grid", {0, 0}, {330, 400});
    auto& g = grid.addComponent<engine::ui::GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.cellSpacing = {10, 10};
    for (int i = 0; i < 4; ++i) node("Cell" + std::to_string(i), {}, {1, 1}, &grid);
    g.relayout();
    // Three columns need 3 * 100 + 2 * 10 = 320 and fit into 330, so the fourth cell starts a
    // second row: 2 * 50 + 10 = 110.
    expectNear(g.preferredSize(), {320, 110});
    // First column, second row: the left edge is at -165 and the top edge is 50 + 10 below 200;
    // half a cell leads on to the centre.
    expectNear(grid.child(3)->transform().localPosition().xy(), {-165 + 50, 200 - 60 - 25});
    expectNear(rectOf(*grid.child(3)).size(), {100, 50});
}

TEST(RichText, TagsRunsAndEscapes) {
    using engine::ui::plainText;
    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag the parser does not accept, such as a colour name, a size of 0 or a closing tag with
    // nothing open, stays in the text unchanged.
    for (const Case& c : {Case{"plain", "plain"}, Case{"<color=#FF0000>red</color> x", "red x"},
                          Case{"<size=30>big</size>", "big"}, Case{"<color=#12345678>a</color>", "a"},
                          Case{"a < b", "a < b"}, Case{"<color=red>x</color>", "<color=red>x</color>"},
                          Case{"</color>", "</color>"}, Case{"<size=0>x</size>", "<size=0>x</size>"},
                          Case{"line\nbreak", "line\nbreak"}}) {
        EXPECT_EQ(plainText(c.in), c.shown) << c.in;
    }
    auto runs = engine::ui::parseRichText("a<color=#00FF00>b<size=12>c</size></color>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(*runs[1].color, engine::Color::bytes(0, 255, 0));
    EXPECT_EQ(*runs[2].size, 12);
    EXPECT_FALSE(runs[3].size);
    // A player's name that looks like a tag stays text.
    const std::string name = "<color=#FF0000>Admin&lt;";
    // The name holds a literal "&lt;" as well as a tag. Escaping has to cover the ampersand too,
    // or the name would come back with "<" in its place.
    EXPECT_EQ(plainText("<color=#FFFFFF>" + engine::ui::escapeMarkup(name) + "</color>"), name);
}

}  // namespace
