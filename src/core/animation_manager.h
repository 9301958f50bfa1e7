#pragma once

#include <string>

#include "core/singleton.h"
#include "core/state_manager.h"

// The animation name of each unit state.
class AnimationManager : public Singleton<AnimationManager> {
    VELOR_CLASS(AnimationManager)
public:
    // "idle", "move", "attack1", "skill" + (index + 1), "damage"; "" for None and Length.
    static std::string getAnimationName(StateManager::State state, int index);
};
