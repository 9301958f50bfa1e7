#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skills/skill_manager.h"
#include "support/combat_fixture.h"
#include "units/archer_object.h"
#include "units/warrior_object.h"
#include "units/wizard_object.h"

namespace {

using CC = UnitManager::CrowdControlType;

// A warrior whose skill Earthquake deals 150 % of PhysicalDamage 1000 and never rolls a critical
// unless a case says so; the monster's hits and the numbers shown are recorded.
class SkillManagerDamageTest : public test::AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        for (const char* text : {"@SuperCriticalDamage", "@EditableDamageText"}) pool<DamageTextObject>(std::string("Ingame/") + text, 2);
        warrior = &caster<WarriorObject>(Job::Warrior);
        target = &monster(1.0f, 0.0f, 1e9);
    }
    template <class T>
    T& caster(Job job) {
        T& c = character<T>(job);
        c.currentStat->setValue(Stat::PhysicalDamage, 1000.0);
        c.currentStat->setValue(Stat::MagicalDamage, 1000.0);
        c.currentStat->setValue(Stat::CriticalChance, 0.0);
        auto row = std::make_shared<BalanceManager::SkillData>();
        row->skillType = Skill::Earthquake;
        row->castType = SkillManagerTypes::SkillCastType::Active;
        row->firstSkillValue = {150.0, 0.0};
        (*skillRows)[Skill::Earthquake] = row;
        auto& skills = c.currentCharacterData->skillDataList;
        if (!skills) skills = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = Skill::Earthquake;
        skill->isUnlocked = true;
        skill->level = 1;
        (*skills)[Skill::Earthquake] = skill;
        earthquake = skill;
        SkillManager::refreshSkillStat(*c.currentCharacterData);
        return c;
    }
    // One hit on the target; the damage it was handed.
    const test::CombatTestMonster::Hit& hit(UnitObject& by, Stat damageType = Stat::PhysicalDamage, double multiply = 1.0,
                                            bool chain = false, std::int64_t id = 7) {
        SkillManager::skillAttack(earthquake, &by, target, damageType, id, "", chain, multiply, CC::None, 0.0f, 0.0f);
        return test::CombatTestMonster::hitLog.back();
    }
    // A running cast of the warrior's with that id, as castActiveSkill registers one.
    void registerCast(std::int64_t id) {
        auto cast = std::make_shared<SkillManager::SkillCoroutineData>();
        cast->caster = warrior;
        cast->skillType = Skill::Earthquake;
        SkillManager::totalSkillCoroutines[warrior->currentCharacterData][id] = cast;
    }
    // The spread the next damage roll will give, read ahead by replaying the seed.
    static float nextSpread(std::uint32_t seed) {
        engine::Random::setSeed(seed);
        const float spread = engine::Random::range(0.9f, 1.1f);
        engine::Random::setSeed(seed);
        return spread;
    }
    // The wearer's DeathSword chance goes to 100 % with a weapon reinforced 85 times.
    static void forceDeathSword(CharacterObject& c) {
        auto weapon = std::make_shared<DataManager::WeaponInventoryData>();
        weapon->itemIndex = 1;
        weapon->reinforcementLevel = 85;
        c.currentCharacterData->weaponInventoryData->push_back(weapon);
        c.currentCharacterData->equippedWeaponDataIndex = 1;
    }
    std::size_t shown(const char* pool) const { return inUse(pool); }

    WarriorObject* warrior = nullptr;
    MonsterObject* target = nullptr;
    std::shared_ptr<DataManager::SkillData> earthquake;
};

