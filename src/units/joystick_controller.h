#pragma once

#include "engine/scene/behaviour.h"

// Stand-in: the on-screen stick, with only the per-frame order counter that others clear. The
// units subsystem fills it in.
class JoystickController : public engine::Behaviour {
    VELOR_CLASS(JoystickController)
public:
    // Manual inputs counted since the end of the last frame.
    static int receivedOrderCountOnCurrentFrame;
};
