#pragma once

#include <cstdint>
#include <functional>

#include "units/unit_follow_object.h"

class UnitObject;

// The archer's mark on a monster: it follows the monster and counts the stacks the archer's hits
// put on it; the third stack breaks it (markBrokenAction) and the mark goes back to its pool.
class TargetingMarkObject : public UnitFollowObject {
    VELOR_CLASS(TargetingMarkObject)
public:
    static constexpr const char* poolName = "@TargetingMarkObject";
    static constexpr const char* brokenEffectPoolName = "@Effect_TargetingMarkBrokenEffect";
    static constexpr int maxMark = 3;

    // Stacks so far (0 to 2 while shown).
    std::int32_t m_currentMark = 0;
    // Runs once when the mark breaks.
    std::function<void()> markBrokenAction;

    // Starts at no stack and follows the unit with the facing it has now and its size.
    void initMark(UnitObject* targetUnit);
    // One stack more: the first and second play their animation, the third breaks the mark.
    void increaseMark();
};
