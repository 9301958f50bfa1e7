#pragma once

#include <functional>
#include <map>
#include <string>

namespace test {

// Modes the test binary runs instead of the tests when started as "velor_tests <flag> <argument>",
// so that a test can run part of itself in a child process.
using ChildMode = std::function<int(const std::string& argument)>;

inline std::map<std::string, ChildMode>& childModes() {
    static std::map<std::string, ChildMode> modes;
    return modes;
}

inline bool registerChildMode(const std::string& flag, ChildMode mode) {
    childModes()[flag] = std::move(mode);
    return true;
}

}  // namespace test
