/*
 * Drives the on-screen stick and the keyboard mode, and records what they send. Each stick input
 * type has a binding that appends its name to `sent`, while Down, Attack and Jump from the
 * keyboard reach the character's receiveOrder and land in `orders`. Some tests hold the stick
 * through touches and look at the last frame; others call onFrame, checkEvent or onLateFrame
 * directly to look between the steps of a frame. The count of inputs in the current frame is
 * static, so the tests that read it set it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/ui_driver.h"
#include "support/unit_fixture.h"
#include "ui/framework/ui_window.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"
#include "world/field_manager.h"

namespace {

using Type = JoystickController::JoystickInputType;

// A character that records the orders it gets.
class OrderedCharacter : public CharacterObject {
    VELOR_CLASS(OrderedCharacter)
public:
    // Does not call the base class, so an order is noted but not carried out. An order not marked
    // as manual gets the suffix " auto".
    void receiveOrder(InputType orderType, bool isManualInput, std::function<void()> /*end*/) override {
        orders.push_back(std::string(record::enumName(orderType)) + (isManualInput ? "" : " auto"));
    }
    std::vector<std::string> orders;
};

// The stick (240 canvas units, knob reach 1.2 world units = 120 canvas units) at the canvas centre,
// with one recording binding per input type.
class JoystickControllerTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // These are static and outlive a test, so each test here starts from running, unpaused
        // game time.
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<FieldManager>();
        characters = &managers.addComponent<test::PlacedCharacterManager>();
        hero = &scene().createObject("Hero").addComponent<OrderedCharacter>();
        hero->currentCharacterData = std::make_shared<DataManager::CharacterData>();
        characters->place(hero);

        engine::GameObject& root = node("Joystick", {0, 0}, {240, 240});
        root.addComponent<engine::ui::Image>();
        stick = &root.addComponent<JoystickController>();
        engine::GameObject& knob = node("Knob", {0, 0}, {100, 100}, &root);
        stick->joystickImageRectTransform = &engine::ui::rectOf(knob);
        // The order here shows in the results: where the bindings are run in list order, None
        // comes before NoUpDownInput.
        for (Type type : {Type::Left, Type::Right, Type::Up, Type::Down, Type::None, Type::NoUpDownInput}) {
            JoystickController::JoystickInputEventData binding;
            binding.controllerType = type;
            binding.boundEvent.add(this, [this, type] { sent.emplace_back(record::enumName(type)); });
            stick->eventDataList.push_back(std::move(binding));
        }
    }
    // Holds the stick with the finger at angle degrees from the right, distance canvas units off;
    // `sent` keeps what the last frame sent.
    void holdAt(float degrees, float distance, int frameCount) {
        const engine::Vector2 centre = screenCenter(stick->gameObject());
        // Turns canvas units into screen units, so a distance means the same at any canvas scale.
        const float f = canvas().scaleFactor();
        const float r = degrees * 3.14159265f / 180.0f;
        const engine::Vector2 at = centre + engine::Vector2{std::cos(r), std::sin(r)} * (distance * f);
        sent.clear();
        // The press starts at the centre and then moves out, so a distance beyond the stick's
        // edge, such as 600, still begins on the stick.
        touch(engine::TouchPhase::Began, centre);
        for (int i = 0; i < frameCount; ++i) {
            sent.clear();
            touch(engine::TouchPhase::Moved, at);
        }
    }
    // What one more frame sends.
    std::vector<std::string> nextFrame() {
        sent.clear();
        frames(1);
        return sent;
    }

    test::PlacedCharacterManager* characters = nullptr;
    OrderedCharacter* hero = nullptr;
    JoystickController* stick = nullptr;
    std::vector<std::string> sent;
};

