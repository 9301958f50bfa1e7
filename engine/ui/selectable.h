#pragma once

#include "engine/scene/behaviour.h"

namespace engine::ui {

// Base of the controls the player operates. A control ignores the pointer while it, or a canvas
// group above it, is not interactable.
class Selectable : public Behaviour {
    VELOR_CLASS(Selectable)
public:
    bool interactable = true;
    bool isInteractable() const;
};

}  // namespace engine::ui
