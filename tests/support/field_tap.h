#pragma once

#include "core/cached_manager.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace test {

// Queues a tap at a world point of the in-game camera: a touch begins in the next frame and ends
// in the one after.
inline void queueFieldTap(engine::HeadlessBackend& backend, engine::Vector2 at) {
    const engine::Camera* camera = CachedManager::instance()->ingameCamera.get();
    const engine::Vector2 screen = camera->worldToScreen({at.x, at.y, 0.0f}).xy();
    engine::Input::FrameState down;
    down.touches.push_back({0, engine::TouchPhase::Began, screen});
    engine::Input::FrameState up;
    up.touches.push_back({0, engine::TouchPhase::Ended, screen});
    backend.queueInput(down);
    backend.queueInput(up);
    backend.queueInput({});
}

}  // namespace test