TEST_F(SkillManagerDamageTest, ValueOneIsThePercentOfTheDamageStatWithTheSpreadAndExtraSkillDamage) {
    struct Case {
        double extra;
        double low;
        double high;
    };
    for (const Case& c : {Case{0.0, 1350.0, 1650.0}, Case{20.0, 1620.0, 1980.0}}) {
        SCOPED_TRACE(c.extra);
        warrior->currentStat->setValue(Stat::ExtraSkillDamage, c.extra);
        double lowest = 1e18;
        double highest = 0.0;
        for (int i = 0; i < 300; ++i) {
            const auto& h = hit(*warrior);
            lowest = std::min(lowest, h.physical);
            highest = std::max(highest, h.physical);
            EXPECT_EQ(h.magical, 0.0);
            EXPECT_FALSE(h.isCritical);
            EXPECT_TRUE(h.isSkill);
        }
        EXPECT_GE(lowest, c.low - 1e-6);
        EXPECT_LE(highest, c.high + 1e-6);
        // The spread reaches close to both ends.
        EXPECT_LT(lowest, c.low * 1.02);
        EXPECT_GT(highest, c.high * 0.98);
    }
    // The roll is replayed: one spread and the multiplier exactly.
    const float spread = nextSpread(11);
    EXPECT_NEAR(hit(*warrior, Stat::PhysicalDamage, 0.5).physical, 1.5 * 1000.0 * 1.2 * spread * 0.5, 1e-6);
    // A magical hit goes in the magical slot.
    warrior->currentStat->setValue(Stat::ExtraSkillDamage, 0.0);
    const auto& magical = hit(*warrior, Stat::MagicalDamage);
    EXPECT_EQ(magical.physical, 0.0);
    EXPECT_GT(magical.magical, 0.0);
    EXPECT_GT(shown("@MonsterMagicalDamage"), 0u);
}

TEST_F(SkillManagerDamageTest, TheNextHitBuffAddsItsBonusToTheCriticalDamageAndRollsNoDeathSword) {
    warrior->currentStat->setValue(Stat::CriticalDamage, 200.0);
    forceDeathSword(*warrior);
    buff(*warrior, BuffManager::BuffType::ChargedSmash, 50.0);
    // A multiplier that makes the damage before the buff exactly 1000.
    const float spread = nextSpread(5);
    const double multiply = 1000.0 / (1.5 * 1000.0 * spread);
    const auto& h = hit(*warrior, Stat::PhysicalDamage, multiply);
    EXPECT_NEAR(h.physical, 2001.5, 1e-9);
    EXPECT_TRUE(h.isCritical);
    EXPECT_EQ(shown("@CriticalDamage"), 1u);
    EXPECT_EQ(shown("@SuperCriticalDamage"), 0u);
    // A skill hit does not use the buff up.
    EXPECT_NE(BuffManager::getBuffData(warrior, BuffManager::BuffType::ChargedSmash), nullptr);
}

TEST_F(SkillManagerDamageTest, OnlyAWarriorsCriticalBecomesASuperCritical) {
    struct Case {
        const char* name;
        Job job;
        bool isSuper;
    };
    for (const Case& c : {Case{"warrior", Job::Warrior, true}, Case{"archer", Job::Archer, false}, Case{"wizard", Job::Wizard, false}}) {
        SCOPED_TRACE(c.name);
        ObjectPool::ClearTargetPools({"@CriticalDamage", "@SuperCriticalDamage"});
        CharacterObject* by = warrior;
        if (c.job == Job::Archer) by = &caster<ArcherObject>(c.job);
        if (c.job == Job::Wizard) by = &caster<WizardObject>(c.job);
        by->currentStat->setValue(Stat::CriticalChance, 100.0);
        by->currentStat->setValue(Stat::CriticalDamage, 200.0);
        forceDeathSword(*by);
        const float spread = nextSpread(3);
        const auto& h = hit(*by);
        EXPECT_TRUE(h.isCritical);
        EXPECT_NEAR(h.physical, 1500.0 * spread * 2.0 * (c.isSuper ? 2.0 : 1.0), 1e-6);
        EXPECT_EQ(shown("@SuperCriticalDamage"), c.isSuper ? 1u : 0u);
        EXPECT_EQ(shown("@CriticalDamage"), c.isSuper ? 0u : 1u);
    }
}

