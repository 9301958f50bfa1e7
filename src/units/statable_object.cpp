/*
 * Runs a unit as a state machine: setState stops the old state's routine, records the new state
 * and starts the routine that calls its init hook. The skeleton's notifications come back through
 * two handlers, which pass them to the attack or cast hooks if they belong to the current state.
 * Subclasses override the empty hooks or a whole routine. Because an init hook may call setState
 * itself, a change counter decides which call keeps its routine handle.
 */
#include "units/statable_object.h"

#include <string>

#include "core/animation_manager.h"
#include "core/debug_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_scene.h"
#include "engine/scene/game_object.h"

void StatableObject::OnAnimationEvent(const engine::TrackEntry& trackEntry, const engine::EventKey& e) {
    // Drops a late notification from a state already left, such as an attack's "hit" that arrives
    // while the unit is in Stiffen.
    if (trackEntry.animationName() != AnimationManager::getAnimationName(currentState, 0)) return;
    if (e.name != "fire" && e.name != "hit") return;
    if (currentState == State::Attack)
        attackEvent();
    else if (currentState == State::CastSkill)
        castSkillEvent();
}

void StatableObject::OnAnimationComplete(const engine::TrackEntry& trackEntry) {
    if (trackEntry.animationName() != AnimationManager::getAnimationName(currentState, 0)) return;
    if (currentState == State::Attack)
        attackEnd();
    else if (currentState == State::CastSkill)
        castSkillEnd();
}

void StatableObject::setState(State targetState) {
    // The lock holds back every state, Die included, so clear it before a change that must happen.
    if (m_isStateLock) return;
    if (m_prevStateRoutine) stopRoutine(m_prevStateRoutine);
    m_prevStateRoutine = {};
    currentState = targetState;
    // If this call gets 5 and its init hook calls setState, the inner call gets 6 and stores its
    // own handle; comparing 5 with 6 below then keeps the outer call from overwriting that handle.
    const std::uint64_t change = ++m_stateChangeCount;
    std::optional<engine::Routine> routine = getStateUpdateRoutine(targetState);
    if (!routine) {
        const std::string_view name = record::enumName(targetState);
        DebugManager::LogError("state without a routine: " +
                               (name.empty() ? std::to_string(static_cast<int>(targetState)) : std::string(name)));
        return;
    }
    // The init hook does not run in this case, and nothing here starts it later; it takes another
    // setState once the object is active.
    if (!Util::isActive(gameObject())) return;
    const engine::RoutineHandle handle = startRoutine(std::move(*routine));
    if (change != m_stateChangeCount) {
        // The init hook changed the state again: the later state's routine is the one kept, so
        // nothing is left running that the next change could not stop.
        stopRoutine(handle);
        return;
    }
    m_prevStateRoutine = handle;
}

std::optional<engine::Routine> StatableObject::getStateUpdateRoutine(State targetState) {
    switch (targetState) {
        case State::Idle: return Idle();
        case State::Move: return Move();
        case State::Attack: return Attack();
        case State::Die: return Die();
        case State::CastSkill: return CastSkill();
        case State::Wait: return Wait();
        case State::CrowdControl: return CrowdControl();
        case State::Stiffen: return Stiffen();
        case State::Chatting: return Chatting();
        // A state added to the enum needs a case above, or setState only logs an error after
        // storing the value.
        default: return std::nullopt;
    }
}

// The hook is called through a pointer to a virtual member, so a subclass that overrides just
// attackInit is still reached from the base Attack routine.
engine::Routine StatableObject::initAndEnd(void (StatableObject::*init)()) {
    (this->*init)();
    co_await engine::nextFrame();
}

engine::Routine StatableObject::Idle() { return initAndEnd(&StatableObject::idleInit); }
engine::Routine StatableObject::Move() { return initAndEnd(&StatableObject::moveInit); }
engine::Routine StatableObject::Attack() { return initAndEnd(&StatableObject::attackInit); }
engine::Routine StatableObject::CastSkill() { return initAndEnd(&StatableObject::castSkillInit); }
engine::Routine StatableObject::Die() { return initAndEnd(&StatableObject::dieInit); }
engine::Routine StatableObject::Wait() { return initAndEnd(&StatableObject::waitInit); }
engine::Routine StatableObject::CrowdControl() { return initAndEnd(&StatableObject::crowdControlInit); }
engine::Routine StatableObject::Stiffen() { return initAndEnd(&StatableObject::stiffenInit); }
engine::Routine StatableObject::Chatting() { return initAndEnd(&StatableObject::chattingInit); }
