#pragma once

#include <algorithm>
#include <functional>

#include "core/pooled_ref.h"
#include "core/util/util_scene.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "monsters/monster_manager_types.h"
#include "units/moving_object.h"
#include "units/unit_object.h"

class HPGaugeObject;
class TargetingMarkObject;

// A monster on the field. Its own behaviour comes with the monsters subsystem.
class MonsterObject : public UnitObject {
    VELOR_CLASS(MonsterObject)
public:
    // A field boss or raid boss, and a mini boss.
    bool isBoss = false;
    bool isMiniBoss = false;
    MonsterManagerTypes::MonsterType currentMonsterType = MonsterManagerTypes::MonsterType::None;

    // Stand-in: a 1 x 1 hit rectangle until the monsters' initialisation sizes it.
    MonsterObject() { m_unitBaseRectSize = {1.0f, 1.0f}; }

    // The HP bar shown since the monster's last first hit, or none.
    PooledRef<HPGaugeObject> hpGaugeBar;

    // The archer's mark on the monster, or none.
    PooledRef<TargetingMarkObject> currentTargetingMark;
    // Game seconds after its last stack at which the mark goes back.
    static constexpr float markDuration = 5.0f;

    // Takes a hit: the armour formulas turn the raw amounts into damage; a living monster first
    // evades with min(Evade, 50) percent and then shows "MISS" and takes nothing. Otherwise the HP
    // drops to 0 at least and, unless isSkill, the monster draws the damage texts. Stand-in: the
    // experience shares, death and drops come with the monsters subsystem.
    void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                    float damageTextScale, bool forceDamage, bool isIgnoreInvincible) override;
    // A monster without a bar spawns one under the scene's gauge parent; one that has a bar keeps it.
    void showHPGaugeBar();
    // Gives the HP bar back to its pool and forgets it.
    virtual void resetHPGaugeBar();
    // Adds a stack to the monster's targeting mark, spawning the mark when it has none; the mark goes
    // back 5 s of game time after its last stack. markBrokenAction runs when the third stack lands.
    virtual void increaseMark(std::function<void()> markBrokenAction);
    // Gives the mark back to its pool and forgets it.
    void clearMark();
    // The unit's crowd control. Stand-in: breaking off a raid boss's heal and skill preparation under
    // a stun or a silence comes with the monsters subsystem.
    void setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                         bool knockbackIgnoreGround) override;
    using UnitObject::setCrowdControl;
    // A monster initialised again starts without a mark.
    void initUnit() override;

private:
    // Counts the mark's game time down (not while paused), then clears it.
    engine::Routine markTimer();
    float m_markRemainTime = 0.0f;
    engine::RoutineHandle m_markTimerRoutine;
};
