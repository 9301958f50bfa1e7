#pragma once

#include <string>

namespace engine {

// The whole state of Random's sequence, kept so that a side task can draw and then put the sequence
// back where it was: what comes after sees the numbers it would have seen without the task.
class RandomState {
public:
    static RandomState save();
    void restore() const;

private:
    std::string state_;
};

}  // namespace engine
