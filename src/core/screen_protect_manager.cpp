/*
 * Counts real seconds without input while the in-game scene runs and hands setProtect the outcome
 * on every frame. Raising shows the panel at once and starts a two-second wait, whose callback
 * records the camera's state and switches it off. Lowering cancels that wait, hides the panel and
 * restores the recorded state. Repeated calls with the same value stop at the m_isOpen check.
 */
#include "core/screen_protect_manager.h"

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "units/joystick_controller.h"

namespace {

const bool protectReset = engine::StaticReset::add([] {
    ScreenProtectManager::m_noInputDuration = 0.0f;
    ScreenProtectManager::m_prevIngameCameraState = false;
});

engine::GameObject* cameraObject() {
    CachedManager* cached = CachedManager::instance();
    engine::Camera* camera = cached != nullptr ? cached->ingameCamera.get() : nullptr;
    return camera != nullptr ? &camera->gameObject() : nullptr;
}

}  // namespace

bool ScreenProtectManager::isTouching() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return true;
    // On the desktop a key press or typing counts as a touch.
    return engine::Input::mouseButton(0) || engine::Input::anyKeyDown() || !engine::Input::typedText().empty();
}

void ScreenProtectManager::onFrame() {
    const auto& data = DataManager::currentGameData;
    if (data && data->isScreenProtectModeOn && GameSceneManager::currentSceneType == GameSceneManager::SceneType::Ingame) {
        m_noInputDuration += engine::Time::unscaledDeltaTime();
        // Tested after the addition, so a frame with input ends at exactly 0 and falls through to
        // setProtect(false), which lowers the panel in that same frame.
        if (isTouching()) m_noInputDuration = 0.0f;
        if (m_noInputDuration >= protectWaitTime) {
            setProtect(true);
            return;
        }
    }
    setProtect(false);
}

void ScreenProtectManager::setProtect(bool value) {
    CachedManager* cached = CachedManager::instance();
    engine::GameObject* camera = cameraObject();
    // Stands before the early return so that it also runs while the protector is already down: a
    // switched-off camera comes back once the in-game canvas is showing.
    if (!value && cached != nullptr && camera != nullptr) {
        engine::GameObject* canvas = cached->ingameSceneUICanvasObject.get();
        if (canvas != nullptr && canvas->activeInHierarchy() && !camera->activeSelf()) camera->setActive(true);
    }
    if (value == m_isOpen) return;

    // Lowering 1.2 seconds after a raise must cancel the wait, or the camera would go off with no
    // panel up.
    if (m_cameraOffWait) {
        if (GameManager* game = GameManager::instance()) game->stopRoutine(m_cameraOffWait);
        m_cameraOffWait = {};
    }
    m_isOpen = value;

    if (!value) {
        if (engine::GameObject* panel = protectObject.get()) panel->setActive(false);
        // Only a camera the protector switched off gets its earlier state back.
        if (m_isCameraTurnedOff && camera != nullptr) camera->setActive(m_prevIngameCameraState);
        m_isCameraTurnedOff = false;
        return;
    }

    if (engine::GameObject* panel = protectObject.get()) panel->setActive(true);
    m_cameraOffWait = Util::waitForSeconds(2.0f, [] {
        // Instance and camera are looked up again, as either may have gone during the wait.
        ScreenProtectManager* self = instance();
        if (self == nullptr) return;
        self->m_cameraOffWait = {};
        engine::GameObject* cameraNow = cameraObject();
        m_prevIngameCameraState = cameraNow != nullptr && cameraNow->activeSelf();
        JoystickController::receivedOrderCountOnCurrentFrame = 0;
        if (cameraNow != nullptr) cameraNow->setActive(false);
        self->m_isCameraTurnedOff = true;
    });
}
