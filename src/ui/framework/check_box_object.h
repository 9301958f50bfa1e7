#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"

// A check mark that shows or hides its marker.
class CheckBoxObject : public ObjectBase {
    VELOR_CLASS(CheckBoxObject)
public:
    bool isChecked = false;
    engine::Ref<engine::GameObject> checkedObject;

    void setCheck(bool value) {
        isChecked = value;
        if (engine::GameObject* mark = checkedObject.get()) mark->setActive(value);
    }
};
