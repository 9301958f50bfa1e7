#pragma once

#include <cstdint>
#include <vector>

#include "core/record/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/util/action.h"

// The on-screen stick of the in-game screen: a finger held on it becomes a direction, the knob
// follows the finger, and every frame the direction becomes a short list of input types handed to
// the stick's bindings (which order the current character). It keeps the class-wide count of
// manual input seen in the frame, by which auto-play gives way to the player, and lights each
// arrow while its direction is held. In the keyboard mode the arrow, Ctrl and Alt keys take the
// stick's place while it is not held, and the digits and Tab press the HUD's skill buttons.
class JoystickController : public engine::ui::Selectable,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler {
    VELOR_CLASS(JoystickController)
public:
    enum class JoystickInputType : std::int32_t { None = -1, Left = 0, Right = 1, Up = 2, Down = 3, NoUpDownInput = 4, Length = 5 };

    // One binding: the event invoked for an input type.
    struct JoystickInputEventData {
        JoystickInputType controllerType = JoystickInputType::None;
        engine::Action<> boundEvent;
    };

    // World units the knob reaches from the centre, its follow and return rates per second, and
    // the share of the unit direction that counts as a horizontal push.
    static constexpr float knobReach = 1.2f;
    static constexpr float knobFollowRate = 30.0f;
    static constexpr float knobReturnRate = 50.0f;
    static constexpr float horizontalThreshold = 0.5f;
    static constexpr const char* kPressAnimation = "JoystickPressAnimation";
    static constexpr const char* kNonPressAnimation = "JoystickNonPressAnimation";

    // Manual inputs counted since the end of the last frame.
    static int receivedOrderCountOnCurrentFrame;
    // The keyboard plays in place of the stick (the desktop's switch; off on devices).
    static bool isKeyboardMode;
    static bool isDetectedAnyInput() { return receivedOrderCountOnCurrentFrame > 0; }

    // Each arrow's highlight animation and the canvas group it drives.
    engine::Ref<engine::ui::ClipPlayer> leftSelectedAnimation;
    engine::Ref<engine::ui::ClipPlayer> rightSelectedAnimation;
    engine::Ref<engine::ui::ClipPlayer> upSelectedAnimation;
    engine::Ref<engine::ui::ClipPlayer> downSelectedAnimation;
    engine::Ref<engine::ui::CanvasGroup> leftSelectedCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> rightSelectedCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> upSelectedCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> downSelectedCanvasGroup;
    // Unit direction of the knob while pressed, (0, 0) otherwise.
    engine::Vector2 currentDirection{};
    std::vector<JoystickInputEventData> eventDataList;
    // Pointer id of the finger that pressed the stick.
    int m_currentTouchId = 0;
    // The knob, a child anchored at the stick's centre.
    engine::Ref<engine::ui::RectTransform> joystickImageRectTransform;
    // The input types of the current frame.
    std::vector<JoystickInputType> m_currentInputTypeList;
    bool isPressed = false;

    void onPointerDown(engine::ui::PointerEventData& eventData) override;
    void onPointerUp(engine::ui::PointerEventData& eventData) override;
    // Builds the frame's input types and sends them to the bindings.
    void checkEvent();
    // Adds the two arrow highlight clips (fade in, fade out over 0.1 s) to an arrow's player.
    static void addHighlightClips(engine::ui::ClipPlayer& player);
    // The stick's own rectangle, looked up once.
    engine::ui::RectTransform& cachedRectTransform();
    void onFrame() override;
    void onLateFrame() override;

private:
    void invokeBindings(JoystickInputType type);
    // The device rules: the knob's direction to input types.
    void addStickInput();
    void addKeyboardInput();
    // The keys 1 to 8 press the skill buttons 1 to 8; Tab shows the other skill deck.
    void addSkillKeys();
    engine::Vector2 screenToWorld(engine::Vector2 screen);

    engine::Ref<engine::ui::RectTransform> m_cachedRectTransform;
};

VELOR_ENUM(JoystickController::JoystickInputType, "JoystickController+JoystickInputType", None, Left, Right, Up, Down,
           NoUpDownInput, Length);
