#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace engine {

// An axis-aligned box on its object, in the object's local space (offset and size), used for
// touch and overlap tests in the world.
class BoxCollider2D : public Behaviour {
    VELOR_CLASS(BoxCollider2D)
public:
    Vector2 offset{};
    Vector2 size{1, 1};
    // The box in world space (scale applied, rotation ignored): min and max corners.
    Vector2 worldMin() const;
    Vector2 worldMax() const;
    bool overlapPoint(Vector2 world) const;
};

// A line strip on its object (platform edges), in local space.
class EdgeCollider2D : public Behaviour {
    VELOR_CLASS(EdgeCollider2D)
public:
    Vector2 offset{};
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    // The strip's points in world space.
    std::vector<Vector2> worldPoints() const;
};

}  // namespace engine
