#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

// Stand-in: the moving-object base of the unit chain, with only what the skeleton wrapper uses.
// The units subsystem fills it in (movement, jumps, its object-base parent).
class MovingObject : public engine::Behaviour {
    VELOR_CLASS(MovingObject)
public:
    // Used as a sign factor.
    enum class Direction : std::int32_t { None = -100, Left = -1, Right = 1 };

    Direction currentDirection = Direction::None;

    virtual void setDirection(Direction targetDirection) { currentDirection = targetDirection; }
};
