#pragma once

#include "engine/math/vector.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

}  // namespace engine
