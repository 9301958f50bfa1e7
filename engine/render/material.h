#pragma once

#include "engine/math/vector.h"

namespace engine {

// A renderer's own material settings.
struct Material {
    // Shifts the picture inside the drawn box, in picture sizes (so 1 is a whole tile); it wraps.
    Vector2 mainTextureOffset{};
};

}  // namespace engine
