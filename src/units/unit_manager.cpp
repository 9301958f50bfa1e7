/*
 * Does the stat arithmetic behind combat: a table that stores only positive finite values, sums
 * and differences of tables, damage after armour and bonuses, and a weighted power score. The
 * damage functions for units go through unitDamage, which fetches both stat tables, calls the
 * table overloads and adds what needs a live unit, such as the archer's bonus for lost HP. Both
 * table overloads share one armour formula and differ in the armour they pass. A missing stat
 * reads as 0, and the formulas rely on that.
 */
#include "units/unit_manager.h"

#include <algorithm>
#include <cmath>

#include "characters/character_manager.h"
#include "data/stat_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "units/archer_object.h"
#include "units/unit_object.h"

namespace {

// entries() returns a reference, so a table that has no map yet needs an empty one that outlives
// the call.
const UnitManager::StatData::Map& emptyStatMap() {
    static const UnitManager::StatData::Map empty;
    return empty;
}

}  // namespace

// ---- StatData ----

UnitStatData::UnitStatData(const UnitStatData& clone) {
    // Copying the pointer would make both objects share one map, and a change to one would show in
    // the other. Going through setValue builds a separate map and leaves out unusable values.
    for (const auto& [statType, value] : clone.entries()) setValue(statType, value);
}

