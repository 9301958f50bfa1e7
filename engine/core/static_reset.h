#pragma once

#include <functional>

namespace engine {

// Class-wide state that tests can put back to its start: every holder of such state registers a
// reset function once, and resetAll() runs them all (in registration order).
class StaticReset {
public:
    // Registers fn; returns true so it can initialise a static: `static bool r = StaticReset::add(...)`.
    static bool add(std::function<void()> fn);
    // Runs every registered reset function.
    static void resetAll();
};

}  // namespace engine
