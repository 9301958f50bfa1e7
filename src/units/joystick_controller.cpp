/*
 * Turns the on-screen stick or the keyboard into input types and fires the events bound to them.
 * onFrame moves the knob and derives currentDirection, then checkEvent collects the frame's types
 * in m_currentInputTypeList, counts the real orders and invokes the bindings unless auto-play
 * runs. onLateFrame reads the same list to light the arrows and sets the shared order counter back
 * to zero, so readers of the counter must look between the two steps. Some keys bypass the list
 * and go straight to the character manager or the skill buttons.
 */
#include "units/joystick_controller.h"

#include <algorithm>
#include <utility>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window.h"
#include "ui/hud/skill_button_object.h"
#include "ui/hud/ui_window_ingame.h"

int JoystickController::receivedOrderCountOnCurrentFrame = 0;
bool JoystickController::isKeyboardMode = false;

namespace {

const bool counterReset = engine::StaticReset::add([] {
    JoystickController::receivedOrderCountOnCurrentFrame = 0;
    JoystickController::isKeyboardMode = false;
});

// A full-screen window that opens forgets the manual input counted in the frame, as the HUD hides.
const bool fullScreenHook = [] {
    UIWindow::onFullScreenChanged().add([](bool opened) {
        if (opened) JoystickController::receivedOrderCountOnCurrentFrame = 0;
    });
    return true;
}();

using Type = JoystickController::JoystickInputType;
using engine::Key;

// Does nothing while there is no character manager.
void orderCurrentCharacter(CharacterManager::InputType order) {
    if (CharacterManager* characters = CharacterManager::instance()) characters->orderToCharacter(order, true);
}

// Shows the other skill deck, as the HUD's deck button does; without a HUD the record keeps the deck.
void showOtherSkillDeck() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    // Deck 1 leads to 2, and any other value leads to 1.
    const int next = record->currentSelectedSkillDexIndex == 1 ? 2 : 1;
    if (UIWindowIngame* hud = UIWindowIngame::instance())
        hud->refreshSkillButton(next, next == 2 ? 1 : -1, false);
    else
        record->currentSelectedSkillDexIndex = next;
}

}  // namespace

void JoystickController::onPointerDown(engine::ui::PointerEventData& eventData) {
    if (!isInteractable()) return;
    isPressed = true;
    // Remembered so that onFrame follows this finger and ignores others on the screen.
    m_currentTouchId = eventData.pointerId;
}

void JoystickController::onPointerUp(engine::ui::PointerEventData& /*eventData*/) {
    // A release ignored here does not leave the stick held, since onFrame clears isPressed while
    // the control is not interactable.
    if (!isInteractable()) return;
    isPressed = false;
}

// The two clips mirror each other over 0.1 s; onLateFrame starts them by these names.
void JoystickController::addHighlightClips(engine::ui::ClipPlayer& player) {
    engine::ui::Clip press(kPressAnimation, 0.1f);
    press.track("", engine::ui::ClipProperty::Alpha, {{0.0f, 0.0f}, {0.1f, 1.0f}});
    engine::ui::Clip release(kNonPressAnimation, 0.1f);
    release.track("", engine::ui::ClipProperty::Alpha, {{0.0f, 1.0f}, {0.1f, 0.0f}});
    player.addClip(std::move(press));
    player.addClip(std::move(release));
}

engine::ui::RectTransform& JoystickController::cachedRectTransform() {
    if (!m_cachedRectTransform) m_cachedRectTransform = &engine::ui::rectOf(gameObject());
    return *m_cachedRectTransform;
}

// Uses the canvas above the stick for the conversion and falls back to the general UI helper when
// there is none.
engine::Vector2 JoystickController::screenToWorld(engine::Vector2 screen) {
    if (const auto* canvas = gameObject().getComponentInParent<engine::ui::Canvas>()) return canvas->screenToWorld(screen).xy();
    return Util::getMousePositionScreenToWorldPointForUI(screen);
}

void JoystickController::onFrame() {
    if (!isInteractable()) {
        // A locked stick lets go at once. The two idle types are still invoked, so their listeners
        // run even though checkEvent is skipped.
        isPressed = false;
        for (const auto& data : eventDataList)
            if (data.controllerType == Type::None || data.controllerType == Type::NoUpDownInput) data.boundEvent.invoke();
        return;
    }
    engine::ui::RectTransform* knob = joystickImageRectTransform.get();
    if (knob == nullptr) return;
    const float dt = GameManager::deltaTime();
    // World units per canvas unit of the knob's offset.
    const float unit = std::max(transform().lossyScale().x, 1e-6f);
    if (isPressed) {
        const auto& touches = engine::Input::touches();
        // If the finger is not in the touch list, the knob and currentDirection keep their last
        // values for this frame.
        const auto touch = std::find_if(touches.begin(), touches.end(), [this](const engine::Touch& t) { return t.fingerId == m_currentTouchId; });
        if (touch != touches.end()) {
            const engine::Vector2 w = screenToWorld(touch->position);
            const engine::Vector2 c = transform().position().xy();
            engine::Vector2 d = w - c;
            // Beyond knobReach only the length is cut; the direction to the finger stays.
            if (d.magnitude() > knobReach) d = d.normalized() * knobReach;
            const engine::Vector2 target = c + d;
            const engine::Vector2 now = knob->transform().position().xy();
            // The knob covers a share of the remaining way each frame. The cap at 1 keeps a long
            // frame from throwing it past the target.
            const engine::Vector2 moved = now + (target - now) * std::min(knobFollowRate * dt, 1.0f);
            // Positions so far are in world units and the anchor is in canvas units: an offset of
            // 0.5 at a scale of 0.01 becomes 50.
            knob->setAnchoredPosition3D({(moved.x - c.x) / unit, (moved.y - c.y) / unit, 0.0f});
            const engine::Vector2 anchored = knob->anchoredPosition();
            // Direction comes from the knob, not the finger, and has length 1 for any non-zero
            // offset. The zero case is kept apart because a zero vector has no direction.
            currentDirection = anchored == engine::Vector2{} ? engine::Vector2{} : anchored.normalized();
        }
    } else {
        const engine::Vector2 anchored = knob->anchoredPosition();
        knob->setAnchoredPosition(anchored + (engine::Vector2{} - anchored) * std::min(knobReturnRate * dt, 1.0f));
        // Steering ends on the first frame after release, while the knob may still be gliding
        // back.
        currentDirection = {};
    }
    checkEvent();
}

