#pragma once

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"

// Covers the in-game screen with the protector panel after a minute without a touch (when the
// player's option is on) and switches the game camera off while it is up.
class ScreenProtectManager : public Singleton<ScreenProtectManager> {
    VELOR_CLASS(ScreenProtectManager)
public:
    static constexpr float protectWaitTime = 60.0f;

    // Seconds since the last touch while the protector can arm.
    static inline float m_noInputDuration = 0.0f;
    // Whether the game camera's object was active when the protector switched it off.
    static inline bool m_prevIngameCameraState = false;

    // The protector panel, set in the scene.
    engine::Ref<engine::GameObject> protectObject;

    void onFrame() override;

    // Raises or lowers the protector.
    void setProtect(bool value);

    bool isOpen() const { return m_isOpen; }
    // The primary pointer is held this frame; on the desktop a key press counts too.
    static bool isTouching();

private:
    bool m_isOpen = false;
    // The camera was switched off by the 2-second wait of the current raise.
    bool m_isCameraTurnedOff = false;
    engine::RoutineHandle m_cameraOffWait;
};
