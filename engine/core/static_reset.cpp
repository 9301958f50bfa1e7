/*
 * Keeps one process-wide list of reset functions, filled while statics initialise, and runs them
 * in order without ever removing one.
 */
#include "engine/core/static_reset.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
    // Built on first use, so add() works from another file's static initialiser, whichever file
    // initialises first.
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool StaticReset::add(std::function<void()> fn) {
    resets().push_back(std::move(fn));
    return true;
}

void StaticReset::resetAll() {
    for (auto& fn : resets()) fn();
}

}  // namespace engine
