#pragma once

#include "units/character_object.h"

class MonsterObject;

// The warrior's character unit.
class WarriorObject : public CharacterObject {
    VELOR_CLASS(WarriorObject)
public:
    static constexpr const char* rangedAttackEffectPoolName = "@Effect_WarriorRangedAttack";
    static constexpr const char* chargedSmashEffectPoolName = "@Effect_ChargedSmashAttackEffect";

    // The stolen-kill check, then the warrior's hit: the closest monster in front, a critical and a
    // DeathSword roll, the cleave of SwordMastery1 or a waiting charged smash, slow and fear on every
    // monster hit, then the life steal.
    void attackEvent() override;
    // The DeathSword super-critical roll and its damage factor (the basic attack's and the skills').
    bool rollDeathSword() const;
    double deathSwordFactor() const;

private:
    // One monster's share of the hit; a super-critical hit shows its own text in place of the monster's.
    void hitMonster(MonsterObject* monster, double damage, bool isCritical, bool isSuperCritical, float textScale);
    // The slow and the fear of the warrior's stats on a monster it hit.
    static void hitCrowdControl(MonsterObject* monster, float slow, float fear);
};
