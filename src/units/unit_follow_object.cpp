/*
 * Keeps a pooled object placed on one unit. Binding stores the target, offset and options and
 * places the object at once; after that each frame either places it again or returns it to the
 * pool. Placement sets the position first, then leaves the scale to setDirection if a facing
 * option is on.
 */
#include "units/unit_follow_object.h"

#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "units/unit_object.h"

namespace {
const bool registered = ResourcesManager::registerPooledClass<UnitFollowObject>();
}  // namespace

void UnitFollowObject::initFollowObject(UnitObject* target, bool followDirection, bool isFixedInitDirection, bool isFollowScale) {
    initFollowObject(target, initOffset, followDirection, isFixedInitDirection, isFollowScale);
}

void UnitFollowObject::initFollowObject(UnitObject* target, engine::Vector3 offset, bool followDirection,
                                        bool isFixedInitDirection, bool isFollowScale) {
    m_isFixedInitDirection = isFixedInitDirection;
    // A null target is accepted: nothing is placed, and the next onFrame recycles the object.
    m_initDirection = target == nullptr ? MovingObject::Direction::None : target->currentDirection;
    m_isFollowDirection = followDirection;
    m_isFollowScale = isFollowScale;
    m_isInited = true;
    targetUnitObject = target;
    m_offset = offset;
    refreshPosition();
}

void UnitFollowObject::refreshPosition() {
    const UnitObject* target = targetUnitObject.get();
    if (target == nullptr || target->currentHP <= 0.0) return;
    transform().setPosition(target->transform().position() + m_offset);
    // The unit's scale is applied only through setDirection; with both facing options off the size
    // returns to one, which also clears a mirrored scale from earlier use.
    if (m_isFollowDirection || m_isFixedInitDirection)
        setDirection();
    else
        transform().setLocalScale(engine::Vector3::one());
}

void UnitFollowObject::setDirection() {
    const UnitObject* target = targetUnitObject.get();
    if (target == nullptr) return;
    const float s = m_isFollowScale ? target->scale() : 1.0f;
    const MovingObject::Direction d = m_isFixedInitDirection ? m_initDirection : target->currentDirection;
    // A unit of scale 1.2 facing Left gives (-1.2, 1.2, 1.2); the negative x does the mirroring.
    if (d == MovingObject::Direction::Right)
        transform().setLocalScale({s, s, s});
    else if (d == MovingObject::Direction::Left)
        transform().setLocalScale({-s, s, s});
}

void UnitFollowObject::recycle() {
    m_isInited = false;
    ObjectPool::Recycle(this);
    targetUnitObject.reset();
}

void UnitFollowObject::onFrame() {
    UnitObject* target = targetUnitObject.get();
    // The null test comes first, so the later tests may use the pointer.
    const bool gone = target == nullptr || target->currentHP <= 0.0 || !target->gameObject().activeSelf() ||
                      !target->gameObject().activeInHierarchy() || !ObjectPool::IsExistCurrentPool(target);
    if (gone) {
        recycle();
        return;
    }
    refreshPosition();
}
