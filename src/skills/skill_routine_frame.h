#pragma once

#include <cstdint>
#include <string>

#include "core/pooled_ref.h"
#include "data/stat_manager_types.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "skills/skill_manager.h"
#include "units/unit_manager.h"

class BuffSlot;
class CharacterObject;
class UnitObject;
namespace engine {
class GameObject;
}

// What every skill's effect routine holds for its cast and the steps the routines share: the
// decision in the second step, game time that stands still while paused, hits, the objects the
// cast registers, the buff bar's skill slot, sounds and the end of the cast. A routine takes it by
// value.
class SkillRoutineFrame {
public:
    using CC = UnitManager::CrowdControlType;

    // How one hit is dealt (physical, no crowd control, no chained number unless given).
    struct Hit {
        double damageMultiply = 1.0;
        bool chainDamageText = false;
        CC ccType = CC::None;
        float ccDuration = 0.0f;
        float ccValue = 0.0f;
        StatManagerTypes::StatType damageType = StatManagerTypes::StatType::PhysicalDamage;
    };

    // A repeating effect's clock: it gains the frame's game time and ticks once the interval is
    // reached, keeping the remainder; at most one tick per step.
    struct TickTimer {
        float interval = 0.0f;
        float timer = 0.0f;
        bool tick(float deltaTime);
    };

    SkillRoutineFrame(CharacterObject* targetCharacter, SkillManager::SkillDataRef skillData, std::int64_t coroutineID,
                      SkillManager::CastSuccessAction castSuccessAction);

    PooledRef<CharacterObject> targetCharacter;
    SkillManager::SkillDataRef skillData;
    std::int64_t coroutineID = 0;
    SkillManager::CastSuccessAction castSuccessAction;
    // The caster's record when cast: the key of the registration, also once the unit is gone.
    SkillManager::CharacterDataRef casterData;

    // The caster while it is still that spawn, else null.
    CharacterObject* caster() const { return targetCharacter.get(); }
    engine::Vector2 casterPosition() const;
    float casterScale() const;
    // The frame's game time; 0 while paused.
    static float deltaTime();
    static bool isPaused();

    // The cast goes ahead: the success report (paid once).
    void succeed();
    // The cast is called off: false to the callback, "NO_ATTACK_TARGET" to an own character not
    // playing by itself, the cast marked undone and cleared.
    void refuse(const std::string& noticeKey = "NO_ATTACK_TARGET");
    // Ends the cast (its registered objects back to their pools, its routine stopped).
    void clear() const;
    // Ends the cast when its caster went back to its pool; true then, and the routine ends.
    bool endIfCasterGone() const;
    // What `co_await nextStep()` waits on: the next frame; it resumes false, the cast ended, when the
    // caster went back to its pool meanwhile.
    struct NextStep {
        engine::detail::WaitAwaiter wait;
        const SkillRoutineFrame* frame;
        bool await_ready() const noexcept { return false; }
        void await_suspend(engine::Routine::Handle handle) noexcept { wait.await_suspend(handle); }
        bool await_resume() const { return !frame->endIfCasterGone(); }
    };
    NextStep nextStep() const { return {engine::nextFrame(), this}; }
    // Ends the cast after seconds of engine time, if it is still registered then.
    void clearAfter(float seconds) const;
    bool isRegistered() const;

    // A pooled object at position with a uniform scale; registered with the cast when asked. Null
    // when no pool has the name.
    engine::GameObject* spawn(const std::string& poolName, engine::Vector3 position, float scale, bool registered) const;
    // A follow effect bound to the caster with the three flags, registered with the cast.
    PooledRef<engine::GameObject> spawnFollowEffect(const std::string& poolName, float scale, bool followDirection,
                                                    bool isFixedInitDirection, bool isFollowScale) const;
    // An own caster's skill slot of max seconds in the buff bar, registered; null for others.
    PooledRef<BuffSlot> spawnBuffSlot(float max) const;
    // The slot shows current of max seconds gone.
    static void refreshBuffSlot(const PooledRef<BuffSlot>& slot, float max, float current);
    // Takes the slot off the bar before the cast ends.
    static void recycleBuffSlot(PooledRef<BuffSlot>& slot);

    // One hit of the skill on the target (nothing on a null target).
    void hit(UnitObject* target, const Hit& how) const;
    void hit(UnitObject* target) const { hit(target, Hit{}); }
    // The skill's sound from the caster.
    void playSound(const std::string& effectName) const;

private:
    bool m_isReported = false;
};
