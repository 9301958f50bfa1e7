#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

// Keeps its object at a target's world position plus an offset, after every object has moved.
class FollowObject : public ObjectBase {
    VELOR_CLASS(FollowObject)
public:
    // The followed object (its transform); may be empty.
    engine::Ref<engine::GameObject> followTarget;
    engine::Vector2 offset{};

    void onLateFrame() override;
};
