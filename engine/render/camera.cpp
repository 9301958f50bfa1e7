/*
 * Converts points between world, viewport and screen space for an orthographic camera, and finds
 * the main camera. Viewport x and y run from 0 to 1 across the view, and z is the distance from
 * the camera along the world's z axis.
 */
#include "engine/render/camera.h"

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::viewportToWorld(Vector3 v) const {
    const Vector3 c = transform().position();
    // Maps 0..1 to -1..1 around the camera: x = 0.75 lies half of halfWidth() to the right of its
    // position.
    return {c.x + (v.x * 2.0f - 1.0f) * halfWidth(), c.y + (v.y * 2.0f - 1.0f) * orthographicSize, c.z + v.z};
}

Vector3 Camera::worldToViewport(Vector3 w) const {
    const Vector3 c = transform().position();
    return {((w.x - c.x) / halfWidth() + 1.0f) * 0.5f, ((w.y - c.y) / orthographicSize + 1.0f) * 0.5f, w.z - c.z};
}

Vector3 Camera::viewportToScreen(Vector3 v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::screenToWorld(Vector3 s) const {
    return viewportToWorld({s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z});
}

Vector3 Camera::worldToScreen(Vector3 w) const { return viewportToScreen(worldToViewport(w)); }

Camera* Camera::main() {
    Scene* s = Scene::current();
    if (s == nullptr) return nullptr;
    for (Camera* c : s->findAll<Camera>(false))
        if (c->isMain) return c;
    return nullptr;
}

}  // namespace engine
