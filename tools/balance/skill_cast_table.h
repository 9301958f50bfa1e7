#pragma once

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager_types.h"
#include "units/unit_stat_data.h"

// What one cast of each active skill does, read off the skills' effect routines: the damage stat
// its hits scale with, how many hits (by damageMultiply) land on one monster standing in its reach,
// how many monsters one cast can hit, how long it holds the caster and how long its damage keeps
// coming. Every hit is value 1 / 100 x the stat x 0.9..1.1 before criticals and armour, so a
// cast's damage on one monster is value 1 / 100 x the stat x hitsPerTarget (the stat when it hits:
// a wizard's MagicalDamage grows by the OrdEnergy passive's value 1 % for each ord energy held).
class SkillCastTable {
public:
    using SkillType = SkillManagerTypes::SkillType;
    using StatType = StatManagerTypes::StatType;
    using BuffType = BuffManager::BuffType;

    // maxTargets of an area without a cap: every monster in it (the note says which area).
    static constexpr int kEveryMonsterInArea = 1000;
    // The "skill1" animation of the three jobs' skeletons at time scale 1; a character plays it in
    // CurrentAttackSpeed x this (its time scale is 1 / CurrentAttackSpeed).
    static constexpr double kCastAnimationSeconds = 0.7;

    // What a cast's count depends on beyond the skill itself.
    struct CastContext {
        // The skill's value 2 (RoarOfAnger: the stun's seconds).
        double value2 = 0.0;
        // The wizard's ord energies once the cast's own one has come (ChargingFireBolt, EnergyBomber).
        int ordEnergies = 0;
        // The target carries the caster's orb mark (Meteor, EnergyBomber).
        bool isTargetMarked = false;
        // The share of its HP the target has lost, 0 to 1 (MercyStroke).
        double targetLostHp = 0.0;
        // How far ahead of the caster the target stands on its ground (ChainExplosion).
        double targetDistance = 1.0;
        // The caster's CurrentAttackSpeed in seconds (the cast animation, BowTurret's delay).
        double attackInterval = 1.0;
    };

    // One cast of one skill.
    struct SkillCast {
        SkillType skillType = SkillType::None;
        // PhysicalDamage, MagicalDamage, or None for a skill without damage.
        StatType damageStat = StatType::None;
        // The sum of the damageMultiply of the hits one cast lands on one monster in its reach.
        double hitsPerTarget = 0.0;
        // How many monsters one cast can hit (kEveryMonsterInArea: the whole area).
        int maxTargets = 0;
        // How long the cast keeps the caster from its next action (the CastSkill state).
        double busySeconds = 0.0;
        // From the cast to its last hit, for damage that comes over time; else 0.
        double lifeSeconds = 0.0;
        // The timed buff the cast starts (its seconds: SkillManager::getSkillBuffDuration), or None.
        BuffType buff = BuffType::None;
        std::string note;
    };

    // The context of a character: its RoarOfAnger value 2, as many ord energies as it may hold (a
    // hunting wizard soon holds its maximum), its attack interval; an unmarked target one unit ahead
    // with full HP.
    static CastContext contextOf(const DataManager::CharacterData& character, const UnitStatData& stat);

    // The cast of an active skill in a context; damageStat None and a note for a skill without a row here.
    static SkillCast cast(SkillType skillType, const CastContext& context);
    static SkillCast cast(SkillType skillType, const DataManager::CharacterData& character, const UnitStatData& stat);

    // The active skills the table covers, in type order.
    static std::vector<SkillType> activeSkills();

    // ChainExplosion's hits on a monster standing distance ahead of the warrior on its ground.
    static int chainExplosionHits(double distance);
    // MercyStroke's multiplier on the struck monster (others within 3 get 0.8 of it).
    static double mercyStrokeFactor(double targetLostHp);
};
