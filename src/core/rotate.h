#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

// Spins its object about the vertical axis at 100 degrees per second of real time.
class Rotate : public engine::Behaviour {
    VELOR_CLASS(Rotate)
public:
    // World Euler angles in degrees, taken from the object at its first frame.
    engine::Vector3 angle{};

    void onStart() override;
    void onFrame() override;
};