void JoystickController::addStickInput() {
    // The stick has no up or down input, so it reports NoUpDownInput each time.
    m_currentInputTypeList.push_back(Type::NoUpDownInput);
    if (currentDirection.x >= horizontalThreshold)
        m_currentInputTypeList.push_back(Type::Right);
    else if (currentDirection.x <= -horizontalThreshold)
        m_currentInputTypeList.push_back(Type::Left);
    // None needs an exact zero. A steep push whose x stays within the threshold adds neither a
    // side nor None.
    if (currentDirection == engine::Vector2{}) m_currentInputTypeList.push_back(Type::None);
}

void JoystickController::addKeyboardInput() {
    using engine::Input;
    // Left wins when both arrows are held.
    if (Input::key(Key::Left))
        m_currentInputTypeList.push_back(Type::Left);
    else if (Input::key(Key::Right))
        m_currentInputTypeList.push_back(Type::Right);
    else
        m_currentInputTypeList.push_back(Type::None);
    // Up counts on the frame it is pressed, while Down repeats as long as it is held. Down, Attack
    // and Jump are ordered directly, so the counting and the auto-play check in checkEvent do not
    // apply to them.
    if (Input::keyDown(Key::Up))
        m_currentInputTypeList.push_back(Type::Up);
    else if (Input::key(Key::Down))
        orderCurrentCharacter(CharacterManager::InputType::Down);
    else
        m_currentInputTypeList.push_back(Type::NoUpDownInput);
    if (Input::key(Key::LeftControl) || Input::key(Key::RightControl)) orderCurrentCharacter(CharacterManager::InputType::Attack);
    if (Input::keyDown(Key::LeftAlt) || Input::keyDown(Key::RightAlt)) orderCurrentCharacter(CharacterManager::InputType::Jump);
}

// Relies on the digit keys having consecutive values in Key: button 3 reads Digit1 + 2.
void JoystickController::addSkillKeys() {
    using engine::Input;
    // The digits press the skill buttons of both decks; a press is no order for auto-play to give way to.
    for (int button = 1; button <= SkillManager::skillButtonMaxIndex; ++button)
        if (Input::keyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + button - 1))) SkillButtonObject::castingSkill(button);
    if (Input::keyDown(Key::Tab)) showOtherSkillDeck();
}

void JoystickController::checkEvent() {
    // Cleared here and not at the end of the frame, because onLateFrame still needs the list.
    m_currentInputTypeList.clear();
    if (isKeyboardMode) addSkillKeys();
    // The stick, while held, steers also in the keyboard mode.
    if (isKeyboardMode && !isPressed)
        addKeyboardInput();
    else
        addStickInput();
    if (m_currentInputTypeList.empty()) return;
    // Counts entries, not frames: Left and Up together add 2. This pass finishes before a binding
    // runs, so bindings see the full count.
    for (const Type type : m_currentInputTypeList)
        if (type != Type::None && type != Type::NoUpDownInput) ++receivedOrderCountOnCurrentFrame;
    // While auto-play runs the input is only counted: auto-play sees it and stops.
    if (CharacterManager::isAutoPlaying()) return;
    // A binding must not call checkEvent again, as that would clear the list being walked.
    for (const Type type : m_currentInputTypeList) invokeBindings(type);
}

// Several entries may share a type; they fire in list order.
void JoystickController::invokeBindings(Type type) {
    for (const auto& data : eventDataList)
        if (data.controllerType == type) data.boundEvent.invoke();
}

void JoystickController::onLateFrame() {
    receivedOrderCountOnCurrentFrame = 0;
    struct Arrow {
        Type type;
        engine::ui::ClipPlayer* animation;
        engine::ui::CanvasGroup* group;
    };
    for (const Arrow& arrow : {Arrow{Type::Left, leftSelectedAnimation.get(), leftSelectedCanvasGroup.get()},
                               Arrow{Type::Right, rightSelectedAnimation.get(), rightSelectedCanvasGroup.get()},
                               Arrow{Type::Up, upSelectedAnimation.get(), upSelectedCanvasGroup.get()},
                               Arrow{Type::Down, downSelectedAnimation.get(), downSelectedCanvasGroup.get()}}) {
        // An arrow lacking its player or its canvas group is left out, and the others still work.
        if (arrow.animation == nullptr || arrow.group == nullptr) continue;
        const bool held = std::find(m_currentInputTypeList.begin(), m_currentInputTypeList.end(), arrow.type) != m_currentInputTypeList.end();
        const char* clip = held ? kPressAnimation : kNonPressAnimation;
        // The alpha tells whether the arrow has already reached its end state, so a held arrow at
        // alpha 1 does not restart its clip.
        const bool wanted = held ? arrow.group->alpha < 1.0f : arrow.group->alpha > 0.0f;
        if (!arrow.animation->isPlaying(clip) && wanted) {
            // Stops the opposite clip first, since both drive the alpha.
            arrow.animation->stop();
            arrow.animation->play(clip);
        }
    }
}
