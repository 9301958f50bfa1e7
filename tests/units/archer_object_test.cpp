/*
 * Fires the archer's attacks at monsters placed at known distances and reads the outcome from a
 * static hit log, the archer's life, the targeting mark and pool counts. The log tells hits apart
 * by their fields: physical without the skill flag is an arrow, physical with it is a broken mark,
 * and magical is an explosion. Damage comes when an arrow arrives, not when the attack starts, so
 * time must be advanced before results are read. Log, monster list and passives outlast a single
 * attack, so loops reset what they count.
 */
#include "units/archer_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/combat_fixture.h"

namespace {

using CC = UnitManager::CrowdControlType;
using Hit = test::CombatTestMonster::Hit;

class ArcherAttackTest : public test::AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        archer = &character<ArcherObject>(Job::Archer);
    }
    // One attack, then time for every arrow to land.
    void shoot() {
        archer->attackEvent();
        seconds(2.0f);
    }
    // Leaves out explosions, which have no physical part here, and mark damage, which carries the
    // skill flag. The hits are copied, so they stay usable after the log is cleared.
    static std::vector<Hit> arrowHits() {
        std::vector<Hit> out;
        for (const Hit& h : test::CombatTestMonster::hitLog)
            if (h.physical > 0.0 && !h.isSkill) out.push_back(h);
        return out;
    }
    ArcherObject* archer = nullptr;
};

TEST_F(ArcherAttackTest, WithNothingInFrontTheArrowLandsShortOfTheRangeAndHitsNothing) {
    for (const auto facing : {MovingObject::Direction::Right, MovingObject::Direction::Left}) {
        archer->setDirection(facing);
        // With life steal on and life set to 500, an unchanged value afterwards shows that no hit
        // took place.
        archer->currentStat->setValue(Stat::LifeSteal, 1.0);
        archer->currentHP = 500.0;
        archer->attackEvent();
        ASSERT_EQ(projectiles->totalProjectileObjectList.size(), 1u);
        // A plain pointer into the manager's list, so it is read before time advances and the
        // arrow leaves that list.
        const ProjectileObject* arrow = projectiles->totalProjectileObjectList[0].get();
        const engine::Vector3 shootAt = archer->shootPosition();
        // Turns the facing into a sign: facing right the arrow must end at the shooting point's x
        // plus 2.4, facing left at x minus 2.4.
        const float d = facing == MovingObject::Direction::Left ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(arrow->m_lastTargetPosition.x, shootAt.x + d * 2.4f);
        EXPECT_FLOAT_EQ(arrow->m_lastTargetPosition.y, shootAt.y);
        seconds(0.5f);
        EXPECT_TRUE(projectiles->totalProjectileObjectList.empty());
        EXPECT_EQ(archer->currentHP, 500.0);
    }
}

TEST_F(ArcherAttackTest, BowMasteryOneLetsTheArrowPierceTheRowNearestFirst) {
    archer->currentStat->setValue(Stat::CriticalChance, 50.0);
    struct Case {
        double pierce;
        std::size_t hits;
    };
    for (const Case& c : {Case{100.0, 3}, Case{0.0, 1}}) {
        SCOPED_TRACE(c.pierce);
        // Passives from the previous case would otherwise stay, and the case with 0 must run with
        // no piercing passive.
        forgetPassives();
        if (c.pierce > 0.0) passive(*archer, Skill::BowMastery1, c.pierce);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        // The monsters are created out of order, at 2.4, 0.8 and 1.6, so hits arriving as first,
        // second, third must have been sorted by distance and not by creation.
        MonsterObject& third = monster(2.4f, 0.0f, 1e6);
        MonsterObject& first = monster(0.8f, 0.0f, 1e6);
        MonsterObject& second = monster(1.6f, 0.0f, 1e6);
        bool mixed = false;
        // At a 50 percent chance, three separate rolls agree in one attack out of four, so twelve
        // attacks without a mixed result are next to impossible unless the arrow rolls only once.
        for (int attack = 0; attack < 12; ++attack) {
            test::CombatTestMonster::hitLog.clear();
            shoot();
            const std::vector<Hit> hits = arrowHits();
            ASSERT_EQ(hits.size(), c.hits);
            const std::vector<const MonsterObject*> order = {&first, &second, &third};
            for (std::size_t i = 0; i < hits.size(); ++i) {
                EXPECT_EQ(hits[i].monster, order[i]);
                mixed = mixed || hits[i].isCritical != hits[0].isCritical;
            }
        }
        // Each arrival rolls its own critical hit.
        if (c.hits > 1) {
            EXPECT_TRUE(mixed);
        }
        for (MonsterObject* m : {&first, &second, &third}) ObjectPool::Recycle(m);
    }
}

