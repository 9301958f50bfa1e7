#pragma once

#include "core/object_base.h"

// The scene component of the warrior's Slice effect; its hooks do nothing.
class WarriorSliceSkillObject : public ObjectBase {
    VELOR_CLASS(WarriorSliceSkillObject)
public:
    void onStart() override {}
    void onFrame() override {}
};
