#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace engine {

// An orthographic camera looking down -z at its object's position. Viewport coordinates run from
// (0, 0) at the bottom left to (1, 1) at the top right; screen coordinates are pixels.
class Camera : public Behaviour {
    VELOR_CLASS(Camera)
public:
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // The camera that draws the world (the UI camera leaves this off).
    bool isMain = false;
    int depth = 0;

    float aspect() const;
    // Half the view's width in world units.
    float halfWidth() const { return orthographicSize * aspect(); }
    Vector3 viewportToWorld(Vector3 viewport) const;
    Vector3 worldToViewport(Vector3 world) const;
    Vector3 screenToWorld(Vector3 screen) const;
    Vector3 worldToScreen(Vector3 world) const;
    Vector3 viewportToScreen(Vector3 viewport) const;

    // The active main camera, or nullptr.
    static Camera* main();
};

}  // namespace engine
