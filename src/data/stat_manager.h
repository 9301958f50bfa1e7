#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// Stat types, their caps and how the screens show them.
class StatManager : public Singleton<StatManager> {
    VELOR_CLASS(StatManager)
public:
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

    static constexpr double maxArmorPenetration = 90.0;
    static constexpr double maxSlowValue = 99.0;
    static constexpr double maxFearValue = 99.0;
    static constexpr double maxSkillCooltimeDecrease = 100.0;
    static constexpr double maxAbsoluteArmor = 90.0;
    static constexpr double maxSkillManaConsumptionDecrease = 80.0;
    static constexpr double maxEvade = 50.0;
    static constexpr double maxLifeSteal = 1.5;
    static constexpr double maxMoveSpeedRatio = 1.5;
};

VELOR_ENUM(StatManager::StatType, "StatManager+StatType",
           None, PhysicalDamage, MagicalDamage, PhysicalArmor, MagicalArmor, BaseHp, BaseAttackSpeed,
           ExtraAttackSpeed, CurrentAttackSpeed, LifeSteal, CriticalChance, CriticalDamage, AbsoluteArmor, Mana,
           HpHeal, ManaHeal, SkillCooltimeDecrease, SkillManaConsumptionDecrease, Evade, PotionValueIncreases,
           ItemDropChance, GoldGain, MiniBossAppearChance, MoveSpeed, AttackRange, SlowValue,
           ExtraDamageForNormalMonster, ExtraDamageForBoss, Fear, ExtraMoveSpeed, ExtraBasicAttackDamage, ExtraEXP,
           CCIgnore, ArmorPenetration, Knockback, ExtraAttackRange, CounterAttack, ExtraHPHeal, ExtraManaHeal,
           ExtraHP, ExtraMana, ExtraPhysicalArmor, ExtraMagicalArmor, ExtraPhysicalDamage, ExtraMagicalDamage,
           ExtraCriticalDamage, ExtraSkillDamage, Length);