TEST_F(ArcherAttackTest, EveryArrivalHitsStealsLifeSlowsAndMarks) {
    archer->currentStat->setValue(Stat::LifeSteal, 1.0);
    archer->currentStat->setValue(Stat::SlowValue, 30.0);
    archer->currentStat->setValue(Stat::Fear, 10.0);
    archer->currentHP = 500.0;
    MonsterObject& m = monster(1.0f, 0.0f, 1e6);
    archer->attackEvent();
    EXPECT_EQ(archer->attackTargetMonster.get(), &m);
    seconds(0.5f);
    // One arrival gives exactly 10 life, 500 to 510. The tight tolerance leaves no room for a gain
    // that varies with the rolled damage.
    EXPECT_NEAR(archer->currentHP, 510.0, 1e-9);
    EXPECT_TRUE(m.isExistCC(CC::Slow));
    EXPECT_TRUE(m.isExistCC(CC::Fear));
    ASSERT_NE(m.m_currentTargetingMarkObject.get(), nullptr);
    EXPECT_EQ(m.m_currentTargetingMarkObject->m_currentMark, 1);

    // Nearer than the first monster, at 0.5 against 1.0, so it becomes the target, and its 10 life
    // is gone in one shot.
    MonsterObject& weak = monster(0.5f, 0.0f, 10.0);
    shoot();
    EXPECT_TRUE(weak.isDead());
    EXPECT_EQ(archer->killedMonster.get(), &weak);
}

TEST_F(ArcherAttackTest, TheThirdStackBreaksTheMarkForTargetingDamage) {
    struct Case {
        double criticalChance;
        double damage;
        DamageTextObject::DamageTextType text;
    };
    // Breaking the mark deals 40, or 40 x 1.5 = 60 when a critical is certain. The logged hit is
    // not flagged critical even then; only the amount and the kind of text show it.
    for (const Case& c : {Case{0.0, 40.0, DamageTextObject::DamageTextType::MonsterPhysicalDamage},
                          Case{100.0, 60.0, DamageTextObject::DamageTextType::CriticalDamage}}) {
        SCOPED_TRACE(c.criticalChance);
        archer->currentStat->setValue(Stat::CriticalChance, c.criticalChance);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        MonsterObject& m = monster(1.0f, 0.0f, 1e6);
        // Two attacks leave two stacks. The log is then cleared, so the third attack's hits stand
        // alone.
        for (int attack = 0; attack < 2; ++attack) shoot();
        test::CombatTestMonster::hitLog.clear();
        const std::size_t textsBefore = inUse(DamageTextObject::poolName(c.text));
        archer->attackEvent();
        // Much shorter than the wait in shoot(), because the texts and the break effect are
        // counted while still in use.
        seconds(0.3f);
        std::vector<Hit> targeting;
        for (const Hit& h : test::CombatTestMonster::hitLog)
            if (h.isSkill) targeting.push_back(h);
        ASSERT_EQ(targeting.size(), 1u);
        EXPECT_NEAR(targeting[0].physical, c.damage, 1e-9);
        EXPECT_FALSE(targeting[0].isCritical);
        // The arrow's own text and the Targeting text.
        EXPECT_EQ(inUse(DamageTextObject::poolName(c.text)), textsBefore + 2);
        EXPECT_EQ(m.m_currentTargetingMarkObject.get(), nullptr);
        EXPECT_EQ(inUse("@Effect_TargetingMarkBrokenEffect"), 1u);
        shoot();
        ASSERT_NE(m.m_currentTargetingMarkObject.get(), nullptr);
        EXPECT_EQ(m.m_currentTargetingMarkObject->m_currentMark, 1);
        ObjectPool::Recycle(&m);
        // The next case again expects exactly one break effect in use, so this one has to be back
        // in the pool by then.
        seconds(1.0f);
    }
}

