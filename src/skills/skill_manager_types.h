#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// The types of SkillManager that records hold (SkillCastType, SkillType), apart from the manager so that
// the record headers need not include it; the manager names each one by an alias.
struct SkillManagerTypes {
    enum class SkillCastType : std::int32_t { None = -1, Passive = 0, Active = 1, Length = 2 };

    // The common skills, then the warrior's, the archer's and the wizard's.
    enum class SkillType : std::int32_t {
        None = -1, ConcentratedAttack, ExperiencedAdventurer, KeepingPower, CriticalablePower, Focus,
        Penetration, Shield, PrudentCounterattack, Earthquake, Slice, SwordMastery1, ChainExplosion,
        MercyStroke, RoarOfAnger, SwordMastery2, LightFalls, Hack, ChargedSmash, Marksman, WeakPoint,
        SpeedyAttack, Piercing, BowMastery1, ArrowRain, CarpetBombing, Fear, BowMastery2, BowTurret,
        ArrowImpact, AdditionalBlow, OrbOfSpell, EnergyBolt, ThunderBolt, ElectricField, OrdMastery1, Heal,
        BlassOfOrd, Meteor, OrdMastery2, ChargingFireBolt, Blizzard, EnergyBomber, Length,
    };
};

VELOR_ENUM(SkillManagerTypes::SkillCastType, "SkillManager+SkillCastType", None, Passive, Active, Length);

VELOR_ENUM(SkillManagerTypes::SkillType, "SkillManager+SkillType",
           None, ConcentratedAttack, ExperiencedAdventurer, KeepingPower, CriticalablePower, Focus,
           Penetration, Shield, PrudentCounterattack, Earthquake, Slice, SwordMastery1, ChainExplosion,
           MercyStroke, RoarOfAnger, SwordMastery2, LightFalls, Hack, ChargedSmash, Marksman, WeakPoint,
           SpeedyAttack, Piercing, BowMastery1, ArrowRain, CarpetBombing, Fear, BowMastery2, BowTurret,
           ArrowImpact, AdditionalBlow, OrbOfSpell, EnergyBolt, ThunderBolt, ElectricField, OrdMastery1, Heal,
           BlassOfOrd, Meteor, OrdMastery2, ChargingFireBolt, Blizzard, EnergyBomber, Length);
