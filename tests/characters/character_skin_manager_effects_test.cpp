/*
 * Wears one skin at a time and sends basic hits or kills through CharacterSkinManager, then checks
 * the extra the skin adds: damage, stuns, mana, loot, a missile or a kill count. normalAttackEvent
 * deals only that extra, not the basic hit itself, so the monsters' hit log holds nothing else.
 * Chances and damage spread come from the engine's seeded random numbers, and the server clock is
 * the test's own, which makes each run repeat. Pools have to be filled before the first hit,
 * because effects, texts and the missile are counted by what is in use there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/stand_in_call_log.h"
#include "engine/time/time.h"
#include "items/drop_item_manager.h"
#include "support/combat_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/warrior_object.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using CC = UnitManager::CrowdControlType;
using test::CombatTestMonster;

// A warrior wearing a skin, the monsters of the combat scene, the pools of the skins' effects and
// of every damage text kind, and a server clock the test sets.
class CharacterSkinEffectsTest : public test::AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        managers->addComponent<DropItemManager>();
        pool<ProjectileObject>("Ingame/@Projectile_BrokenRobot", 2);
        for (const char* effect : {"@Effect_BrokenRobotExplosion", "@Effect_PaparazziFlash", "@Effect_SharkWaterPillar", "@Effect_ZeusLightningBolt"})
            pool<engine::GameObject>(std::string("Ingame/Effects/") + effect, 1);
        for (const char* text : {"@ShadowDamage", "@SuperCriticalDamage"}) pool<DamageTextObject>(std::string("Ingame/") + text, 2);
        engine::Time::setUtcSource([this] { return clock; });
        hero = &character<WarriorObject>(Job::Warrior);
        hero->maxMana = 100.0;
    }
    void wear(Skin skin) {
        CharacterSkinManager::obtainCharacterSkin(*hero->currentCharacterData, skin, Job::Warrior, 1, false);
        CharacterSkinManager::equipCharacterSkin(*hero->currentCharacterData, skin);
    }
    // One basic hit of the given damages; the hit's spread r is drawn first, so the same seed gives it back.
    double hit(MonsterObject& m, double physical, double magical = 0.0, bool isCritical = false, bool isSuperCritical = false) {
        // Seeding twice with the same value rewinds the generator: the first draw only peeks at r,
        // and the event then draws that r itself. A new seed per hit lets chance effects differ
        // from hit to hit.
        engine::Random::setSeed(++seed);
        const double r = engine::Random::range(0.9f, 1.1f);
        engine::Random::setSeed(seed);
        CharacterSkinManager::normalAttackEvent(*hero->currentCharacterData, hero, &m, physical, magical, isCritical, isSuperCritical);
        return (physical + magical) * r;
    }
    void later(double seconds) {
        clock += std::chrono::duration_cast<engine::Time::UtcClock::duration>(std::chrono::duration<double>(seconds));
    }

    WarriorObject* hero = nullptr;
    engine::Time::UtcClock::time_point clock{std::chrono::seconds(1700000000)};
    unsigned seed = 100;
};

TEST_F(CharacterSkinEffectsTest, ExtraDamageOfShadowSpartaAndZeusByTheHitsShare) {
    struct Case {
        const char* name;
        Skin skin;
        double hpShare;  // the target's HP before the hit
        double share;    // of the hit's real damage, 0 for none
        const char* text;
    };
    // Sparta's share matches the HP the target has lost: 1 - 0.25 = 0.75, and 1 - 1 = 0 at full
    // HP, where no hit at all may follow.
    for (const Case& c : {Case{"Shadow", Skin::Shadow, 1.0, 0.07, "@ShadowDamage"},
                          Case{"Sparta at full HP", Skin::Sparta, 1.0, 0.0, nullptr},
                          Case{"Sparta at a quarter HP", Skin::Sparta, 0.25, 0.75, "@MonsterPhysicalDamage"},
                          Case{"Zeus", Skin::Zeus, 1.0, 2.0, "@MonsterPhysicalDamage"}}) {
        SCOPED_TRACE(c.name);
        wear(c.skin);
        MonsterObject& m = monster(1.0f, 0.0f, 10000.0);
        m.currentHP = m.maxHP * c.hpShare;
        CombatTestMonster::hitLog.clear();
        // Texts of earlier cases can still be in use, since Sparta and Zeus share a pool, so the
        // check is for one more than before. Sparta at full HP has no pool to ask.
        const std::size_t texts = c.text != nullptr ? inUse(c.text) : 0;
        const double real = hit(m, 100.0);
        if (c.share == 0.0) {
            EXPECT_TRUE(CombatTestMonster::hitLog.empty());
            continue;
        }
        ASSERT_EQ(CombatTestMonster::hitLog.size(), 1u);
        const auto& taken = CombatTestMonster::hitLog[0];
        EXPECT_NEAR(taken.physical, c.share * real, 1e-6);
        EXPECT_EQ(taken.magical, 0.0);
        EXPECT_TRUE(taken.isSkill);  // the skill form shows no text of its own
        EXPECT_EQ(inUse(c.text), texts + 1);
    }
    EXPECT_EQ(inUse("@Effect_ZeusLightningBolt"), 1u);
}

TEST_F(CharacterSkinEffectsTest, AMagicalHitUsesMagicalDamageAndTexts) {
    wear(Skin::Zeus);
    MonsterObject& m = monster(1.0f, 0.0f, 10000.0);
    // A tie counts as magical. The extra is twice the whole hit, 2 * 80 * r, and all of it goes
    // into the magical part.
    const double real = hit(m, 40.0, 40.0);  // magical at least the physical
    ASSERT_EQ(CombatTestMonster::hitLog.size(), 1u);
    EXPECT_EQ(CombatTestMonster::hitLog[0].physical, 0.0);
    EXPECT_NEAR(CombatTestMonster::hitLog[0].magical, 2.0 * real, 1e-6);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), 1u);
    hit(m, 10.0, 60.0, true);
    EXPECT_EQ(inUse("@MagicalCriticalDamage"), 1u);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage") + inUse("@CriticalDamage"), 0u);
}

TEST_F(CharacterSkinEffectsTest, PaparazziStunsTheMonstersAroundOnceInTenSecondsAndAfterAClockSetBack) {
    wear(Skin::Paparazzi);
    MonsterObject& target = monster(1.0f);
    MonsterObject& beside = monster(2.0f);
    // Five units from the target, outside the stun's reach, while the one beside it is a single
    // unit away.
    MonsterObject& away = monster(6.0f);
    auto stunned = [&] { return std::vector<bool>{target.isExistCC(CC::Stun), beside.isExistCC(CC::Stun), away.isExistCC(CC::Stun)}; };
    auto clearStuns = [&] {
        for (MonsterObject* m : {&target, &beside, &away})
            if (const auto stun = m->getCCData(CC::Stun)) m->stopCrowdControl(stun, true);
    };
    hit(target, 100.0);
    EXPECT_EQ(stunned(), (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(target.getCCData(CC::Stun)->remainTime, 3.0f);
    clearStuns();
    later(9.5);
    hit(target, 100.0);
    EXPECT_EQ(stunned(), (std::vector<bool>{false, false, false}));
    // Now exactly ten seconds after the first stun, so the limit is inclusive, and the fruitless
    // hit at 9.5 did not restart the wait.
    later(0.5);
    hit(target, 100.0);
    EXPECT_EQ(stunned(), (std::vector<bool>{true, true, false}));
    clearStuns();
    // A clock set back counts as time passed.
    later(-3600.0);
    // The time since the last stun is -3600 s, below ten, and the stun must still go off rather
    // than stay blocked for an hour.
    hit(target, 100.0);
    EXPECT_TRUE(target.isExistCC(CC::Stun));
}

TEST_F(CharacterSkinEffectsTest, ASharkPillarHitsEveryMonsterAroundWithANumberOverEach) {
    wear(Skin::Shark);
    std::vector<MonsterObject*> around;
    // They stand 0, 0.5 and 1.5 from the target, within the 1.7; the fourth monster is 2.0 away.
    for (const float x : {1.0f, 1.5f, 2.5f}) around.push_back(&monster(x, 0.0f, 100000.0));
    monster(3.0f, 0.0f, 100000.0);  // beyond 1.7 of the target
    const double real = hit(*around[0], 100.0);
    EXPECT_EQ(CombatTestMonster::hitMonsters(), (std::vector<const MonsterObject*>{around[0], around[1], around[2]}));
    for (const auto& taken : CombatTestMonster::hitLog) EXPECT_NEAR(taken.physical, 5.0 * real, 1e-6);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 3u);
    // Cooling down for 5 s.
    hit(*around[0], 100.0);
    EXPECT_EQ(CombatTestMonster::hitLog.size(), 3u);
}

TEST_F(CharacterSkinEffectsTest, DoctorRestoresAShareOfTheMissingMana) {
    wear(Skin::Doctor);
    hero->currentMana = 50.0;
    hit(monster(1.0f), 100.0);
    // Of 50 missing mana 2 % comes back, which is 1.
    EXPECT_DOUBLE_EQ(hero->currentMana, 51.0);
}

TEST_F(CharacterSkinEffectsTest, PirateStealsBootyButNeverFromABoss) {
    wear(Skin::Pirate);
    MonsterObject& boss = monster(1.0f);
    boss.currentMonsterType = MonsterManager::MonsterType::KingMushroom;
    boss.isBoss = true;
    MonsterObject& mini = monster(2.0f);
    mini.currentMonsterType = MonsterManager::MonsterType::Mushroom;
    mini.isMiniBoss = true;
    test::StandInCallLogFixture log;
    auto steals = [&] {
        std::size_t n = 0;
        for (const std::string& call : log.calls()) n += call.rfind("DropItemManager::spawnDropItem", 0) == 0;
        return n;
    };
    for (int i = 0; i < 40; ++i) hit(boss, 100.0);
    EXPECT_EQ(steals(), 0u);
    // The log runs on, but the boss added nothing, so the count is the mini boss's alone. Both
    // bounds are strict because stealing is a chance: some hits must steal and some must not.
    for (int i = 0; i < 40; ++i) hit(mini, 100.0);
    EXPECT_GT(steals(), 0u);
    EXPECT_LT(steals(), 40u);
}

TEST_F(CharacterSkinEffectsTest, TheBrokenRobotMissileHitsOnlyTheSpawnItWasShotAt) {
    wear(Skin::BrokenRobot);
    for (const bool respawned : {false, true}) {
        SCOPED_TRACE(respawned ? "the target went back to its pool and came out again" : "the target waits");
        CombatTestMonster::hitLog.clear();
        MonsterObject* target = &monster(2.0f, 0.0f, 10000.0);
        // The missile goes with a 10 % chance.
        for (int i = 0; i < 200 && inUse("@Projectile_BrokenRobot") == 0; ++i) hit(*target, 100.0);
        // The loop stops at the first missile, so exactly one is in flight. With 10 % a hit, 200
        // misses in a row have a chance below one in a billion.
        ASSERT_EQ(inUse("@Projectile_BrokenRobot"), 1u);
        if (respawned) {
            // The new monster stands in the same place with full HP, so a missile that only
            // followed the position or the object would hit it.
            ObjectPool::Recycle(target);
            target = &monster(2.0f, 0.0f, 10000.0);
        }
        seconds(3.0f);
        EXPECT_EQ(inUse("@Projectile_BrokenRobot"), 0u);
        EXPECT_EQ(CombatTestMonster::hitLog.size(), respawned ? 0u : 1u);
        EXPECT_EQ(target->currentHP < target->maxHP, !respawned);
        ObjectPool::Recycle(target);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(CharacterSkinEffectsTest, TheDinoCountsKillsRefreshingStatsUpToTheCapAndStopsAtTheIntMaximum) {
    wear(Skin::Dino);
    auto dino = CharacterSkinManager::getCharacterSkinData(*hero->currentCharacterData, Skin::Dino, Job::Warrior);
    baseStat(Job::Warrior).setValue(Stat::BaseHp, 100.0);
    struct Case {
        const char* name;
        double before;
        double after;
        bool refreshed;
    };
    // The kill that reaches 20,000 still refreshes; the next one is counted, to 20,001, but no
    // longer refreshes the stats. value is a double and could go past the int maximum, so the stop
    // there has to be checked.
    for (const Case& c : {Case{"the 20,000th kill", 19999.0, 20000.0, true}, Case{"the 20,001st kill", 20000.0, 20001.0, false},
                          Case{"at the int maximum", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), false}}) {
        SCOPED_TRACE(c.name);
        dino->value = c.before;
        // An empty stat block reads 0 for BaseHp until a refresh works it out from the base value
        // of 100, so a value above 0 proves a refresh.
        hero->currentStat = std::make_shared<UnitManager::StatData>();
        CharacterSkinManager::killEvent(*hero->currentCharacterData, hero, &monster(1.0f));
        EXPECT_EQ(dino->value, c.after);
        EXPECT_EQ(hero->currentStat->getValue(Stat::BaseHp) > 0.0, c.refreshed);
    }
    // Another worn skin counts nothing.
    wear(Skin::Zeus);
    // The Dino entry stays in the record while Zeus is worn, so a wrong count would show here.
    dino->value = 5.0;
    CharacterSkinManager::killEvent(*hero->currentCharacterData, hero, &monster(1.0f));
    EXPECT_EQ(dino->value, 5.0);
}

}  // namespace
