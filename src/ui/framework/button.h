#pragma once

#include "core/object_base.h"

// The game's pointer button. Only what the object pools and caches need is declared so far; the
// button's events, clips and click effect come with the widgets.
class Button : public ObjectBase {
    VELOR_CLASS(Button)
public:
    bool interactable = true;
};
