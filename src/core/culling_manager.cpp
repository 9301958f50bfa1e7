/*
 * Tests an object's rectangle against the view corners held by CameraFollow, so the result is as
 * recent as the last refresh of those corners.
 */
#include "core/culling_manager.h"

#include "core/camera_follow.h"
#include "core/culling_object.h"

bool CullingManager::isCollideWithCamera(const CullingObject& target) {
    const CameraFollow* camera = CameraFollow::instance.get();
    if (camera == nullptr) return true;
    const engine::Vector2 lo = camera->cameraMinPosition;
    const engine::Vector2 hi = camera->cameraMaxPosition;
    return hi.x > target.minPosition.x && lo.x < target.maxPosition.x && hi.y > target.minPosition.y && lo.y < target.maxPosition.y;
}