TEST_F(JoystickControllerTest, ThePushesAngleDecidesTheHorizontalInput) {
    // 45 degrees still counts as right and 225 as left, while 70 and 110, closer to straight up,
    // give no horizontal input. NoUpDownInput is sent in each case, so even a steep push gives no
    // Up.
    struct Case {
        float degrees;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{0.0f, {"NoUpDownInput", "Right"}}, Case{45.0f, {"NoUpDownInput", "Right"}},
                          Case{70.0f, {"NoUpDownInput"}}, Case{110.0f, {"NoUpDownInput"}}, Case{180.0f, {"NoUpDownInput", "Left"}},
                          Case{225.0f, {"NoUpDownInput", "Left"}}}) {
        SCOPED_TRACE(c.degrees);
        holdAt(c.degrees, 100.0f, 20);
        EXPECT_TRUE(stick->isPressed);
        EXPECT_NEAR(stick->currentDirection.magnitude(), 1.0f, 1e-4f);
        EXPECT_EQ(sent, c.sent);
        release();
    }
}

TEST_F(JoystickControllerTest, AFingerFarOutsideStillSteersAndTheKnobStopsAtItsReach) {
    holdAt(0.0f, 600.0f, 30);
    // The finger is five times the 120-unit reach away, yet the knob stops at 120 and the
    // direction stays a unit vector.
    EXPECT_NEAR(stick->joystickImageRectTransform->anchoredPosition().x, 120.0f, 0.5f);
    EXPECT_NEAR(stick->joystickImageRectTransform->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(stick->currentDirection.x, 1.0f, 1e-4f);
}

TEST_F(JoystickControllerTest, ReleasingReturnsTheKnobAndSendsNoInputEveryFrame) {
    holdAt(0.0f, 100.0f, 10);
    touch(engine::TouchPhase::Ended, screenCenter(stick->gameObject()));
    EXPECT_FALSE(stick->isPressed);
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{"NoUpDownInput", "None"}));
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{"NoUpDownInput", "None"}));
    frames(5);
    EXPECT_EQ(stick->currentDirection, engine::Vector2{});
    EXPECT_NEAR(stick->joystickImageRectTransform->anchoredPosition().magnitude(), 0.0f, 1e-3f);
}

TEST_F(JoystickControllerTest, ADisabledStickSendsTheNoInputBindingsAndCountsNothing) {
    holdAt(0.0f, 100.0f, 5);
    stick->interactable = false;
    JoystickController::receivedOrderCountOnCurrentFrame = 0;
    sent.clear();
    // Called directly, since a whole frame would also run onLateFrame, which clears the count read
    // below.
    stick->onFrame();
    EXPECT_EQ(sent, (std::vector<std::string>{"None", "NoUpDownInput"}));  // list order
    EXPECT_FALSE(stick->isPressed);
    EXPECT_EQ(JoystickController::receivedOrderCountOnCurrentFrame, 0);
}

TEST_F(JoystickControllerTest, WhileAutoPlayRunsAPushIsCountedButNotSent) {
    hero->isAutoHuntPlaying = true;
    stick->isPressed = true;
    stick->currentDirection = {1.0f, 0.0f};
    JoystickController::receivedOrderCountOnCurrentFrame = 0;
    sent.clear();
    // The state is set by hand and a single step is run: the push is counted here, and the count
    // lasts until onLateFrame clears it.
    stick->checkEvent();
    EXPECT_TRUE(JoystickController::isDetectedAnyInput());
    EXPECT_TRUE(sent.empty());
    stick->onLateFrame();
    EXPECT_FALSE(JoystickController::isDetectedAnyInput());
}

TEST_F(JoystickControllerTest, AFullScreenWindowThatOpensForgetsTheInputCountedInTheFrame) {
    // The false pass is the counterpart: a window that closes must leave the count at 2.
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        JoystickController::receivedOrderCountOnCurrentFrame = 2;
        UIWindow::onFullScreenChanged().invoke(opened);
        EXPECT_EQ(JoystickController::receivedOrderCountOnCurrentFrame, opened ? 0 : 2);
    }
}

