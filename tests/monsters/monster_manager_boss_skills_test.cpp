/*
 * Checks how MonsterManager starts, tracks and ends boss skill patterns. castBossSkill() either
 * refuses or registers a cast under the boss with the next id from a shared counter; the pattern
 * then lists the objects it spawns in that entry, and clearSkillCoroutine() drops the entry, gives
 * the objects back and resets the boss. Beside that, the draw of raid skills and the knockback of
 * skillAttack() are tested. The counter, the cast table and the field list are static, so the
 * tests compare with values read beforehand or clean up between rounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/boss_skill_fixture.h"

namespace {

class MonsterManagerBossSkillsTest : public test::BossSkillTest {
protected:
    // A missing skeleton gives false, so a true result also shows that the monster has a view.
    static bool hasDefaultShader(const MonsterObject& m) {
        const engine::WorldSkeleton* view = m.cachedSkeleton.get();
        return view != nullptr && view->shader == *ResourcesManager::getShader(ResourcesManager::ShaderType::Default);
    }
};

// Stun and silence block a cast, slow does not, and three skill values have no pattern to run. A
// refusal leaves the id counter as it was, because only a cast that starts takes an id.
TEST_F(MonsterManagerBossSkillsTest, ABlockedCasterOrATypeWithoutPatternStartsNothingAndLeavesNoTrace) {
    struct Case {
        const char* name;
        CC cc;
        Skill type;
        bool starts;
    };
    for (const Case& c : {Case{"free", CC::None, Skill::KingMushroom, true}, Case{"stunned", CC::Stun, Skill::KingMushroom, false},
                          Case{"silenced", CC::Silence, Skill::KingMushroom, false}, Case{"slowed", CC::Slow, Skill::KingMushroom, true},
                          Case{"no pattern", CC::None, Skill::None, false}, Case{"the raid skill value", CC::None, Skill::BossRaidSkill, false},
                          Case{"the crowd-control value", CC::None, Skill::CCSkill, false}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = boss(Monster::KingMushroom, 3.0f);
        if (c.cc != CC::None) m.setCrowdControl(c.cc, 10.0f, 0.0);
        // Read anew in each round, since the static counter stays raised after a cast has been
        // cleared.
        const std::int64_t before = MonsterManager::skillCoroutineIdentity;
        MonsterManager::castBossSkill(c.type, &m, 0.0f);
        EXPECT_EQ(casts(m), c.starts ? 1u : 0u);
        EXPECT_EQ(MonsterManager::isCastingAnyBossSkill(), c.starts);
        EXPECT_EQ(MonsterManager::skillCoroutineIdentity, before + (c.starts ? 1 : 0));
        MonsterManager::clearSkillCoroutine(&m);
        m.clearAllCrowdControl();
        ObjectPool::Recycle(&m);
    }
}

// Casts are kept per boss while the ids come from one counter, so b gets idA + 1. Ending a's cast
// must not reach into b's entry, although both run the same pattern.
TEST_F(MonsterManagerBossSkillsTest, TwoBossesGetConsecutiveIdsAndClearingOneRestoresItAndLeavesTheOtherCasting) {
    MonsterObject& a = boss(Monster::KingMushroom, -3.0f);
    MonsterObject& b = boss(Monster::KingMushroom, 6.0f);
    MonsterManager::castBossSkill(Skill::KingMushroom, &a, 0.0f);
    MonsterManager::castBossSkill(Skill::KingMushroom, &b, 0.0f);
    ASSERT_EQ(casts(a), 1u);
    ASSERT_EQ(casts(b), 1u);
    const std::int64_t idA = MonsterManager::totalSkillCoroutines.at(&a).begin()->first;
    EXPECT_EQ(MonsterManager::totalSkillCoroutines.at(&b).begin()->first, idA + 1);
    // Long enough for the first meteors to be listed in the cast.
    seconds(0.6f);
    ASSERT_FALSE(MonsterManager::getBossSkillCoroutineData(&a, idA)->totalSkillObjectList.empty());
    // A copy, because clearing drops the entry that holds the list. Its references show afterwards
    // whether the meteors were given back.
    const auto aMeteors = MonsterManager::getBossSkillCoroutineData(&a, idA)->totalSkillObjectList;
    // The casting look is put on by hand, so the return to Idle and to the default shader has to
    // come from the clearing.
    a.setState(State::CastSkill);
    a.setShader(ResourcesManager::ShaderType::GrayScale);
    ASSERT_FALSE(hasDefaultShader(a));

    MonsterManager::clearSkillCoroutine(&a);
    EXPECT_EQ(casts(a), 0u);
    EXPECT_EQ(a.currentState, State::Idle);
    EXPECT_TRUE(hasDefaultShader(a));
    for (const auto& meteor : aMeteors) EXPECT_EQ(meteor.get(), nullptr);
    // The other boss's shower goes on; a's routine is stopped and registers nothing again.
    seconds(0.5f);
    ASSERT_EQ(casts(b), 1u);
    EXPECT_FALSE(MonsterManager::totalSkillCoroutines.at(&b).begin()->second->totalSkillObjectList.empty());
    EXPECT_EQ(casts(a), 0u);
}

// A roll of 0 stands for SpawnMonster, 1 for Heal and 2 for Roar. From five monsters on, a 0 is
// discarded and drawn again: {0, 0, 2} discards two rolls and ends in Roar.
TEST_F(MonsterManagerBossSkillsTest, SpawnMonsterIsNeverDrawnWithFiveMonstersOrMoreDyingOnesIncluded) {
    struct Case {
        const char* name;
        int monsters;
        std::vector<int> rolls;
        MonsterManager::BossRaidSkillType drawn;
    };
    using R = MonsterManager::BossRaidSkillType;
    for (const Case& c : {Case{"four", 4, {0}, R::SpawnMonster}, Case{"five, drawn again", 5, {0, 0, 2}, R::Roar},
                          Case{"five, heal", 5, {0, 1}, R::Heal}, Case{"six", 6, {1}, R::Heal}}) {
        SCOPED_TRACE(c.name);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        for (int n = 0; n < c.monsters; ++n) {
            MonsterObject& m = monster(static_cast<float>(n), -2.6f, 10.0);
            // The last one is dying: it still counts.
            if (n == c.monsters - 1) m.currentHP = 0.0;
            MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        }
        // at() throws if the draw asks for more rolls than listed, and the count checked
        // afterwards shows that none was left unused.
        std::size_t next = 0;
        EXPECT_EQ(MonsterManager::getRandomBossRaidSkillType([&] { return c.rolls.at(next++); }), c.drawn);
        EXPECT_EQ(next, c.rolls.size());
    }
}

// The push does not depend on the damage: a hit that costs no HP, which is how a miss is
// recognised here, still moves the hero by the full distance.
TEST_F(MonsterManagerBossSkillsTest, AKnockbackPushesTheCharacterAlsoWhenTheHitWasEvadedOrIgnored) {
    MonsterObject& m = boss(Monster::SteelMammoth, 8.0f);
    struct Case {
        const char* name;
        std::function<void()> guard;
    };
    for (const Case& c : {Case{"landed", [] {}}, Case{"ignored by invincibility", [this] { hero->m_isInvincible = true; }},
                          Case{"evaded", [this] { hero->currentStat->setValue(StatManager::StatType::Evade, 100.0); }}}) {
        SCOPED_TRACE(c.name);
        placeHero(0.0f);
        // The hero is shared by the rounds, so the guards of the round before are undone before
        // the new one is set.
        hero->clearAllCrowdControl();
        hero->m_isInvincible = false;
        hero->currentStat->setValue(StatManager::StatType::Evade, 0.0);
        c.guard();
        // An evade of 50 % misses about half the hits: try until one misses.
        bool missed = false;
        // At even odds, forty hits in a row have a chance of 2^-40, so running out of tries is
        // practically ruled out.
        for (int attempt = 0; attempt < 40 && !missed; ++attempt) {
            // In this case evasion alone has to explain the miss, so invincibility is taken off
            // before each try.
            if (std::string(c.name) == "evaded") hero->m_isInvincible = false;
            // Removed before each try, so the knockback found after the loop comes from the last
            // hit, the one that missed.
            hero->clearAllCrowdControl();
            const double hp = hero->currentHP;
            // A value of 2.0 to the left takes the hero from x = 0 to x = -2, read 0.6 s later. No
            // time is stepped between the tries, so they do not add up.
            MonsterManager::skillAttack(&m, hero, Skill::SteelMammoth, StatManager::StatType::PhysicalDamage, 1.0, CC::Knockback, 0.0f, 2.0f,
                                        MovingObject::Direction::Left);
            missed = hero->currentHP == hp;
            if (std::string(c.name) == "landed") break;
        }
        EXPECT_EQ(missed, std::string(c.name) != "landed");
        ASSERT_TRUE(hero->isExistCC(CC::Knockback));
        EXPECT_DOUBLE_EQ(hero->getCCData(CC::Knockback)->value, 2.0);
        seconds(0.6f);
        EXPECT_NEAR(hero->transform().position().x, -2.0f, 0.05f);
    }
}

// Nothing is registered during the delay of 0.5 s: no cast shows at 0.3 s, and one does at 0.7 s.
// Clearing at 0.3 s finds no entry yet and still has to stop the pending start.
TEST_F(MonsterManagerBossSkillsTest, ADelayedCastRegistersOnlyWhenItStartsAndClearingTheBossStopsItsStart) {
    for (const bool clearedMeanwhile : {false, true}) {
        SCOPED_TRACE(clearedMeanwhile ? "cleared during the delay" : "left alone");
        MonsterObject& m = boss(Monster::KingMushroom, 3.0f);
        MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.5f);
        EXPECT_FALSE(MonsterManager::isCastingAnyBossSkill());
        seconds(0.3f);
        EXPECT_FALSE(MonsterManager::isCastingAnyBossSkill());
        if (clearedMeanwhile) MonsterManager::clearSkillCoroutine(&m);
        seconds(0.4f);
        EXPECT_EQ(casts(m), clearedMeanwhile ? 0u : 1u);
        MonsterManager::clearSkillCoroutine(&m);
        ObjectPool::Recycle(&m);
    }
}

// Casts are looked up by the monster's address, and the pool hands the same address out again. The
// old pattern has to notice that its boss was recycled, give up its entry and its meteors, and
// leave the new user of the slot alone.
TEST_F(MonsterManagerBossSkillsTest, ARecycledBossesPatternEndsWithoutTouchingTheMonsterNowInItsPoolSlot) {
    MonsterObject& m = boss(Monster::KingMushroom, 3.0f);
    MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.0f);
    seconds(0.5f);
    // Copied while the entry exists; it is gone two frames after the recycle.
    const auto meteors = MonsterManager::totalSkillCoroutines.at(&m).begin()->second->totalSkillObjectList;
    ASSERT_FALSE(meteors.empty());
    ObjectPool::Recycle(&m);
    // The same copy out again for another monster, casting with another look, before the old
    // pattern's next step.
    MonsterObject* again = nullptr;
    while (again != &m) again = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {-3.0f, -2.6f, 0.0f});
    // Clearing a cast sets Idle and the default shader. The new monster is given neither, so a
    // stray reset by the old pattern would show.
    again->setState(State::CastSkill);
    again->setShader(ResourcesManager::ShaderType::GrayScale);
    frames(2);
    EXPECT_EQ(casts(m), 0u);
    EXPECT_FALSE(MonsterManager::isCastingAnyBossSkill());
    for (const auto& meteor : meteors) EXPECT_EQ(meteor.get(), nullptr);
    EXPECT_EQ(again->currentState, State::CastSkill);
    EXPECT_FALSE(hasDefaultShader(*again));
}

// Crowd control blocks the start of a pattern but not one that is running, unlike the raid skill
// Heal. At 0.7 s the entry is still there after a stun, a silence or a slow.
TEST_F(MonsterManagerBossSkillsTest, ACrowdControlOnTheBossDuringItsPatternCancelsNothing) {
    for (const CC cc : {CC::Stun, CC::Silence, CC::Slow}) {
        MonsterObject& m = boss(Monster::KingMushroom, 3.0f);
        MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.0f);
        seconds(0.2f);
        m.setCrowdControl(cc, 5.0f, 0.0);
        seconds(0.5f);
        EXPECT_EQ(casts(m), 1u);
        MonsterManager::clearSkillCoroutine(&m);
        m.clearAllCrowdControl();
        ObjectPool::Recycle(&m);
    }
}

}  // namespace