TEST_F(ArcherAttackTest, TheExplosionDealsMagicalDamageAroundTheHitAndRollsItsOwnCritical) {
    passive(*archer, Skill::BowMastery2, 50.0);
    archer->currentStat->setValue(Stat::CriticalChance, 50.0);
    // Large enough life for the monsters to survive all twenty attacks, so each attack meets the
    // same targets.
    MonsterObject& target = monster(1.0f, 0.0f, 1e9);
    MonsterObject& near = monster(1.6f, 0.0f, 1e9);  // in the box too, but the arrow does not pierce
    MonsterObject& far = monster(3.5f, 0.0f, 1e9);
    bool onlyExplosionCritical = false;
    for (int attack = 0; attack < 20; ++attack) {
        test::CombatTestMonster::hitLog.clear();
        shoot();
        // These pointers lead into the hit log and hold only until it changes, so they are taken
        // after shoot() and used up before the next pass clears it.
        const Hit* arrow = nullptr;
        std::vector<const Hit*> blasts;
        for (const Hit& h : test::CombatTestMonster::hitLog) {
            if (h.physical > 0.0 && !h.isSkill) arrow = &h;
            if (h.magical > 0.0) blasts.push_back(&h);
        }
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->monster, &target);
        ASSERT_EQ(blasts.size(), 2u);
        EXPECT_EQ(blasts[0]->monster, &target);
        EXPECT_EQ(blasts[1]->monster, &near);
        // Half the shot's damage before the arrow's critical, times the explosion's own.
        const double shot = arrow->isCritical ? arrow->physical / 1.5 : arrow->physical;
        // For example, a critical arrow of 150 comes from a shot of 100, so the explosion deals
        // 50, or 75 if its own roll is critical as well.
        EXPECT_NEAR(blasts[0]->magical, shot * 0.5 * (blasts[0]->isCritical ? 1.5 : 1.0), 1e-6);
        // An explosion that is critical while its arrow is not can only come from a separate roll.
        // At 50 percent each, one attack in four should show it.
        onlyExplosionCritical = onlyExplosionCritical || (blasts[0]->isCritical && !arrow->isCritical);
    }
    EXPECT_TRUE(onlyExplosionCritical);
    EXPECT_EQ(taken(far), 0.0);
    EXPECT_GE(ObjectPool::instance()->copyCount("@Effect_GroundExplosion"), 1u);
}

TEST_F(ArcherAttackTest, WeakPointMakesTheHitAndTheExplosionCriticalAndRaisesThem) {
    passive(*archer, Skill::BowMastery2, 50.0);
    // No critical chance is set in this test; both criticals are expected from the buff.
    buff(*archer, BuffManager::BuffType::WeakPoint, 20.0);
    MonsterObject& target = monster(1.0f, 0.0f, 1e9);
    shoot();
    const Hit* arrow = nullptr;
    const Hit* blast = nullptr;
    for (const Hit& h : test::CombatTestMonster::hitLog) {
        if (h.physical > 0.0 && !h.isSkill) arrow = &h;
        if (h.magical > 0.0) blast = &h;
    }
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(arrow->isCritical);
    EXPECT_TRUE(blast->isCritical);
    // 90 to 110 x 150 % x 120 %.
    EXPECT_GE(arrow->physical, 162.0 - 1e-9);
    EXPECT_LE(arrow->physical, 198.0 + 1e-9);
    // Both hits carry the same raises, so the explosion is half of the arrow as logged: a roll of
    // 100 gives an arrow of 180 and an explosion of 90.
    EXPECT_NEAR(blast->magical, arrow->physical * 0.5, 1e-6);
    // The buff is not used up.
    EXPECT_NE(BuffManager::getBuffData(archer, BuffManager::BuffType::WeakPoint), nullptr);
    EXPECT_EQ(arrow->monster, &target);
}

TEST_F(ArcherAttackTest, AdditionalBlowSendsFourExtraArrowsThatNeverPierceOrMultiply) {
    passive(*archer, Skill::BowMastery1, 100.0);
    passive(*archer, Skill::BowMastery2, 50.0);
    buff(*archer, BuffManager::BuffType::AdditionalBlow, 50.0);
    MonsterObject& target = monster(1.0f, 0.0f, 1e9);
    MonsterObject& behind = monster(5.0f, 0.0f, 1e9);  // out of the archer's box and of the explosions
    shoot();
    EXPECT_TRUE(projectiles->totalProjectileObjectList.empty());
    // The main arrow's hit, then four extra arrows at the nearest monster from it, none of which
    // pierces or sends more.
    const std::vector<Hit> hits = arrowHits();
    ASSERT_EQ(hits.size(), 5u);
    // Takes the critical out again, so the extra arrows are compared with the main arrow's plain
    // damage.
    const double main = hits[0].isCritical ? hits[0].physical / 1.5 : hits[0].physical;
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].monster, &target);
        const double shot = hits[i].isCritical ? hits[i].physical / 1.5 : hits[i].physical;
        // Each extra arrow deals half the main damage with its own spread of 10 percent either
        // way: a main shot of 100 allows 45 to 55.
        EXPECT_GE(shot, main * 0.9 * 0.5 - 1e-6);
        EXPECT_LE(shot, main * 1.1 * 0.5 + 1e-6);
    }
    // Every arrow explodes; five stacks broke the mark once and left two.
    std::size_t blasts = 0;
    // Only the target stands within reach of the explosions, so the number of magical hits equals
    // the number of explosions, one for each of the five arrows.
    for (const Hit& h : test::CombatTestMonster::hitLog) blasts += h.magical > 0.0 ? 1 : 0;
    EXPECT_EQ(blasts, 5u);
    ASSERT_NE(target.m_currentTargetingMarkObject.get(), nullptr);
    EXPECT_EQ(target.m_currentTargetingMarkObject->m_currentMark, 2);
    EXPECT_EQ(taken(behind), 0.0);
}

}  // namespace
