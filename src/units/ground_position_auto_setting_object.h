#pragma once

#include "units/moving_object.h"

// Stand-in: the ground-snapping link of the unit chain; the world subsystem fills it in.
class GroundPositionAutoSettingObject : public MovingObject {
    VELOR_CLASS(GroundPositionAutoSettingObject)
};
