/*
 * Defines the numbered list of stats, bracketed by None below and Length above, and hands the same
 * enumerators to VELOR_ENUM under a type name given as a string.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// StatManager::StatType, apart from the manager so that the record headers need not include it (the manager
// names it by an alias).
struct StatManagerTypes {
    // Values run on from None = -1, so PhysicalDamage is 0, BaseHp 4 and ExtraSkillDamage 45,
    // which makes Length 46, the number of real stats. Inserting or reordering an entry shifts the
    // values after it, and Length has to stay last to remain the count.
    enum class StatType : std::int32_t {
        None = -1, PhysicalDamage, MagicalDamage, PhysicalArmor, MagicalArmor, BaseHp, BaseAttackSpeed,
        ExtraAttackSpeed, CurrentAttackSpeed, LifeSteal, CriticalChance, CriticalDamage, AbsoluteArmor, Mana,
        HpHeal, ManaHeal, SkillCooltimeDecrease, SkillManaConsumptionDecrease, Evade, PotionValueIncreases,
        ItemDropChance, GoldGain, MiniBossAppearChance, MoveSpeed, AttackRange, SlowValue,
        ExtraDamageForNormalMonster, ExtraDamageForBoss, Fear, ExtraMoveSpeed, ExtraBasicAttackDamage, ExtraEXP,
        CCIgnore, ArmorPenetration, Knockback, ExtraAttackRange, CounterAttack, ExtraHPHeal, ExtraManaHeal,
        ExtraHP, ExtraMana, ExtraPhysicalArmor, ExtraMagicalArmor, ExtraPhysicalDamage, ExtraMagicalDamage,
        ExtraCriticalDamage, ExtraSkillDamage, Length,
    };
};

// The list repeats the enum by hand, so an entry added or renamed above has to be changed here
// too. The quoted type name is separate from the C++ name and does not follow a rename.
VELOR_ENUM(StatManagerTypes::StatType, "StatManager+StatType",
           None, PhysicalDamage, MagicalDamage, PhysicalArmor, MagicalArmor, BaseHp, BaseAttackSpeed,
           ExtraAttackSpeed, CurrentAttackSpeed, LifeSteal, CriticalChance, CriticalDamage, AbsoluteArmor, Mana,
           HpHeal, ManaHeal, SkillCooltimeDecrease, SkillManaConsumptionDecrease, Evade, PotionValueIncreases,
           ItemDropChance, GoldGain, MiniBossAppearChance, MoveSpeed, AttackRange, SlowValue,
           ExtraDamageForNormalMonster, ExtraDamageForBoss, Fear, ExtraMoveSpeed, ExtraBasicAttackDamage, ExtraEXP,
           CCIgnore, ArmorPenetration, Knockback, ExtraAttackRange, CounterAttack, ExtraHPHeal, ExtraManaHeal,
           ExtraHP, ExtraMana, ExtraPhysicalArmor, ExtraMagicalArmor, ExtraPhysicalDamage, ExtraMagicalDamage,
           ExtraCriticalDamage, ExtraSkillDamage, Length);