TEST_F(SkillManagerDamageTest, AChainedCastStacksItsNumbersOnTheSameTargetAnUnchainedOneOnlyRecordsTheLast) {
    struct Case {
        const char* name;
        bool chain;
    };
    for (const Case& c : {Case{"chained", true}, Case{"unchained", false}}) {
        SCOPED_TRACE(c.name);
        ObjectPool::ClearTargetPools({"@MonsterPhysicalDamage"});
        const std::int64_t id = c.chain ? 1 : 2;
        registerCast(id);
        std::vector<float> heights;
        for (int i = 0; i < 3; ++i) {
            hit(*warrior, Stat::PhysicalDamage, 1.0, c.chain, id);
            const DamageTextObject* last = SkillManager::m_lastDamageTextObjectData.at(id).at(target).get();
            ASSERT_NE(last, nullptr);
            heights.push_back(last->transform().position().y);
        }
        const float first = target->topPositionForDamageText().y + 0.15f;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(heights[static_cast<std::size_t>(i)],
                        first + (c.chain ? DamageTextObject::intervalBetweenParentDamageText * static_cast<float>(i) : 0.0f), 1e-4f);
    }
    // A recorded number that went back to its pool is no parent any more.
    ObjectPool::ClearTargetPools({"@MonsterPhysicalDamage"});
    hit(*warrior, Stat::PhysicalDamage, 1.0, true, 1);
    EXPECT_NEAR(SkillManager::m_lastDamageTextObjectData.at(1).at(target)->transform().position().y,
                target->topPositionForDamageText().y + 0.15f, 1e-4f);
    // Clearing the cast forgets its numbers.
    SkillManager::clearSkillCoroutine(warrior->currentCharacterData, 1);
    EXPECT_EQ(SkillManager::m_lastDamageTextObjectData.count(1), 0u);
    EXPECT_EQ(SkillManager::m_lastDamageTextObjectData.count(2), 1u);
    // A late hit of the cleared cast (an arrow still in flight) shows its number but keeps no entry;
    // nor does a hit of a cast never registered.
    for (const std::int64_t late : {std::int64_t{1}, std::int64_t{9}}) {
        SCOPED_TRACE(late);
        const std::size_t shownBefore = shown("@MonsterPhysicalDamage");
        hit(*warrior, Stat::PhysicalDamage, 1.0, true, late);
        EXPECT_EQ(shown("@MonsterPhysicalDamage"), shownBefore + 1);
        EXPECT_EQ(SkillManager::m_lastDamageTextObjectData.count(late), 0u);
    }
}

TEST_F(SkillManagerDamageTest, ACrowdControlOnlyHitShowsAndDealsNothing) {
    SkillManager::skillAttack(earthquake, warrior, target, 3, CC::Stun, 2.0f, 0.0f);
    EXPECT_TRUE(test::CombatTestMonster::hitLog.empty());
    EXPECT_EQ(target->currentHP, target->maxHP);
    for (const char* pool : {"@MonsterPhysicalDamage", "@CriticalDamage", "@EditableDamageText"}) EXPECT_EQ(shown(pool), 0u) << pool;
    EXPECT_TRUE(target->isExistCC(CC::Stun));
    EXPECT_EQ(SkillManager::m_lastDamageTextObjectData.count(3), 0u);
    // With damage, the crowd control comes after the hit, and a script text shows beside the number.
    SkillManager::skillAttack(earthquake, warrior, target, Stat::PhysicalDamage, 4, "GUARD", false, 1.0, CC::Slow, 2.0f, 30.0f);
    EXPECT_EQ(test::CombatTestMonster::hitLog.size(), 1u);
    EXPECT_TRUE(target->isExistCC(CC::Slow));
    EXPECT_EQ(shown("@EditableDamageText"), 1u);
    EXPECT_EQ(shown("@MonsterPhysicalDamage"), 1u);
}

}  // namespace
