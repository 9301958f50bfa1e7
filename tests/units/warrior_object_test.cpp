/*
 * Checks what one attackEvent() call of a warrior does: whom it hits and in what order, how hard,
 * and which effects, texts and crowd control follow. Each test prepares stats, monsters, passives
 * or buffs, calls attackEvent() directly, and then reads the HP lost and the fixture's logs.
 * Damage is rolled between 90 and 110 % of the basic value, so the checks use ranges, or ratios
 * between monsters hit by the same attack. Rows of a table share one warrior, so each row sets
 * again the values it depends on.
 */
#include "units/warrior_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/auto_recycle_object.h"
#include "support/combat_fixture.h"
#include "units/damage_text_object.h"

namespace {

using CC = UnitManager::CrowdControlType;
using Kind = UnitObject::FloatingText::Kind;

class WarriorAttackTest : public test::AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        warrior = &character<WarriorObject>(Job::Warrior);
    }
    // Counts by kind because an attack may show other texts too, and those must not be taken for a
    // super-critical.
    std::size_t superTexts() const {
        std::size_t n = 0;
        for (const auto& t : texts) n += t.kind == Kind::SuperCritical ? 1 : 0;
        return n;
    }
    WarriorObject* warrior = nullptr;
};

TEST_F(WarriorAttackTest, ARangeOfTwoOrMoreShowsTheSlashAsLongAsTheRangeOnTheFacingSide) {
    struct Case {
        double range;
        MovingObject::Direction facing;
        float scale;
        bool slash;
        float xScale;
    };
    for (const Case& c : {Case{1.9, MovingObject::Direction::Right, 1.0f, false, 0.0f},
                          Case{2.0, MovingObject::Direction::Right, 1.0f, true, 2.0f},
                          Case{2.0, MovingObject::Direction::Left, 1.0f, true, -2.0f},
                          Case{3.0, MovingObject::Direction::Right, 1.5f, true, 4.5f}}) {
        SCOPED_TRACE(c.range);
        // Removes the slash of the row before, which findAll below would otherwise count as well.
        ObjectPool::ClearTargetPools({"@Effect_WarriorRangedAttack"});
        warrior->currentStat->setValue(Stat::AttackRange, c.range);
        warrior->setDirection(c.facing);
        warrior->transform().setLocalScale(engine::Vector3::one() * c.scale);
        warrior->transform().setPosition({4.0f, 1.0f, 0.0f});
        warrior->attackEvent();
        // There is no monster in the scene, so the slash is shown by range alone and needs no
        // target.
        EXPECT_EQ(warrior->attackTargetMonster.get(), nullptr);
        const auto shown = scene().findAll<AutoRecycleObject>(false);
        ASSERT_EQ(shown.size(), c.slash ? 1u : 0u);
        if (!c.slash) continue;
        const engine::Transform& slash = shown[0]->transform();
        // The length is range x scale, with a minus sign when facing left: 3.0 x 1.5 = 4.5, and
        // 2.0 to the left is -2.0. The height takes the scale only.
        EXPECT_FLOAT_EQ(slash.localScale().x, c.xScale);
        EXPECT_FLOAT_EQ(slash.localScale().y, c.scale);
        EXPECT_FLOAT_EQ(slash.position().x, 4.0f);
        EXPECT_FLOAT_EQ(slash.position().y, 1.0f);
    }
}

