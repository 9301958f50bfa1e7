/*
 * Checks how Text measures and wraps its content, and how a canvas placed in the world maps to the
 * screen. Without a measurer the sizes follow a fixed rule, which lets the expected numbers be
 * worked out by hand and keeps them independent of fonts. The measurer is static and therefore
 * shared by every Text, so the test that installs one must remove it again. The last test uses a
 * camera and its own canvas in place of labels.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "support/ui_driver.h"

namespace {

using engine::ui::Text;

class TextTest : public test::UITest {
protected:
    Text& label(const std::string& text, float width, int size = 10) {
        auto& t = node("Label", {0, 0}, {width, 40}).addComponent<Text>();
        t.fontSize = size;
        t.setText(text);
        return t;
    }
    // Joins the runs of one line, so that a test can compare its text however the line is split
    // into runs.
    static std::string joined(const std::vector<engine::ui::TextRun>& line) {
        std::string s;
        for (const auto& run : line) s += run.text;
        return s;
    }
};

TEST_F(TextTest, WithoutAWindowCharactersAreHalfTheSizeWideAndLinesOnePointTwoHigh) {
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // A line is as high as its largest run and as wide as all its runs together: "ab" at 20 and
    // "cd" at 10 give 2 * 10 + 2 * 5 = 30 by 24. Empty text still takes up one line.
    const Case cases[] = {
        {"Hero", 20.0f, 12.0f},
        {"", 0.0f, 12.0f},
        {"가나다", 15.0f, 12.0f},  // code points, not bytes
        {"ab\nabcd", 20.0f, 24.0f},
        {"<size=20>ab</size>cd", 30.0f, 24.0f},
        {"&lt;b", 10.0f, 12.0f},
    };
    for (const Case& c : cases) {
        Text& t = label(c.text, 100.0f);
        EXPECT_FLOAT_EQ(t.preferredWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(t.preferredHeight(), c.height) << c.text;
    }
}

TEST_F(TextTest, WrappingBreaksBetweenWordsThenInsideAWordLongerThanALine) {
    Text& t = label("aaaa bbbb cccc abcdefghijkl", 50.0f);
    EXPECT_EQ(t.lines().size(), 1u);  // wrap is off
    t.wrap = true;
    // A width of 50 holds ten characters. The space stays at the end of the line it closes, and
    // the twelve-letter word starts on a line of its own before it is cut after ten.
    const auto lines = t.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(joined(lines[0]), "aaaa bbbb ");
    EXPECT_EQ(joined(lines[1]), "cccc ");
    EXPECT_EQ(joined(lines[2]), "abcdefghij");
    EXPECT_EQ(joined(lines[3]), "kl");
    EXPECT_FLOAT_EQ(t.preferredHeight(), 48.0f);
    // All 27 characters at 5 each; turning wrap on does not change the preferred width.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 135.0f);  // unwrapped
    // Colours and sizes survive the breaks.
    Text& rich = label("<color=#FF0000>red words here</color> plain", 40.0f);
    rich.wrap = true;
    const auto richLines = rich.lines();
    ASSERT_GE(richLines.size(), 2u);
    EXPECT_TRUE(richLines[0][0].color.has_value());
    EXPECT_FALSE(richLines.back().back().color.has_value());
}

TEST_F(TextTest, AWindowPutsItsFontsMeasureInPlace) {
    // Differs from the built-in rule in both directions, with 3 * 10 = 30 for the width and 2 * 10
    // = 20 for the height, so the checks can tell which one was used.
    Text::setMeasurer([](std::string_view s, int size) { return engine::Vector2{static_cast<float>(s.size() * size), 2.0f * size}; });
    Text& t = label("abc", 100.0f);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 30.0f);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 20.0f);
    // Left in place, it would also measure the labels of later tests in this process.
    Text::setMeasurer(nullptr);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 15.0f);
}

TEST_F(TextTest, AWorldCanvasIsSeenThroughItsCamera) {
    auto& camera = scene().createObject("Camera").addComponent<engine::Camera>();
    camera.isMain = true;
    camera.orthographicSize = 5.0f;
    camera.transform().setLocalPosition({0, 0, -10});
    auto& world = scene().createObject("World").addComponent<engine::ui::Canvas>();
    world.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    world.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    world.fitToScreen();  // keeps the scale it was given
    EXPECT_FLOAT_EQ(world.transform().localScale().x, 0.01f);
    // 720 pixels show 10 world units: 72 pixels per unit, 0.72 per canvas unit.
    EXPECT_FLOAT_EQ(world.scaleFactor(), 0.72f);
    // One unit right is 72 pixels and half a unit down is 36, counted from the screen's centre at
    // (640, 360) with y upwards.
    const engine::Vector2 screen = world.worldToScreen({1.0f, -0.5f, 0.0f});
    EXPECT_FLOAT_EQ(screen.x, 640.0f + 72.0f);
    EXPECT_FLOAT_EQ(screen.y, 360.0f - 36.0f);
    // The way back divides by the scale factor: 72 / 0.72 = 100 canvas units.
    const engine::Vector2 canvas = world.screenToCanvas(screen);
    EXPECT_NEAR(canvas.x, 100.0f, 1e-3f);
    EXPECT_NEAR(canvas.y, -50.0f, 1e-3f);
}

}  // namespace
