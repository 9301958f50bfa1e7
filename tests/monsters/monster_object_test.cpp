#include "data/stat_manager.h"
#include "monsters/monster_object.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/random.h"
#include "support/combat_fixture.h"
#include "units/damage_text_object.h"

namespace {

using S = StatManager::StatType;
using CC = UnitManager::CrowdControlType;

class MonsterObjectTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        engine::Random::setSeed(33);
    }
    void hit(MonsterObject& m, double physical, double magical, bool isCritical = false, bool isSkill = false) {
        m.decreaseHP(physical, magical, &attacker(), isCritical, isSkill, 1.0f, false, false);
    }
    MonsterObject& attacker() {
        if (attacker_ == nullptr) {
            attacker_ = &monster(-3.0f);
            attacker_->currentStat->setValue(S::ArmorPenetration, 50.0);
        }
        return *attacker_;
    }
    MonsterObject* attacker_ = nullptr;
};

TEST_F(MonsterObjectTest, HitsPassTheArmourFormulasAndDrawTheirTexts) {
    MonsterObject& m = monster(0.0f, 0.0f, 1000.0);
    m.currentStat->setValue(S::PhysicalArmor, 200.0);  // halved by the penetration: 100 / 110 of the damage
    m.currentStat->setValue(S::MagicalArmor, 1000.0);  // 100 / 150
    hit(m, 110.0, 0.0);
    EXPECT_NEAR(m.currentHP, 900.0, 1e-9);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 1u);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), 0u);
    hit(m, 0.0, 150.0, true);
    EXPECT_NEAR(m.currentHP, 800.0, 1e-9);
    EXPECT_EQ(inUse("@MagicalCriticalDamage"), 1u);
    hit(m, 110.0, 0.0, true);
    EXPECT_EQ(inUse("@CriticalDamage"), 1u);
    // A skill's hit draws no text of its own.
    hit(m, 110.0, 150.0, false, true);
    EXPECT_NEAR(m.currentHP, 500.0, 1e-9);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 1u);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), 0u);
    ASSERT_NE(m.lastAttackerData, nullptr);
    EXPECT_EQ(m.lastAttackerData->attacker.get(), &attacker());
    // Never below 0; a dead monster takes nothing more.
    hit(m, 1e9, 0.0);
    EXPECT_EQ(m.currentHP, 0.0);
    hit(m, 0.0, 0.0);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 2u);
}

TEST_F(MonsterObjectTest, EvasionIsCappedAtHalfAndShowsMiss) {
    struct Case {
        double evade;
        int low;
        int high;
    };
    for (const Case& c : {Case{0.0, 0, 0}, Case{20.0, 150, 250}, Case{50.0, 440, 560}, Case{90.0, 440, 560}}) {
        SCOPED_TRACE(c.evade);
        texts.clear();
        MonsterObject& m = monster(0.0f, 0.0f, 1e9);
        m.currentStat->setValue(S::Evade, c.evade);
        for (int i = 0; i < 1000; ++i) hit(m, 1.0, 0.0, false, true);
        const int misses = static_cast<int>(texts.size());
        EXPECT_GE(misses, c.low);
        EXPECT_LE(misses, c.high);
        EXPECT_NEAR(m.maxHP - m.currentHP, 1000.0 - misses, 1e-6);
        for (const auto& t : texts) EXPECT_EQ(t.word, "MISS");
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterObjectTest, CrowdControlIsTheUnitBases) {
    MonsterObject& m = monster(0.0f);
    m.setCrowdControl(CC::Slow, 3.0f, 40.0);
    ASSERT_NE(m.getCCData(CC::Slow), nullptr);
    EXPECT_DOUBLE_EQ(m.getCCData(CC::Slow)->value, 40.0);
    m.isBoss = true;
    m.setCrowdControl(CC::Knockback, 2.0, MovingObject::Direction::Right, false);
    EXPECT_FALSE(m.isExistCC(CC::Knockback));
    seconds(3.1f);
    EXPECT_FALSE(m.isExistCC(CC::Slow));
}

}  // namespace
