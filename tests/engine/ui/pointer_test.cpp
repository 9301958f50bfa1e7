/*
 * Drives touches, presses, typed text and frames through the UI and checks which object reacts and
 * how. Probe components write the events they receive into the fixture's log, so that a test can
 * compare the full sequence, including events that must not appear. Raycast tests ask directly for
 * the object under a screen point, while the widget tests read the state of sliders, toggles,
 * input fields and scroll views. Input is given in screen pixels and layout in canvas units, hence
 * the conversions by screenCenter(), canvasToScreen() and scaleFactor().
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/ui_driver.h"

namespace {

using engine::Vector2;
using engine::ui::PointerEventData;

// Records the pointer events its object receives.
class Probe : public engine::Behaviour,
              public engine::ui::IPointerDownHandler,
              public engine::ui::IPointerUpHandler,
              public engine::ui::IPointerClickHandler,
              public engine::ui::IPointerHoldHandler {
    VELOR_CLASS(Probe)
public:
    // Not owned, and used by the handlers without a check, so it must be set before the first
    // event arrives.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void onPointerDown(PointerEventData&) override { log->push_back(tag + ".down"); }
    void onPointerUp(PointerEventData&) override { log->push_back(tag + ".up"); }
    void onPointerClick(PointerEventData&) override { log->push_back(tag + ".click"); }
    void onPointerHold(PointerEventData&) override { log->push_back(tag + ".hold"); }
};

class PointerTest : public test::UITest {
protected:
    // Makes an object that can be hit, through its Image, and that reports, through its Probe. The
    // object's name becomes the tag, so entries read like "A.down".
    engine::GameObject& button(const std::string& name, Vector2 at, Vector2 size = {100, 50}, engine::GameObject* parent = nullptr) {
        auto& go = node(name, at, size, parent);
        go.addComponent<engine::ui::Image>();
        auto& p = go.addComponent<Probe>();
        p.log = &log;
        p.tag = name;
        return go;
    }
    std::vector<std::string> log;
};

TEST_F(PointerTest, DownAndUpOnOneButtonIsAClickOnTwoItIsNot) {
    auto& a = button("A", {-200, 0});
    auto& b = button("B", {200, 0});
    click(a);
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
    log.clear();
    press(screenCenter(a), screenCenter(b));
    // The release goes to the object that took the press, even with the pointer over B. B gets
    // nothing at all, and A gets no click.
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up"}));
}

TEST_F(PointerTest, HitsFollowDrawOrderAndSkipWhatCannotBeHit) {
    auto& back = button("Back", {0, 0}, {300, 300});
    auto& front = button("Front", {0, 0});
    const Vector2 centre = screenCenter(front);
    EXPECT_EQ(engine::ui::raycast(centre), &front);
    back.setAsLastSibling();
    EXPECT_EQ(engine::ui::raycast(centre), &back);

    // Each case makes Front impossible to hit, so the ray falls through to Back, and then undoes
    // it, so that the next case starts from the same state.
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    front.setAsLastSibling();
    auto* image = front.getComponent<engine::ui::Image>();
    auto& group = front.addComponent<engine::ui::CanvasGroup>();
    for (const Case& c : {Case{"inactive", [&] { front.setActive(false); }, [&] { front.setActive(true); }},
                          Case{"not a raycast target", [&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; }},
                          Case{"group blocks no raycasts", [&] { group.blocksRaycasts = false; }, [&] { group.blocksRaycasts = true; }}}) {
        c.apply();
        EXPECT_EQ(engine::ui::raycast(centre), &back) << c.what;
        c.undo();
        EXPECT_EQ(engine::ui::raycast(centre), &front) << c.what;
    }
    // Transparent is still hit.
    group.alpha = 0;
    EXPECT_EQ(engine::ui::raycast(centre), &front);
    // A higher canvas wins over a lower one.
    auto& popup = scene().createObject("Popup");
    popup.addComponent<engine::ui::Canvas>().sortOrder = 10;
    auto& cover = scene().createObject("Cover", &popup);
    engine::ui::rectOf(cover).stretchToParent();
    // Cover handles no events, but its Image is enough to be hit: raycast returns the topmost
    // graphic, whether or not it has a handler.
    cover.addComponent<engine::ui::Image>();
    EXPECT_EQ(engine::ui::raycast(centre), &cover);
}

TEST_F(PointerTest, MaskClipsHitsToItsRectangle) {
    auto& view = node("View", {0, 0}, {100, 100});
    view.addComponent<engine::ui::Mask>();
    auto& inside = button("Inside", {0, 0}, {100, 100}, &view);
    // This spans y from 100 to 200 while the mask ends at 50. Nothing else lies under its centre,
    // so the ray finds no object.
    auto& outside = button("Outside", {0, 150}, {100, 100}, &view);
    EXPECT_EQ(engine::ui::raycast(screenCenter(inside)), &inside);
    EXPECT_EQ(engine::ui::raycast(screenCenter(outside)), nullptr);
}

TEST_F(PointerTest, HoldRepeatsWhileDownAndHandlersBubbleUp) {
    auto& parent = button("Parent", {0, 0}, {200, 200});
    auto& label = node("Label", {0, 0}, {50, 20}, &parent);
    label.addComponent<engine::ui::Image>();  // hit, but handled by the parent
    const Vector2 at = screenCenter(label);
    touch(engine::TouchPhase::Began, at);
    touch(engine::TouchPhase::Stationary, at);
    touch(engine::TouchPhase::Stationary, at);
    touch(engine::TouchPhase::Ended, at);
    // Label has no handler, so every event climbs to Parent. Each Stationary touch gives one hold;
    // Began and Ended give none, and holding does not cancel the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent.down", "Parent.hold", "Parent.hold", "Parent.up", "Parent.click"}));
}

TEST_F(PointerTest, SliderTogglesAndCodeSetValuesFireTheirEvents) {
    auto& s = node("Slider", {0, 0}, {200, 20});
    s.addComponent<engine::ui::Image>();
    auto& slider = s.addComponent<engine::ui::Slider>();
    std::vector<float> seen;
    slider.onValueChanged.add(&seen, [&seen](float v) { seen.push_back(v); });
    slider.setRange(1, 10);
    slider.setWholeNumbers(true);
    slider.setValue(4.4f);
    slider.setValue(4.4f);
    // Raising the minimum to 1 lifts the starting value and fires 1. Then 4.4 is rounded to 4 and
    // fires once; setting it again changes nothing and stays silent.
    EXPECT_EQ(seen, (std::vector<float>{1, 4}));
    // The slider is 200 units wide around the centre, so its left end is at -100. Distances along
    // it are scaled to pixels before they are added to a screen point.
    const Vector2 left = canvas().canvasToScreen({-100, 0});
    press(left + Vector2{200 * 0.75f * canvas().scaleFactor(), 0}, left + Vector2{200 * 0.75f * canvas().scaleFactor(), 0});
    EXPECT_FLOAT_EQ(slider.value(), 8);  // 1 + 9 * 0.75 rounded
    slider.interactable = false;
    // A press at the left end would give 1 if the slider still reacted.
    press(left, left);
    EXPECT_FLOAT_EQ(slider.value(), 8);

    auto& t = node("Toggle", {0, 100}, {40, 40});
    t.addComponent<engine::ui::Image>();
    auto& toggle = t.addComponent<engine::ui::Toggle>();
    click(t);
    EXPECT_TRUE(toggle.isOn());
    click(t);
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(PointerTest, InputFieldTakesUtf8UpToItsLimitAndEndsOnReturn) {
    auto& f = node("Name", {0, 0}, {300, 40});
    f.addComponent<engine::ui::Image>();
    auto& field = f.addComponent<engine::ui::InputField>();
    // The limit counts characters, not bytes: each Hangul syllable below takes three bytes in
    // UTF-8, and four of them fit.
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit.add(&ended, [&ended](const std::string& s) { ended = s; });
    type("abc");
    EXPECT_EQ(field.text(), "");  // not focused yet
    click(f);
    EXPECT_TRUE(field.isFocused());
    type("가나");
    type("다라마", 0);
    // Two characters were there and three more arrive; the last one is over the limit and is
    // dropped while the others are kept.
    EXPECT_EQ(field.text(), "가나다라");
    type("", 1);
    // One backspace removes a whole character, not just its last byte.
    EXPECT_EQ(field.text(), "가나다");
    // The bytes ff and fe never occur in valid UTF-8, and they are dropped together with the line
    // break. The literal is split because b is a hex digit and would otherwise be read as part of
    // the escape.
    field.setText("a\xff\xfe" "b\n");
    EXPECT_EQ(field.text(), "ab");
    pressKey(engine::Key::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "ab");

    field.contentType = engine::ui::InputField::ContentType::IntegerNumber;
    field.setText("-12x3");
    // The x is filtered out before the limit of 4 applies. Cutting first would leave "-12x" and so
    // "-12".
    EXPECT_EQ(field.text(), "-123");
}

TEST_F(PointerTest, TheInputMethodsCompositionShowsAfterTheTextUntilCommitted) {
    auto& f = node("Name", {0, 0}, {300, 40});
    f.addComponent<engine::ui::Image>();
    auto& field = f.addComponent<engine::ui::InputField>();
    auto& label = node("Label", {0, 60}, {300, 40}).addComponent<engine::ui::Text>();
    field.textComponent = &label;
    click(f);
    type("용");
    // Feeds one frame whose input holds only the text still being composed, with nothing typed.
    const auto composing = [&](const std::string& text) {
        engine::Input::FrameState s;
        s.composition = text;
        backend().queueInput(s);
        frames(1);
    };
    composing("ㅅ");
    // The unfinished syllable appears only in the label; text() holds nothing but committed
    // characters.
    EXPECT_EQ(field.text(), "용");
    EXPECT_EQ(label.displayedText(), "용ㅅ");
    composing("사");
    EXPECT_EQ(label.displayedText(), "용사");
    type("사");  // committed
    EXPECT_EQ(field.text(), "용사");
    EXPECT_EQ(label.displayedText(), "용사");
    composing("<");
    EXPECT_EQ(label.displayedText(), "용사<");  // outside text is never markup
    pressKey(engine::Key::Return);
    // Ending the edit drops the pending "<" instead of adding it to the text.
    EXPECT_EQ(label.displayedText(), "용사");
}

TEST_F(PointerTest, ScrollDragMovesContentKeepsInertiaAndCancelsTheRowClick) {
    auto& view = node("View", {0, 0}, {200, 200});
    view.addComponent<engine::ui::Image>();
    view.addComponent<engine::ui::Mask>();
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    auto& content = node("Content", {0, 0}, {200, 1000}, &view);
    auto& cr = engine::ui::rectOf(content);
    // With anchor and pivot both at the top, an anchored y of 0 means that the tops of content and
    // view meet, and a larger y scrolls further down the content.
    cr.setAnchors({0.5f, 1});
    cr.setPivot({0.5f, 1});
    cr.setAnchoredPosition({0, 0});
    scroll.content = &cr;
    auto& row = button("Row", {0, -100}, {200, 100}, &content);
    engine::ui::rectOf(row).setAnchors({0.5f, 1});  // its centre at the view's centre

    const Vector2 start = screenCenter(view);
    // Touches are in pixels but anchoredPosition is in canvas units, so each step is scaled to
    // move the content by exactly 20 units.
    const float px = canvas().scaleFactor();
    touch(engine::TouchPhase::Began, start);
    // The drag is spread over ten moves, which adds up to 200 units and leaves the content with a
    // speed at release.
    for (int i = 1; i <= 10; ++i) touch(engine::TouchPhase::Moved, start + Vector2{0, 20.0f * i * px});
    EXPECT_NEAR(cr.anchoredPosition().y, 200, 1e-2f);
    touch(engine::TouchPhase::Ended, start + Vector2{0, 200 * px});
    release();
    // The row got its press, then lost it to the drag: no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Row.down", "Row.up"}));
    const float atRelease = cr.anchoredPosition().y;
    frames(10);
    const float later = cr.anchoredPosition().y;
    // No finger is down any more, so this movement is inertia alone. It fades out over the
    // following 300 frames.
    EXPECT_GT(later, atRelease + 5);
    frames(300);
    EXPECT_NEAR(scroll.velocity().y, 0, 1e-3f);

    // Dragged past the top edge, it springs back.
    cr.setAnchoredPosition({0, -150});
    // Clears any speed left over, so that only the spring moves the content from here on.
    scroll.stopMovement();
    frames(120);
    EXPECT_NEAR(cr.anchoredPosition().y, 0, 0.5f);
}

}  // namespace
