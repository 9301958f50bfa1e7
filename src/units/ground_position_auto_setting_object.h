#pragma once

#include <vector>

#include "engine/core/object.h"
#include "units/moving_object.h"

// The ground-snapping link of the unit chain: every object of this kind that has been active is
// registered and put back onto the surface below it whenever a field's platforms are laid out.
class GroundPositionAutoSettingObject : public MovingObject {
    VELOR_CLASS(GroundPositionAutoSettingObject)
public:
    // Every registered object; entries are dropped only when their object is destroyed.
    static std::vector<engine::Ref<GroundPositionAutoSettingObject>> totalGroundPositionAutoObjectList;

    // Registers the object unless it is already listed.
    void onActivate() override;
    // Moves the object onto the surface below it when that is within 0.5 of it.
    virtual void doObjectToGround();
    // Drops destroyed entries and snaps every other one.
    static void refreshAll();
};
