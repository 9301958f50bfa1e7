/*
 * Converts between local and world space by recursing through the parent chain. Only local
 * position, Euler angles and scale are written here; world values are computed on each call, so
 * moving a parent needs no update of its children. Setters take world values and store them
 * relative to the parent.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {

namespace {
Vector3 divide(Vector3 a, Vector3 b) {
    // A zero scale cannot be inverted, so that axis collapses to 0 and no infinity or NaN arises
    // from the division.
    auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

const Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p == nullptr ? nullptr : &p->transform();
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (5, 0, 0), local
    // (1, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = localPosition_ + localRotation().rotate(Vector3::scale(localScale_, local));
    const Transform* up = parent();
    return up == nullptr ? p : up->transformPoint(p);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    Vector3 inParent = up == nullptr ? world : up->inverseTransformPoint(world);
    // Undoes the steps in reverse, after the ancestors' own: (7 - 5) / 2 gives back 1.
    return divide(localRotation().inverse().rotate(inParent - localPosition_), localScale_);
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up == nullptr ? localPosition_ : up->transformPoint(localPosition_);
}

void Transform::setPosition(Vector3 world) {
    const Transform* up = parent();
    localPosition_ = up == nullptr ? world : up->inverseTransformPoint(world);
}

Quaternion Transform::rotation() const {
    const Transform* up = parent();
    return up == nullptr ? localRotation() : up->rotation() * localRotation();
}

Vector3 Transform::eulerAngles() const { return rotation().toEuler(); }

void Transform::setEulerAngles(Vector3 degrees) {
    const Transform* up = parent();
    if (up == nullptr) {
        localEuler_ = degrees;
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localEuler_ = (up->rotation().inverse() * Quaternion::fromEuler(degrees)).toEuler();
}

Vector3 Transform::right() const { return rotation().rotate({1.0f, 0.0f, 0.0f}); }

void Transform::setRight(Vector3 direction) {
    if (direction.normalized() == Vector3{}) return;
    // The extra turn is multiplied on the left because it is expressed in world space.
    const Quaternion world = Quaternion::fromToRotation(right(), direction) * rotation();
    const Transform* up = parent();
    localEuler_ = (up == nullptr ? world : up->rotation().inverse() * world).toEuler();
}

Vector3 Transform::lossyScale() const {
    const Transform* up = parent();
    // Multiplies per axis and ignores rotation: 2 above 3 gives 6.
    return up == nullptr ? localScale_ : Vector3::scale(up->lossyScale(), localScale_);
}

}  // namespace engine
