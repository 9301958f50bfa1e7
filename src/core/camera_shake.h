#pragma once

#include "core/singleton.h"
#include "engine/routine/routine.h"

// Shakes the in-game view by a short, decaying random tilt of its own object.
class CameraShake : public Singleton<CameraShake> {
    VELOR_CLASS(CameraShake)
public:
    bool isRunning = false;

    // Amount 1 degree for 0.3 seconds.
    void shakeCamera();
    // A shake of `amount` degrees fading out over `duration` seconds of game time; nothing when
    // the player turned camera shake off. A shake during another restarts the decay.
    void shakeCamera(float amount, float duration);

    // Deactivation stops the routine; the shake ends with the tilt reset.
    void onDeactivate() override;

    float currentShakeAmount() const { return m_currentShakeAmount; }
    float currentShakeDuration() const { return m_currentShakeDuration; }

private:
    engine::Routine shakeUpdate();
    // Clears the amounts and the tilt.
    void endShake();

    float m_currentShakeAmount = 0.0f;
    float m_currentShakeDuration = 0.0f;
    float m_startAmount = 0.0f;
    float m_startDuration = 0.0f;
};