TEST_F(WarriorAttackTest, CriticalAndSuperCriticalHitsFollowTheirRolls) {
    struct Case {
        const char* name;
        double criticalChance;
        double criticalDamage;
        // The share of hits at each factor of the basic damage, in percent.
        double plainLow, plainHigh, criticalLow, criticalHigh, superLow, superHigh;
    };
    // The bounds are wide because the shares come from 400 random hits: 5 to 25 % super-critical
    // means 20 to 100 of them. With a critical chance of 0 neither kind may occur, so a
    // super-critical needs a critical first.
    for (const Case& c : {Case{"never critical", 0.0, 150.0, 100, 100, 0, 0, 0, 0},
                          Case{"always critical", 100.0, 150.0, 0, 0, 75, 95, 5, 25},
                          Case{"critical 200", 100.0, 200.0, 0, 0, 75, 95, 5, 25},
                          Case{"half critical", 50.0, 150.0, 40, 60, 35, 50, 2, 13}}) {
        SCOPED_TRACE(c.name);
        warrior->currentStat->setValue(Stat::CriticalChance, c.criticalChance);
        warrior->currentStat->setValue(Stat::CriticalDamage, c.criticalDamage);
        // The largest possible hit here is 110 x 2 x 2 = 440, so a million HP keeps the monster
        // alive throughout.
        MonsterObject& m = monster(1.0f, 0.0f, 1e6);
        int plain = 0, critical = 0, super = 0;
        constexpr int kHits = 400;
        for (int i = 0; i < kHits; ++i) {
            // Healing and clearing the texts before each attack makes taken(m) and superTexts()
            // describe a single hit.
            heal(m);
            texts.clear();
            warrior->attackEvent();
            const double factor = taken(m) / 100.0;
            // The kind of hit is read from its damage, which works because the bands do not
            // overlap. At 150 % critical damage they are 0.9 to 1.1 plain, 1.35 to 1.65 critical
            // and 2.7 to 3.3 super-critical.
            if (factor >= 0.9 - 1e-9 && factor <= 1.1 + 1e-9) {
                ++plain;
                EXPECT_EQ(superTexts(), 0u);
            } else if (factor >= 0.9 * c.criticalDamage / 100.0 - 1e-9 && factor <= 1.1 * c.criticalDamage / 100.0 + 1e-9) {
                ++critical;
                EXPECT_EQ(superTexts(), 0u);
            } else {
                // Super-critical: the critical damage times DeathSword's 200 %.
                ++super;
                // Dividing by 50 instead of 100 puts the doubling into the bound: 0.9 x 150 / 50 =
                // 2.7.
                EXPECT_GE(factor, 0.9 * c.criticalDamage / 50.0 - 1e-9);
                EXPECT_LE(factor, 1.1 * c.criticalDamage / 50.0 + 1e-9);
                ASSERT_EQ(superTexts(), 1u);
                EXPECT_NEAR(texts.back().amount, taken(m), 1e-6);
            }
        }
        EXPECT_GE(plain * 100.0 / kHits, c.plainLow);
        EXPECT_LE(plain * 100.0 / kHits, c.plainHigh);
        EXPECT_GE(critical * 100.0 / kHits, c.criticalLow);
        EXPECT_LE(critical * 100.0 / kHits, c.criticalHigh);
        EXPECT_GE(super * 100.0 / kHits, c.superLow);
        EXPECT_LE(super * 100.0 / kHits, c.superHigh);
        EXPECT_EQ(warrior->attackTargetMonster.get(), &m);
        // The monster is recycled and the static field list emptied, so that the next row's attack
        // finds its own monster and not this one.
        ObjectPool::Recycle(&m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(WarriorAttackTest, TheCleaveHitsTheOthersInTheBoxBeforeTheTarget) {
    passive(*warrior, Skill::SwordMastery1, 30.0);
    warrior->currentStat->setValue(Stat::SlowValue, 20.0);
    // The target is created second of the three, so its place at the end of the hit log cannot
    // come from creation order.
    MonsterObject& far = monster(2.2f, 0.0f, 1000.0);
    MonsterObject& target = monster(0.6f, 0.0f, 1000.0);
    MonsterObject& middle = monster(1.4f, 0.0f, 1000.0);
    warrior->attackEvent();
    ASSERT_EQ(test::CombatTestMonster::hitMonsters().size(), 3u);
    EXPECT_EQ(test::CombatTestMonster::hitMonsters().back(), &target);
    // The passive's 30 is a percentage of the target's damage from the same roll: if the target
    // loses 100, the others lose 30 each. That is why the ratio can be checked closely although
    // the damage is random.
    EXPECT_NEAR(taken(middle), taken(target) * 0.3, 1e-6);
    EXPECT_NEAR(taken(far), taken(target) * 0.3, 1e-6);
    for (const MonsterObject* m : {&far, &target, &middle}) EXPECT_TRUE(m->isExistCC(CC::Slow));

    // Without the passive only the target is hit.
    forgetPassives();
    // The log is static and keeps growing, so the first attack's three hits must go before the
    // second is checked.
    test::CombatTestMonster::hitLog.clear();
    warrior->attackEvent();
    EXPECT_EQ(test::CombatTestMonster::hitMonsters(), std::vector<const MonsterObject*>{&target});
}

TEST_F(WarriorAttackTest, AChargedSmashIsAlwaysCriticalHitsAllAroundTheTargetAndUsesTheBuffUp) {
    warrior->currentStat->setValue(Stat::Knockback, 100.0);
    buff(*warrior, BuffManager::BuffType::ChargedSmash, 200.0);
    MonsterObject& target = monster(1.0f, 0.0f, 1e6);
    MonsterObject& behind = monster(8.5f, 0.0f, 1e6);  // out of the box, within 8 of the target
    // The reach is measured from the target at x = 1 and not from the warrior: 8.5 is 7.5 away and
    // is hit, 9.5 is 8.5 away and is not.
    MonsterObject& away = monster(9.5f, 0.0f, 1e6);
    warrior->attackEvent();
    // Basic damage 90 to 110, x 200 % x the critical 150 %.
    for (const MonsterObject* m : {&target, &behind}) {
        // The lower bound is 90 x 2 x 1.5 = 270. The upper one, 110 x 2 x 1.5 x 2 = 660, leaves
        // room for a super-critical, which doubles the damage again.
        EXPECT_GE(taken(*m), 270.0 - 1e-9);
        EXPECT_LE(taken(*m), 660.0 + 1e-9);
    }
    EXPECT_EQ(taken(away), 0.0);
    // One attack uses the buff up, which makes the second attack below a plain one.
    EXPECT_EQ(BuffManager::getBuffData(warrior, BuffManager::BuffType::ChargedSmash), nullptr);
    EXPECT_EQ(inUse("@Effect_ChargedSmashAttackEffect"), 1u);
    // No knockback on a smash; the next, plain hit pushes.
    EXPECT_FALSE(target.isExistCC(CC::Knockback));
    warrior->attackEvent();
    EXPECT_TRUE(target.isExistCC(CC::Knockback));
}

TEST_F(WarriorAttackTest, NoTargetMeansNoHitAndNoLifeStealAndADeadTargetStillSteals) {
    warrior->currentStat->setValue(Stat::LifeSteal, 1.0);
    warrior->currentHP = 500.0;
    warrior->attackEvent();
    EXPECT_EQ(warrior->currentHP, 500.0);
    MonsterObject& dead = monster(1.0f, 0.0f, 10.0);
    // HP is set to 0 directly and not by a hit, so the attack itself meets a target that is
    // already dead.
    dead.currentHP = 0.0;
    warrior->attackEvent();
    EXPECT_EQ(warrior->killedMonster.get(), &dead);
    // Life steal depends on the warrior's own maximum and not on the damage dealt, so a target
    // with nothing left to lose still gives 10 HP.
    EXPECT_NEAR(warrior->currentHP, 510.0, 1e-9);
    EXPECT_FALSE(dead.isExistCC());
}

TEST_F(WarriorAttackTest, AKillIsRemembered) {
    // Even the lowest roll of 90 exceeds 50 HP, so a single attack is sure to kill.
    MonsterObject& weak = monster(1.0f, 0.0f, 50.0);
    warrior->attackEvent();
    EXPECT_TRUE(weak.isDead());
    EXPECT_EQ(warrior->killedMonster.get(), &weak);
}

}  // namespace
