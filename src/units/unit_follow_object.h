#pragma once

#include "core/object_base.h"
#include "core/pooled_ref.h"
#include "engine/math/vector.h"
#include "units/moving_object.h"

class UnitObject;

// A pooled effect or mark that sticks to one unit at an offset, can mirror its facing and size, and
// goes back to its pool by itself once the unit dies or disappears (also into its own pool).
class UnitFollowObject : public ObjectBase {
    VELOR_CLASS(UnitFollowObject)
public:
    // The followed unit; reads null once the unit is back in its pool.
    PooledRef<UnitObject> targetUnitObject;
    // The default offset from the unit (set in the template).
    engine::Vector3 initOffset{};
    engine::Vector3 m_offset{};
    bool m_isInited = false;
    // Mirror the unit's current facing.
    bool m_isFollowDirection = false;
    // Keep the facing the unit had when bound (wins over following it).
    bool m_isFixedInitDirection = false;
    // Take the unit's scale as its own size.
    bool m_isFollowScale = true;
    MovingObject::Direction m_initDirection = MovingObject::Direction::None;

    // Binds to target with the template's initOffset.
    void initFollowObject(UnitObject* target, bool followDirection, bool isFixedInitDirection, bool isFollowScale);
    // Binds to target with the given offset and places the object at once.
    void initFollowObject(UnitObject* target, engine::Vector3 offset, bool followDirection, bool isFixedInitDirection,
                          bool isFollowScale);
    // The unit's position plus the offset; the facing (or scale 1) as the options say.
    void refreshPosition();
    // Mirrors the object for Right and Left; any other facing leaves its scale.
    void setDirection();
    // Unbinds and goes back to the pool.
    void recycle();
    // Follows, or goes back to the pool when the unit is dead, inactive or no longer spawned.
    void onFrame() override;
};
