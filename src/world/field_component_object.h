#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "world/world_manager_types.h"

class FieldObject;

// Stand-in: a scenery piece of a field template with what the template holds. Taking its sprite
// from the world's art comes with the scenery.
class FieldComponentObject : public ObjectBase {
    VELOR_CLASS(FieldComponentObject)
public:
    engine::Ref<FieldObject> parentField;
    WorldManagerTypes::WorldComponentType currentWorldComponentType = WorldManagerTypes::WorldComponentType::None;
    // Width to stretch to; -1 or less: the field's width.
    float fixedWidth = -1.0f;

    // Sets the piece up for its field, or clears it. Stand-in: does nothing yet.
    virtual void refreshComponent(bool /*isClear*/) {}
};