UnitStatData& UnitStatData::operator=(const UnitStatData& other) {
    if (this != &other) {
        UnitStatData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

double UnitStatData::getValue(StatManager::StatType statType) const {
    if (!m_statData) return 0.0;
    const auto it = m_statData->find(statType);
    if (it == m_statData->end()) return 0.0;
    // A loaded record may carry a value a setValue would have refused.
    const double value = it->second;
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

void UnitStatData::setValue(StatManager::StatType statType, double value) {
    // Zero, negative and non-finite values mean "no entry": they erase the stat, and they never
    // cause a map to be allocated.
    if (std::isfinite(value) && value > 0.0) {
        if (!m_statData) m_statData = std::make_shared<Map>();
        (*m_statData)[statType] = value;
    } else if (m_statData) {
        m_statData->erase(statType);
    }
}

const UnitStatData::Map& UnitStatData::entries() const {
    return m_statData ? *m_statData : emptyStatMap();
}

UnitManager::StatData operator+(const UnitManager::StatData& a, const UnitManager::StatData& b) {
    UnitManager::StatData result;
    // A stat found in both tables is written twice with the same sum, because setValue replaces:
    // 10 and 5 give 15 in each loop. The second loop is there for stats that only b has.
    for (const auto& [statType, value] : a.entries()) result.setValue(statType, value + b.getValue(statType));
    for (const auto& [statType, value] : b.entries()) result.setValue(statType, a.getValue(statType) + value);
    return result;
}

UnitManager::StatData operator-(const UnitManager::StatData& a, const UnitManager::StatData& b) {
    UnitManager::StatData result;
    for (const auto& [statType, value] : a.entries()) {
        // Differences stop at 0, and setValue drops a 0, so the result holds just the stats where
        // a is larger: 10 - 4 stays as 6, while 10 - 15 leaves no entry.
        if (value > 0.0) result.setValue(statType, std::max(value - b.getValue(statType), 0.0));
    }
    for (const auto& [statType, value] : b.entries()) {
        if (value > 0.0) result.setValue(statType, std::max(a.getValue(statType) - value, 0.0));
    }
    return result;
}

// ---- damage ----

UnitManager::AttackerData::AttackerData(UnitObject* attackerUnit, double damageValue)
    : attacker(attackerUnit), damage(damageValue) {}

namespace {

using S = StatManager::StatType;

double armourFormula(double armour, const UnitManager::StatData& targetStat, const UnitManager::StatData& attackerStat,
                     bool isMiniBoss, bool isBoss, double originDamage, double extraArmorPenetration) {
    // The extra penetration is added before the cap, so it cannot lift the total above the
    // maximum.
    const double pen = std::min(attackerStat.getValue(S::ArmorPenetration) + extraArmorPenetration,
                                StatManager::maxArmorPenetration);
    // Penetration is a percentage of the armour. Armour 1000 with pen 50 leaves 500, the divisor
    // becomes 150, and 300 damage turns into 200; with no armour the damage passes unchanged.
    double damage = 100.0 / ((armour - armour * pen / 100.0) * 0.1 + 100.0) * originDamage;
    // A mini boss counts as a boss here, and just one of the two bonuses applies. A bonus of 25
    // raises 200 to 250.
    const double bonus = isMiniBoss || isBoss ? attackerStat.getValue(S::ExtraDamageForBoss)
                                              : attackerStat.getValue(S::ExtraDamageForNormalMonster);
    damage = damage + damage * bonus / 100.0;
    // Applied last, so it also reduces the bonus damage: a capped value of 20 takes 250 down to
    // 200.
    const double absolute = std::min(targetStat.getValue(S::AbsoluteArmor), StatManager::maxAbsoluteArmor);
    if (absolute > 0.0) damage = damage + damage * (absolute / -100.0);
    return damage;
}

const UnitManager::StatData& statsOf(const UnitObject* unit) {
    // A null unit, or one without stats, is treated as having no armour and no bonuses. The table
    // is static because a reference to it is returned.
    static const UnitManager::StatData empty;
    return unit != nullptr && unit->currentStat ? *unit->currentStat : empty;
}

double unitDamage(bool isPhysical, const UnitObject* targetUnit, const UnitObject* attacker, double originDamage,
                  double extraArmorPenetration) {
    // A null target, or one that is no monster, ends up as neither kind of boss and so gets the
    // normal-monster bonus.
    const MonsterObject* monster = targetUnit != nullptr ? targetUnit->myMonsterObject() : nullptr;
    // A part of the hit that deals nothing stays nothing: a physical hit takes 1, not 1 more as magic.
    if (monster != nullptr && MonsterManager::isCastingBossRaidSkill(monster, MonsterManager::BossRaidSkillType::Heal))
        return originDamage > 0.0 ? 1.0 : 0.0;
    const bool isMiniBoss = monster != nullptr && monster->isMiniBoss;
    const bool isBoss = monster != nullptr && monster->isBoss;
    const UnitManager::StatData& targetStat = statsOf(targetUnit);
    const UnitManager::StatData& attackerStat = statsOf(attacker);
    // Null is fine as the first argument, since the table overloads do not use it.
    double damage = isPhysical ? UnitManager::calculatePhysicalDamage(nullptr, targetStat, attackerStat, isMiniBoss, isBoss,
                                                                      originDamage, extraArmorPenetration)
                               : UnitManager::calculateMagicalDamage(nullptr, targetStat, attackerStat, isMiniBoss, isBoss,
                                                                     originDamage, extraArmorPenetration);
    if (const auto* archer = dynamic_cast<const ArcherObject*>(attacker); archer != nullptr && targetUnit != nullptr) {
        const double v = CharacterManager::getPassiveSkillValue(archer->currentCharacterData.get(),
                                                                CharacterManager::PassiveSkillType::Amplification, 1, true);
        // A target without maximum HP gives no bonus rather than a NaN.
        if (v > 0.0 && targetUnit->maxHP > 0.0) {
            // The bonus grows with the HP the target has lost: with v at 30 and the target at a
            // quarter of its HP, 100 becomes 100 + 0.3 * 75 = 122.5. At full HP it adds nothing.
            damage = damage + v / 100.0 * (damage * (1.0 - targetUnit->currentHP / targetUnit->maxHP));
        }
    }
    return damage;
}

}  // namespace

double UnitManager::calculatePhysicalDamage(const UnitObject* targetUnit, const UnitObject* attacker, double originDamage,
                                            double extraArmorPenetration) {
    return unitDamage(true, targetUnit, attacker, originDamage, extraArmorPenetration);
}

double UnitManager::calculateMagicalDamage(const UnitObject* targetUnit, const UnitObject* attacker, double originDamage,
                                           double extraArmorPenetration) {
    return unitDamage(false, targetUnit, attacker, originDamage, extraArmorPenetration);
}

double UnitManager::calculatePhysicalDamage(const DataManager::CharacterData* /*targetUnitData*/, const StatData& targetUnitStat,
                                            const StatData& attackerUnitStat, bool isMiniBoss, bool isBoss,
                                            double originDamage, double extraArmorPenetration) {
    return armourFormula(targetUnitStat.getValue(S::PhysicalArmor), targetUnitStat, attackerUnitStat, isMiniBoss, isBoss,
                         originDamage, extraArmorPenetration);
}

double UnitManager::calculateMagicalDamage(const DataManager::CharacterData* /*targetUnitData*/, const StatData& targetUnitStat,
                                           const StatData& attackerUnitStat, bool isMiniBoss, bool isBoss,
                                           double originDamage, double extraArmorPenetration) {
    return armourFormula(targetUnitStat.getValue(S::MagicalArmor), targetUnitStat, attackerUnitStat, isMiniBoss, isBoss,
                         originDamage, extraArmorPenetration);
}

// ---- fighting power ----

double UnitManager::getCalculatedFightingPower(const StatData* stat, bool isMonster) {
    if (stat == nullptr) return 0.0;
    const auto v = [stat](S type) { return stat->getValue(type); };
    // Only these four weights and the armour term depend on isMonster; the remaining weights are
    // shared.
    const double kd = isMonster ? 159.123 : 2.67;
    const double kp = isMonster ? 4.0 : 0.0071;
    const double kh = isMonster ? 0.311 : 23.15;
    const double kr = isMonster ? 0.1312 : 4.2;
    // The attack speed, critical, fear, penetration and extra damage terms are multiplied by this
    // sum, so they add nothing to a unit without damage.
    const double s = v(S::PhysicalDamage) + v(S::MagicalDamage);
    const double ar = (v(S::PhysicalArmor) + v(S::MagicalArmor)) * 0.5;
    const double hp = v(S::BaseHp);
    // The + 1.0 gives even an empty monster table 0.08 * 0.311 = 0.02488, while the other branch
    // gives 0. With ar 10 and hp 100 that other branch gives 896.163 + 63.2 = 959.363.
    const double armourTerm = isMonster ? 0.08 * (0.311 * (hp * (ar / 100.0) + 1.0)) : ar * 89.6163 + hp * 0.632;

    double power = kd * v(S::PhysicalDamage);
    power += kd * v(S::MagicalDamage);
    power += v(S::ExtraAttackSpeed) * (s / 2.9 / 100.0) * 0.474;
    power += s * (v(S::CriticalChance) * 0.0018);
    power += s * (v(S::CriticalDamage) * 0.16 / 197.0);
    power += s * (v(S::Fear) * 0.0057);
    power += s * (kp * v(S::ArmorPenetration));
    power += s * (v(S::ExtraDamageForNormalMonster) * 0.00017);
    power += s * (v(S::ExtraDamageForBoss) * 0.000451);
    power += kh * hp;
    power += v(S::Mana) * 1.7;
    // Life steal, like absolute armour below, is scaled by HP and is worth nothing when HP is 0.
    power += hp * v(S::LifeSteal) * 0.69;
    power += armourTerm;
    power += hp * v(S::AbsoluteArmor) * 0.25;
    // From here on each stat adds its own weighted value, independent of damage and HP; an attack
    // range of 2 adds 864.3.
    power += kr * v(S::HpHeal);
    power += v(S::ManaHeal) * 3.7;
    power += v(S::SkillCooltimeDecrease) * 6.5;
    power += v(S::SkillManaConsumptionDecrease) * 5.5;
    power += v(S::Evade) * 8.0;
    power += v(S::AttackRange) * 432.15;
    power += v(S::SlowValue) * 12.0;
    return power;
}
