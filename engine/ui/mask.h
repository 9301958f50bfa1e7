#pragma once

#include "engine/scene/behaviour.h"

namespace engine::ui {

// Clips what its subtree draws, and where it takes hits, to its own rectangle.
class Mask : public Behaviour {
    VELOR_CLASS(Mask)
};

}  // namespace engine::ui
