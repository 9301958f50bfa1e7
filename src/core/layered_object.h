#pragma once

#include "units/moving_object.h"

// Sets its depth from its height (z = y / 30), so lower objects are drawn in front.
class LayeredObject : public MovingObject {
    VELOR_CLASS(LayeredObject)
public:
    void onFrame() override;
};
