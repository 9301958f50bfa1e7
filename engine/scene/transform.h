#pragma once

#include "engine/math/vector.h"

namespace engine {

class GameObject;

// Placement of a scene object: local position, local rotation as Euler degrees and local scale,
// relative to the parent object; world values are derived through the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
    Quaternion localRotation() const { return Quaternion::fromEuler(localEuler_); }
    void resetLocalRotation() { localEuler_ = {}; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    // World rotation as Euler degrees in [0, 360).
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    // The world direction of the local x axis; setting it turns the object (shortest turn from
    // its present facing) so that the axis points along the vector. A zero vector changes nothing.
    Vector3 right() const;
    void setRight(Vector3 direction);
    // World scale, ignoring any shear that rotated parents with uneven scales would add.
    Vector3 lossyScale() const;

    // Maps a point from this transform's local space to world space and back.
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    // Adds to the local position (world-aligned when the parents are not rotated).
    void translate(Vector3 delta) { localPosition_ += delta; }
    // Adds Euler degrees to the local rotation.
    void rotate(Vector3 degrees) { localEuler_ += degrees; }

private:
    const Transform* parent() const;

    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
