/*
 * Defines the unit states with fixed 32-bit values and registers their names through VELOR_ENUM.
 */
#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Carries the unit states; has no work of its own.
class StateManager : public ManagerSingleton<StateManager> {
    VELOR_CLASS(StateManager)
public:
    enum class State : std::int32_t {
        None = -1,
        Idle = 0,
        Move = 1,
        Attack = 2,
        Die = 3,
        CastSkill = 4,
        Wait = 5,
        CrowdControl = 6,
        Stiffen = 7,
        Chatting = 8,
        // One past the last state, so it counts Idle to Chatting; None lies outside.
        Length = 9,
    };
};

// Repeats the enumerators by hand: a new state must be added here too.
VELOR_ENUM(StateManager::State, "StateManager+State", None, Idle, Move, Attack, Die, CastSkill, Wait, CrowdControl, Stiffen,
           Chatting, Length);
