#pragma once

#include <cstdint>
#include <optional>

#include "core/state_manager.h"
#include "engine/routine/routine.h"
#include "units/spine_animation_object.h"

// One current state per unit, a lock that freezes it, and one routine per state. Changing the
// state stops the old state's routine and starts the new one, whose first step runs the state's
// init hook. The attack and cast animations' "fire" or "hit" events and their completion reach
// the event and end hooks of the state they belong to.
class StatableObject : public SpineAnimationObject {
    VELOR_CLASS(StatableObject)
public:
    using State = StateManager::State;

    State currentState = State::None;

    // Calls the state's event hook for "fire" and "hit" of the current state's first animation.
    void OnAnimationEvent(const engine::TrackEntry& trackEntry, const engine::EventKey& e) override;
    // Calls the state's end hook when the current state's first animation completes.
    void OnAnimationComplete(const engine::TrackEntry& trackEntry) override;

    // Does nothing while the lock is set; otherwise restarts even the current state. On an
    // inactive object only the state value changes.
    virtual void setState(State targetState);
    virtual void setStateLock(bool value) { m_isStateLock = value; }

    // The routine of a state, or none for None, Length and values outside the states.
    std::optional<engine::Routine> getStateUpdateRoutine(State targetState);

    virtual void idleInit() {}
    virtual engine::Routine Idle();
    virtual void moveInit() {}
    virtual engine::Routine Move();
    virtual void attackInit() {}
    virtual void attackEvent() {}
    virtual void attackEnd() {}
    virtual engine::Routine Attack();
    virtual void castSkillInit() {}
    virtual void castSkillEvent() {}
    virtual void castSkillEnd() {}
    virtual engine::Routine CastSkill();
    virtual void dieInit() {}
    // Called by overriders of dieInit.
    virtual void dropEvent() {}
    virtual engine::Routine Die();
    virtual void waitInit() {}
    virtual engine::Routine Wait();
    virtual void crowdControlInit() {}
    virtual engine::Routine CrowdControl();
    virtual void stiffenInit() {}
    virtual engine::Routine Stiffen();
    virtual void chattingInit() {}
    virtual engine::Routine Chatting();

protected:
    // The base routine of every state: the init hook, one frame, the end.
    engine::Routine initAndEnd(void (StatableObject::*init)());

    bool m_isStateLock = false;
    engine::RoutineHandle m_prevStateRoutine;

private:
    // Raised at every effective change, so a change can tell that its init hook changed again.
    std::uint64_t m_stateChangeCount = 0;
};
