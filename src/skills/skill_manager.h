#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Skills: data, decks, casting, cool-downs and skill effects.
class SkillManager : public ManagerSingleton<SkillManager> {
    VELOR_CLASS(SkillManager)
public:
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

    // The number of skill hot-key buttons of a character.
    static constexpr int skillButtonMaxIndex = 8;

    // Refreshes the current character's skill stats and stops lingering skill routines.
    void startGame() override {}
    // Makes sure a cool-down countdown runs for every skill whose stored cool-down is left.
    virtual void checkAllSkillCooltime() {}
};

VELOR_ENUM(SkillManager::SkillCastType, "SkillManager+SkillCastType", None, Passive, Active, Length);
VELOR_ENUM(SkillManager::SkillType, "SkillManager+SkillType",
           None, ConcentratedAttack, ExperiencedAdventurer, KeepingPower, CriticalablePower, Focus,
           Penetration, Shield, PrudentCounterattack, Earthquake, Slice, SwordMastery1, ChainExplosion,
           MercyStroke, RoarOfAnger, SwordMastery2, LightFalls, Hack, ChargedSmash, Marksman, WeakPoint,
           SpeedyAttack, Piercing, BowMastery1, ArrowRain, CarpetBombing, Fear, BowMastery2, BowTurret,
           ArrowImpact, AdditionalBlow, OrbOfSpell, EnergyBolt, ThunderBolt, ElectricField, OrdMastery1, Heal,
           BlassOfOrd, Meteor, OrdMastery2, ChargingFireBolt, Blizzard, EnergyBomber, Length);
