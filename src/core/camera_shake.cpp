/*
 * Keeps at most one shake routine running: a request sets the amounts and times, and a routine
 * already under way takes them up on its next step.
 */
#include "core/camera_shake.h"

#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"

void CameraShake::shakeCamera() { shakeCamera(1.0f, 0.3f); }

void CameraShake::shakeCamera(float amount, float duration) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || !data->isCameraShakeOn) return;
    if (!gameObject().activeInHierarchy()) return;
    m_currentShakeAmount = m_startAmount = amount;
    m_currentShakeDuration = m_startDuration = duration;
    if (!isRunning) startRoutine(shakeUpdate());
}

void CameraShake::onDeactivate() {
    if (isRunning) endShake();
}

// Must clear isRunning, since a routine stopped by deactivation never gets to its own endShake and
// shakeCamera would then start nothing.
void CameraShake::endShake() {
    m_currentShakeAmount = m_currentShakeDuration = m_startAmount = m_startDuration = 0.0f;
    transform().resetLocalRotation();
    isRunning = false;
}

engine::Routine CameraShake::shakeUpdate() {
    isRunning = true;
    while (m_currentShakeDuration > 0.0f) {
        const engine::Vector3 r = engine::Random::insideUnitSphere() * m_currentShakeAmount;
        // The amount fades linearly: 1 degree over 0.3 seconds is 0.5 with 0.15 seconds left.
        m_currentShakeAmount = (m_currentShakeDuration / m_startDuration) * m_startAmount;
        m_currentShakeDuration -= GameManager::deltaTime();
        transform().setLocalEulerAngles({r.x, r.y, 0.0f});
        co_await engine::nextFrame();
    }
    endShake();
}
