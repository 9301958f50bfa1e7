#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

// The engine's plain random numbers, seeded once from a non-repeatable source; tests call setSeed
// for a repeatable sequence. Main thread only.
class Random {
public:
    // An integer in [min, max); min when max <= min.
    static int range(int min, int max);
    // A float in [min, max], both bounds included.
    static float range(float min, float max);
    // A float in [0, 1], both bounds included.
    static float value();
    // A point whose distance from the origin is at most 1, uniform over the ball.
    static Vector3 insideUnitSphere();
    // Restarts the sequence from `seed`.
    static void setSeed(uint32_t seed);
    // A seed from the system's random device (the clock when the device fails).
    static uint32_t nonRepeatableSeed();
    // Maps 64 random bits onto [min, max]: all zero bits give min and all one bits give max.
    static float rangeFromBits(uint64_t bits, float min, float max);
};

}  // namespace engine
