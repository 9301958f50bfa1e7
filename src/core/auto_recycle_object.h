#pragma once

#include "core/object_base.h"
#include "engine/routine/routine.h"

// Gives its object back to its pool `duration` seconds of game time after it was spawned.
class AutoRecycleObject : public ObjectBase {
    VELOR_CLASS(AutoRecycleObject)
public:
    float duration = 1.0f;

    // Restarts the timer (on every activation).
    void resetTimer();
    void onActivate() override { resetTimer(); }

private:
    engine::Routine timer();
    engine::RoutineHandle m_timerRoutine;
};