TEST_F(JoystickControllerTest, TheKeyboardModeTakesTheArrowsCtrlAndAlt) {
    JoystickController::isKeyboardMode = true;
    auto hold = [&](std::vector<engine::Key> keys) {
        // A state lists the keys held in one frame, so a key missing from it is up. Both logs are
        // emptied before the frame, and each check sees that frame alone.
        engine::Input::FrameState s;
        for (engine::Key k : keys) s.keysHeld[static_cast<int>(k)] = true;
        backend().queueInput(s);
        sent.clear();
        hero->orders.clear();
        frames(1);
    };
    hold({engine::Key::Left});
    EXPECT_EQ(sent, (std::vector<std::string>{"Left", "NoUpDownInput"}));
    hold({engine::Key::Right, engine::Key::Up});
    EXPECT_EQ(sent, (std::vector<std::string>{"Right", "Up"}));
    hold({engine::Key::Right});  // Up only in the frame it goes down
    EXPECT_EQ(sent, (std::vector<std::string>{"Right", "NoUpDownInput"}));
    hold({engine::Key::Down, engine::Key::LeftControl, engine::Key::RightAlt});
    // Down is not sent through a binding; it goes to the character as an order. As Down is held,
    // NoUpDownInput is missing too.
    EXPECT_EQ(sent, (std::vector<std::string>{"None"}));
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"Down", "Attack", "Jump"}));
    hold({engine::Key::Down, engine::Key::RightControl, engine::Key::RightAlt});  // Alt held: no new jump
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"Down", "Attack"}));
    hold({});
    EXPECT_EQ(sent, (std::vector<std::string>{"None", "NoUpDownInput"}));
    // A held stick steers in place of the keys.
    holdAt(0.0f, 100.0f, 10);
    EXPECT_EQ(sent, (std::vector<std::string>{"NoUpDownInput", "Right"}));
}

TEST_F(JoystickControllerTest, TabShowsTheOtherSkillDeckOncePerPressInTheKeyboardModeOnly) {
    DataManager::currentGameData = std::make_shared<DataManager::GameData>();
    (*DataManager::currentGameData->characterDataList)[0] = hero->currentCharacterData;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    // Queues Tab for heldFrames frames and then one frame with no keys, so the next press starts
    // from a released key.
    auto press = [&](int heldFrames) {
        engine::Input::FrameState s;
        s.keysHeld[static_cast<int>(engine::Key::Tab)] = true;
        for (int i = 0; i < heldFrames; ++i) backend().queueInput(s);
        backend().queueInput(engine::Input::FrameState{});
        frames(heldFrames + 1);
    };
    // deck is the number stored before the press and shown the one stored after it: 1 becomes 2, 2
    // becomes 1, and 0 is treated like 2 and becomes 1. Without the keyboard mode 1 stays 1.
    struct Case {
        bool keyboard;
        int deck;
        int heldFrames;
        int shown;
    };
    // A deck number other than 1 shows deck 2 in the HUD.
    for (const Case& c : {Case{true, 1, 1, 2}, Case{true, 2, 1, 1}, Case{true, 0, 1, 1}, Case{true, 1, 5, 2},
                          Case{false, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "keyboard " << c.keyboard << ", deck " << c.deck << ", held " << c.heldFrames);
        JoystickController::isKeyboardMode = c.keyboard;
        hero->currentCharacterData->currentSelectedSkillDexIndex = c.deck;
        press(c.heldFrames);
        EXPECT_EQ(hero->currentCharacterData->currentSelectedSkillDexIndex, c.shown);
    }
    // The game data is static; clearing it keeps this record out of later tests.
    DataManager::currentGameData = nullptr;
}

TEST_F(JoystickControllerTest, TheArrowOfAHeldDirectionLights) {
    engine::GameObject& arrow = node("Right", {95, 0}, {40, 40}, &stick->gameObject());
    auto& group = arrow.addComponent<engine::ui::CanvasGroup>();
    // Starts dark, so the 1 checked after the hold shows that the push lit the arrow.
    group.alpha = 0.0f;
    auto& clips = arrow.addComponent<engine::ui::ClipPlayer>();
    JoystickController::addHighlightClips(clips);
    stick->rightSelectedAnimation = &clips;
    stick->rightSelectedCanvasGroup = &group;
    holdAt(0.0f, 100.0f, 20);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    release();
    frames(20);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

}  // namespace
