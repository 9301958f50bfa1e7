/*
 * Expected damage and fighting power are worked out by hand here and compared with what
 * UnitManager returns. The first two tests pass bare stat records, so they need no scene; the
 * fixture's tests build real units whose type, boss flag and hit points also affect the result.
 * Damage is the raw amount reduced by armour and absolute armour, then raised by the attacker's
 * bonus against the kind of target. Fighting power is a weighted sum with separate weights for
 * characters and monsters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/stat_manager.h"
#include "engine/scene/game_object.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "units/archer_object.h"
#include "units/unit_manager.h"

namespace {

using S = StatManager::StatType;
using StatData = UnitManager::StatData;

// Only the listed stats are set; the rest keep what a new StatData holds, so a case names just the
// stats it is about.
StatData make(std::initializer_list<std::pair<S, double>> values) {
    StatData d;
    for (const auto& [type, value] : values) d.setValue(type, value);
    return d;
}

// The expected values follow raw * 100 / (100 + armour / 10), with armour first cut by
// penetration. Armour 100 with penetration 50 leaves 50, hence the divisor 105. Penetration stops
// at 90, so 95 leaves 10 and gives 101; an extra 60 on top of a stat of 40 ends at the same cap.
// Absolute armour is a plain percentage, also capped at 90: 30 turns 1000 into 700, and 95 leaves
// 100.
TEST(DamageFormulaTest, ArmourPenetrationBonusesAndAbsoluteArmour) {
    struct Case {
        const char* what;
        StatData target;
        StatData attacker;
        bool isMiniBoss;
        bool isBoss;
        double physical;  // expected damage taken from a raw 1000
    };
    // The mini-boss row gives the attacker both bonuses and expects 1500, not 1700 or 1800: the
    // boss bonus replaces the normal one rather than joining it.
    const Case cases[] = {
        {"no armour", {}, {}, false, false, 1000.0},
        {"armour 100", make({{S::PhysicalArmor, 100}}), {}, false, false, 1000.0 * 100 / 110},
        {"penetration 50", make({{S::PhysicalArmor, 100}}), make({{S::ArmorPenetration, 50}}), false, false,
         1000.0 * 100 / 105},
        {"penetration 95 counts as 90", make({{S::PhysicalArmor, 100}}), make({{S::ArmorPenetration, 95}}), false, false,
         1000.0 * 100 / 101},
        {"absolute armour 95 counts as 90", make({{S::AbsoluteArmor, 95}}), {}, false, false, 100.0},
        {"absolute armour 30", make({{S::AbsoluteArmor, 30}}), {}, false, false, 700.0},
        {"boss bonus on a mini-boss", {}, make({{S::ExtraDamageForBoss, 50}, {S::ExtraDamageForNormalMonster, 20}}), true,
         false, 1500.0},
        {"boss bonus on a boss", {}, make({{S::ExtraDamageForBoss, 50}}), false, true, 1500.0},
        {"only the normal bonus on a normal monster", {},
         make({{S::ExtraDamageForBoss, 50}, {S::ExtraDamageForNormalMonster, 20}}), false, false, 1200.0},
        {"magical armour does not guard physical hits", make({{S::MagicalArmor, 100}}), {}, false, false, 1000.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UnitManager::calculatePhysicalDamage(nullptr, c.target, c.attacker, c.isMiniBoss, c.isBoss, 1000.0, 0.0),
                    c.physical, 1e-9)
            << c.what;
    }
    const StatData magicalArmour = make({{S::MagicalArmor, 100}});
    // Magical armour uses the same curve against magical hits, so 100 again divides by 110.
    EXPECT_NEAR(UnitManager::calculateMagicalDamage(nullptr, magicalArmour, {}, false, false, 1000.0, 0.0), 1000.0 * 100 / 110,
                1e-9);
    // The extra penetration of a call adds to the stat and shares its cap.
    EXPECT_NEAR(UnitManager::calculatePhysicalDamage(nullptr, make({{S::PhysicalArmor, 100}}), make({{S::ArmorPenetration, 40}}),
                                                     false, false, 1000.0, 60.0),
                1000.0 * 100 / 101, 1e-9);
    EXPECT_EQ(UnitManager::calculatePhysicalDamage(nullptr, make({{S::PhysicalArmor, 100}}), {}, false, false, 0.0, 0.0), 0.0);
}

TEST(DamageFormulaTest, FightingPowerAnchors) {
    const StatData empty;
    const StatData damage100 = make({{S::PhysicalDamage, 100}});
    EXPECT_EQ(UnitManager::getCalculatedFightingPower(nullptr, true), 0.0);
    EXPECT_EQ(UnitManager::getCalculatedFightingPower(std::shared_ptr<StatData>(), false), 0.0);
    // An empty monster record is not worth zero, because the monster armour term contains a + 1:
    // 0.08 * 0.311 * (0 + 1) = 0.02488. The character sum has no such constant.
    EXPECT_NEAR(UnitManager::getCalculatedFightingPower(&empty, true), 0.02488, 1e-12);
    EXPECT_EQ(UnitManager::getCalculatedFightingPower(&empty, false), 0.0);
    // One stat at 100 exposes its weight: 2.67 for a character, and 159.123 for a monster on top
    // of the constant above.
    EXPECT_NEAR(UnitManager::getCalculatedFightingPower(&damage100, false), 267.0, 1e-9);
    EXPECT_NEAR(UnitManager::getCalculatedFightingPower(&damage100, true), 15912.3 + 0.02488, 1e-9);

    // Every term of the character weights once.
    const StatData all = make({{S::PhysicalDamage, 10},  {S::MagicalDamage, 20},   {S::ExtraAttackSpeed, 5},
                               {S::CriticalChance, 3},   {S::CriticalDamage, 150}, {S::Fear, 2},
                               {S::ArmorPenetration, 4}, {S::ExtraDamageForNormalMonster, 6},
                               {S::ExtraDamageForBoss, 7}, {S::BaseHp, 1000},     {S::Mana, 50},
                               {S::PhysicalArmor, 30},   {S::MagicalArmor, 10},   {S::LifeSteal, 1},
                               {S::AbsoluteArmor, 2},    {S::HpHeal, 8},          {S::ManaHeal, 9},
                               {S::SkillCooltimeDecrease, 11}, {S::SkillManaConsumptionDecrease, 12},
                               {S::Evade, 13},           {S::AttackRange, 1.5},   {S::SlowValue, 14}});
    // These are the combined inputs: s is physical plus magical damage, 10 + 20, and ar is the
    // mean of the two armours, (30 + 10) / 2. Changing those stats or BaseHp in the record means
    // changing these too.
    const double s = 30, ar = 20, hp = 1000;
    // Several terms are products, so one stat can count in more than one place. Hit points enter
    // on their own and again with life steal, armour and absolute armour, while critical, fear,
    // penetration and monster bonuses scale with s.
    const double expected = 2.67 * 10 + 2.67 * 20 + 5 * (s / 2.9 / 100) * 0.474 + s * (3 * 0.0018) + s * (150 * 0.16 / 197) +
                            s * (2 * 0.0057) + s * (0.0071 * 4) + s * (6 * 0.00017) + s * (7 * 0.000451) + 23.15 * hp +
                            50 * 1.7 + hp * 1 * 0.69 + (ar * 89.6163 + hp * 0.632) + hp * 2 * 0.25 + 4.2 * 8 + 9 * 3.7 +
                            11 * 6.5 + 12 * 5.5 + 13 * 8 + 1.5 * 432.15 + 14 * 12;
    EXPECT_NEAR(UnitManager::getCalculatedFightingPower(&all, false), expected, 1e-6);
    // For these stats the term is 0.02488 * (1000 * 0.2 + 1), about 5.00.
    const double monsterArmour = 0.08 * (0.311 * (hp * (ar / 100) + 1));
    // The monster sum is the character sum with five terms swapped: damage, penetration, hit
    // points, armour and healing. Penetration, for example, drops 30 * 0.0284 = 0.852 and gains 30
    // * 16 = 480. The other terms stay as they are.
    const double monsterExpected = expected - 2.67 * 30 + 159.123 * 30 - s * (0.0071 * 4) + s * (4 * 4) - 23.15 * hp +
                                   0.311 * hp - (ar * 89.6163 + hp * 0.632) + monsterArmour - 4.2 * 8 + 0.1312 * 8;
    EXPECT_NEAR(UnitManager::getCalculatedFightingPower(&all, true), monsterExpected, 1e-6);
}

class UnitDamageTest : public test::HeadlessTest {
protected:
    // Stats and hit points are assigned after the component is added, so they replace whatever it
    // set up itself. The scene holds the object; the caller gets a reference.
    template <class T>
    T& unit(const char* name, StatData stat, double hp = 100.0, double maxHP = 100.0) {
        T& u = scene().createObject(name).addComponent<T>();
        u.currentStat = std::make_shared<StatData>(std::move(stat));
        u.currentHP = hp;
        u.maxHP = maxHP;
        return u;
    }
};

TEST_F(UnitDamageTest, MonsterFlagsAndTheArchersAmplification) {
    auto& plain = unit<CharacterObject>("Warrior", make({{S::ExtraDamageForBoss, 50}}));
    auto& archer = unit<ArcherObject>("Archer", make({{S::ExtraDamageForBoss, 50}}));
    auto& boss = unit<MonsterObject>("Boss", make({{S::PhysicalArmor, 100}}), 50.0, 100.0);
    boss.isBoss = true;
    auto& normal = unit<MonsterObject>("Normal", {}, 50.0, 100.0);

    // Armour 100 leaves 909.09 of 1000, and the 50 percent boss bonus raises that to 1363.64. The
    // magical hit below skips the physical armour and gives a flat 1500.
    const double onBoss = 1000.0 * 100 / 110 * 1.5;
    EXPECT_NEAR(UnitManager::calculatePhysicalDamage(&boss, &plain, 1000.0, 0.0), onBoss, 1e-9);
    EXPECT_NEAR(UnitManager::calculateMagicalDamage(&boss, &plain, 1000.0, 0.0), 1500.0, 1e-9);
    EXPECT_NEAR(UnitManager::calculatePhysicalDamage(&normal, &plain, 1000.0, 0.0), 1000.0, 1e-9);
    // At half HP the archer deals 17.5 percent more.
    EXPECT_NEAR(UnitManager::calculatePhysicalDamage(&boss, &archer, 1000.0, 0.0), onBoss * 1.175, 1e-9);
    // The target is again at 50 of 100 hit points, and it is no boss, so the amplification stands
    // alone: 1000 * 1.175.
    EXPECT_NEAR(UnitManager::calculateMagicalDamage(&normal, &archer, 1000.0, 0.0), 1175.0, 1e-9);

    // A target without maximum HP gets no Amplification bonus rather than a NaN.
    auto& hollow = unit<MonsterObject>("Hollow", {}, 0.0, 0.0);
    const double d = UnitManager::calculatePhysicalDamage(&hollow, &archer, 1000.0, 0.0);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(d, 1000.0, 1e-9);

    // Units without stats count as empty records.
    auto& bare = scene().createObject("Bare").addComponent<MonsterObject>();
    // No stat record is assigned to this target, and it is no boss, so neither armour nor the
    // attacker's boss bonus changes the 10.
    EXPECT_NEAR(UnitManager::calculatePhysicalDamage(&bare, &plain, 10.0, 0.0), 10.0, 1e-9);
}

}  // namespace
