#pragma once

#include <algorithm>
#include <functional>

#include "core/pooled_ref.h"
#include "core/util/util_scene.h"
#include "engine/math/vector.h"
#include "monsters/monster_manager.h"
#include "units/moving_object.h"
#include "units/unit_manager.h"
#include "units/unit_object.h"

class HPGaugeObject;

// A monster on the field. Its own behaviour comes with the monsters subsystem.
class MonsterObject : public UnitObject {
    VELOR_CLASS(MonsterObject)
public:
    // A field boss or raid boss, and a mini boss.
    bool isBoss = false;
    bool isMiniBoss = false;
    MonsterManager::MonsterType currentMonsterType = MonsterManager::MonsterType::None;

    // Stand-in: a 1 x 1 hit rectangle until the monsters' initialisation sizes it.
    MonsterObject() { m_unitBaseRectSize = {1.0f, 1.0f}; }

    // The HP bar shown since the monster's last first hit, or none.
    PooledRef<HPGaugeObject> hpGaugeBar;

    // Takes a hit: lowers the HP to 0 at least and shows the HP bar. Armour, evasion, experience
    // shares and the damage texts come with the monsters subsystem.
    void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* /*attacker*/, bool /*isCritical*/,
                    bool /*isSkill*/, float /*damageTextScale*/, bool /*forceDamage*/, bool /*isIgnoreInvincible*/) override {
        if (isDead()) return;
        currentHP = std::max(0.0, currentHP - physicalDamage - magicalDamage);
        showHPGaugeBar();
    }
    // A monster without a bar spawns one under the scene's gauge parent; one that has a bar keeps it.
    void showHPGaugeBar();
    // Gives the HP bar back to its pool and forgets it.
    virtual void resetHPGaugeBar();
    // Stand-in: does nothing yet (it comes with the monsters subsystem).
    // Adds a stack to the monster's targeting mark, spawning the mark when it has none.
    virtual void increaseMark(std::function<void()> /*markBrokenAction*/) {}
};
