#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class MovingObject;
class SpriteAnimation;

// A butterfly wandering around its anchor (this object): its picture flutters in arcs to a point
// near the anchor, rests a while and sets off again.
class ButterFlyObject : public ObjectBase {
    VELOR_CLASS(ButterFlyObject)
public:
    // The moving picture.
    engine::Ref<MovingObject> butterFlyImage;
    engine::Ref<SpriteAnimation> cachedSpriteAnimation;
    // Which butterfly animation ("Butterfly" + index).
    int index = 0;
    engine::Vector2 m_targetPosition{};

    void onActivate() override;
    // One flight: the animation, a new target near the anchor, an arc and a rest on arrival.
    void moveEvent();
};
