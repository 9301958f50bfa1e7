/*
 * Maps a unit state to the name of its animation; several states share one name.
 */
#include "core/animation_manager.h"

std::string AnimationManager::getAnimationName(StateManager::State state, int index) {
    using State = StateManager::State;
    switch (state) {
        case State::Idle:
        case State::Die:
        case State::Wait:
        case State::Chatting: return "idle";
        case State::Move: return "move";
        case State::Attack: return "attack1";
        // The index counts from 0 and the names from 1, so index 0 gives "skill1".
        case State::CastSkill: return "skill" + std::to_string(static_cast<long long>(index) + 1);
        case State::CrowdControl:
        case State::Stiffen: return "damage";
        default: return "";
    }
}
