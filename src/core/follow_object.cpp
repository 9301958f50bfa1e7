/*
 * Copies the target's position plus offset, depth unchanged; without a target nothing moves.
 */
#include "core/follow_object.h"

void FollowObject::onLateFrame() {
    engine::GameObject* target = followTarget.get();
    if (target == nullptr) return;
    transform().setPosition(target->transform().position() + engine::Vector3{offset.x, offset.y, 0.0f});
}
