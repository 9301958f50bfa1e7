#pragma once

#include "engine/core/object.h"
#include "units/moving_object.h"

class FadeUI;
class FieldObject;

// A cloud of a field: it fades in, drifts toward a random x, fades out once past it and starts
// again with a new target, speed and direction, drifting all the while.
class CloudObject : public MovingObject {
    VELOR_CLASS(CloudObject)
public:
    engine::Ref<FieldObject> parentField;
    // Its fade; the fade's sprite is the cloud.
    engine::Ref<FadeUI> cachedFadeUI;
    float m_targetXPos = 0.0f;
    float m_randomSpeed = 0.0f;
    MovingObject::Direction m_targetDirection = MovingObject::Direction::None;
    bool m_isDisappear = false;

    void onActivate() override;
    // A new target, speed, direction and draw order, and a fade in from transparent.
    void initCloud();
    void onFrame() override;
};
