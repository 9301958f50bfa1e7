/*
 * Checks what the nine active warrior skills do once cast: whom they hit and how hard, when they
 * pay their cool-down, how long they run and how they are stopped. The fixture spawns a warrior,
 * gives its record the skills, and casts through the real SkillManager while the engine is stepped
 * frame by frame. Most timings are therefore frame counts at 60 frames a second, checked a few
 * frames before and after the expected moment. Hits are read from a log that static state keeps
 * for the whole process, as are the running casts and the field's monster list. Tests that run
 * several cases in one body must therefore clear logs, cool-downs and monsters between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/ui/text.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_manager.h"
#include "support/combat_fixture.h"
#include "support/listed_character.h"
#include "support/skill_fixture.h"
#include "support/skill_routine_probe.h"
#include "units/unit_follow_object.h"
#include "units/warrior_object.h"

namespace {

using test::CombatTestMonster;
using CC = UnitManager::CrowdControlType;

constexpr const char* kFollowPools[] = {"@Skill_Counterattack", "@Skill_Slice", "@Skill_Hack", "@Skill_ChargedSmash"};
constexpr const char* kEffectPools[] = {"@Effect_Counterattack", "@Effect_Earthquake", "@Effect_RoarOfAnger",
                                        "@Effect_LightFalls",    "@Effect_ChainExplosion", "@Effect_MercyStroke"};

// An own job-3 warrior facing right at the origin with the nine active skills learned at level 1
// (no mana cost), PhysicalDamage 100 and no criticals, the real skill manager, the buff bar's pool,
// the skills' effect pools and the notices recorded. A hit's raw damage is value 1 x the multiplier
// x a spread of 0.9 to 1.1.
class SkillManagerWarriorTest : public test::AttackTest {
protected:
    static constexpr const char* kWarriorPool = "@SkillTestWarrior";

    // The order matters: the base fixture comes first, the pools have to exist before anything is
    // spawned from them, and the skill rows must be in place before ready() builds the warrior's
    // skill list from them.
    void SetUp() override {
        AttackTest::SetUp();
        managers->addComponent<SkillManager>();
        managers->addComponent<BuffManager>();
        for (const char* name : kFollowPools) pool<UnitFollowObject>(std::string("Ingame/Skills/") + name, 1);
        for (const char* name : kEffectPools) pool<engine::GameObject>(std::string("Ingame/Effects/") + name, 2);
        pool<BuffSlot>("UI/@BuffSlot", 2);
        pool<DamageTextObject>("Ingame/@EditableDamageText", 1);
        // Two units, because one test needs a second caster beside the fixture's warrior. With the
        // first in use, recycling the second leaves it as the one free unit, so the next spawn
        // returns the same object.
        pool<WarriorObject>(std::string("Test/") + kWarriorPool, 2);
        dialog = &scene().createObject("Dialog").addComponent<test::AnsweringDialog>();
        dialog->isOpen = false;
        // Listing the dialog among the window instances is what lets a refusal's notice reach it;
        // the refusal test then reads dialog->notices.
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        struct Row {
            Skill skill;
            int tier;
            double value1;
            double value2;
        };
        // Columns are skill, tier, value1 and value2. Value1 is the damage value that expectHit()
        // is given, or the buff value for ChargedSmash. RoarOfAnger alone has a value2, its stun
        // time in seconds.
        for (const Row& r : {Row{Skill::PrudentCounterattack, 1, 150.0, 0.0}, Row{Skill::Earthquake, 1, 160.0, 0.0},
                             Row{Skill::Slice, 1, 170.0, 0.0}, Row{Skill::ChainExplosion, 2, 230.0, 0.0},
                             Row{Skill::MercyStroke, 2, 240.0, 0.0}, Row{Skill::RoarOfAnger, 2, 250.0, 2.0},
                             Row{Skill::LightFalls, 3, 310.0, 0.0}, Row{Skill::Hack, 3, 320.0, 0.0},
                             Row{Skill::ChargedSmash, 3, 150.0, 0.0}})
            activeSkillRow(Job::Warrior, r.skill, r.tier, r.value1, r.value2);
        warrior = &pooledWarrior();
        ready(*warrior, std::make_shared<DataManager::CharacterData>(Job::Warrior, "Hero"));
    }

    // A warrior from its pool (follow effects stay only on a spawned unit) as the fixture's
    // characters are: plain stats, 1000 HP (also after a buff rebuilds its stats), facing right at
    // the origin.
    WarriorObject& pooledWarrior() {
        auto* unit = ObjectPool::Spawn<WarriorObject>(kWarriorPool);
        unit->currentCharacterType = Job::Warrior;
        // The values go into the job's base stats first and the unit then gets a StatData object
        // of its own built from them, so a rebuild from the base arrives at the same numbers.
        UnitManager::StatData& base = baseStat(Job::Warrior);
        for (auto [stat, value] : {std::pair{Stat::PhysicalDamage, 100.0}, std::pair{Stat::BaseAttackSpeed, 0.5},
                                   std::pair{Stat::CriticalDamage, 150.0}, std::pair{Stat::AttackRange, 3.0},
                                   std::pair{Stat::BaseHp, 1000.0}})
            base.setValue(stat, value);
        unit->currentStat = std::make_shared<UnitManager::StatData>(base);
        unit->currentHP = unit->maxHP = 1000.0;
        unit->setDirection(MovingObject::Direction::Right);
        unit->refreshRectSize();
        return *unit;
    }
    // The warrior's record at job 3 with the skills learned, listed on the field with 1000 mana.
    void ready(WarriorObject& unit, std::shared_ptr<DataManager::CharacterData> record) {
        unit.currentCharacterData = record;
        record->characterType = Job::Warrior;
        record->jobIndex = 3;
        record->isMine = true;
        unit.isMine = true;
        // The list is built just once per record, so a record handed in with skills keeps them
        // along with their levels and cool-downs.
        if (!record->skillDataList) {
            record->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
            for (const auto& [type, row] : *skillRows) {
                auto skill = std::make_shared<DataManager::SkillData>();
                skill->currentSkillType = type;
                skill->isUnlocked = true;
                skill->level = 1;
                (*record->skillDataList)[type] = skill;
            }
        }
        // Runs after the list is filled, since it works on the skills the record holds by then.
        SkillManager::refreshSkillStat(*record);
        unit.currentMana = 1000.0;
        test::listOnField(scene(), unit);
    }
    // Reads the fixture warrior's record. A second caster has its own record with separate
    // cool-downs, so changes made through this don't touch it.
    std::shared_ptr<DataManager::SkillData> skill(Skill type) const { return SkillManager::getSkillData(*warrior->currentCharacterData, type); }
    // Casts by hand and returns what the callback was told so far.
    std::shared_ptr<std::vector<bool>> cast(Skill type, WarriorObject* caster = nullptr) {
        // The skill data is looked up in the caster's own record, so that record pays the
        // cool-down. The returned vector is shared with the callback and can still grow after this
        // returns, so callers step some frames before reading it.
        if (caster == nullptr) caster = warrior;
        return test::castByHand(caster, SkillManager::getSkillData(*caster->currentCharacterData, type));
    }
    static std::size_t casts() { return test::runningCastCount(); }
    // Looks the cast up by skill type, not by caster, so a test with two warriors has to make sure
    // just one of them casts that skill.
    static bool isRunning(Skill type) { return test::runningCast(type) != nullptr; }
    // The physical damage of each hit on the monster.
    static std::vector<double> hitsOn(const MonsterObject& m) {
        std::vector<double> damage;
        // The test:: qualifier is needed because this member hides the helper of the same name.
        for (const CombatTestMonster::Hit& h : test::hitsOn(m)) damage.push_back(h.physical);
        return damage;
    }
    // The monster back in its pool and out again for someone else, at the same place.
    static void respawn(MonsterObject& m) {
        // The position is read before recycling, while the monster still stands where the cast
        // found it.
        const engine::Vector3 at = m.transform().position();
        ObjectPool::Recycle(&m);
        std::vector<MonsterObject*> others;
        // The pool may hand out other monsters first. They are held back until the wanted one
        // comes up, so that it reappears at the same address, and only then returned. A null spawn
        // also ends the loop.
        while (MonsterObject* spawned = ObjectPool::Spawn<MonsterObject>(kMonsterPool, at)) {
            if (spawned == &m) break;
            others.push_back(spawned);
        }
        for (MonsterObject* other : others) ObjectPool::Recycle(other);
        // The new life starts at full HP, whatever the old one had lost.
        m.currentHP = m.maxHP;
    }
    // A monster that outlives any cast.
    MonsterObject& sturdy(float x, float y = 0.0f) { return monster(x, y, 1e9); }
    // Frames until the skill's cast has left the registry (at most limit).
    std::uint64_t framesUntilEnded(Skill type, std::uint64_t limit) {
        // Returns 0 if the skill isn't running at all, and limit if it is still running when the
        // limit is reached, so a result equal to limit means the cast may not have ended.
        std::uint64_t n = 0;
        while (isRunning(type) && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    // Owned by its pool; the fixture merely points at it.
    WarriorObject* warrior = nullptr;
    test::AnsweringDialog* dialog = nullptr;

private:
    // Registers the template as a side effect of initialising a static member, before any test
    // body runs. The path must match the one SetUp() gives to pool<WarriorObject>, or the pool has
    // no template to build from.
    static inline const bool registered_ =
        engine::Templates::add(std::string("Test/") + kWarriorPool, [](engine::GameObject& root) { root.addComponent<WarriorObject>(); });
};

// value x multiplier x the spread.
void expectHit(double damage, double value, double multiplier) {
    // For example, value 150 with multiplier 1 accepts 135 to 165. The 1e-6 absorbs rounding at
    // the ends of the range.
    EXPECT_GE(damage, value * multiplier * 0.9 - 1e-6);
    EXPECT_LE(damage, value * multiplier * 1.1 + 1e-6);
}

TEST_F(SkillManagerWarriorTest, EveryRoutineEndsWithItsCastOutOfTheRegistryAndItsObjectsBackInTheirPools) {
    struct Case {
        Skill skill;
        std::uint64_t frames;
    };
    // The frame counts outlast each skill's whole run: 260 frames exceed the 4 s guard (240), 3620
    // exceed the minute of LightFalls, and 640 exceed the 10 s ChargedSmash buff (600).
    for (const Case& c : {Case{Skill::PrudentCounterattack, 260}, Case{Skill::Earthquake, 2}, Case{Skill::Slice, 80},
                          Case{Skill::ChainExplosion, 80}, Case{Skill::MercyStroke, 40}, Case{Skill::RoarOfAnger, 2},
                          Case{Skill::LightFalls, 3620}, Case{Skill::Hack, 60}, Case{Skill::ChargedSmash, 640}}) {
        SCOPED_TRACE(std::string(record::enumName(c.skill)));
        // A monster in front is needed because MercyStroke is refused without one, and a refused
        // cast would leave the cool-down at zero.
        MonsterObject& ahead = sturdy(2.0f);
        skill(c.skill)->remainCooltime = 0.0f;
        cast(c.skill);
        frames(1);
        EXPECT_GT(skill(c.skill)->remainCooltime, 0.0f);  // paid
        frames(c.frames);
        EXPECT_EQ(casts(), 0u);
        for (const char* name : kFollowPools) EXPECT_EQ(inUse(name), 0u) << name;
        EXPECT_EQ(inUse("@BuffSlot"), 0u);
        EXPECT_FALSE(warrior->m_isInvincibleBySkill);
        ObjectPool::Recycle(&ahead);
        // The field list is static, so it is emptied by hand to let the next case start with just
        // its own monsters.
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWarriorTest, PrudentCounterattackGuardsFourSecondsAndCountersTheFirstHitKeepingTheGuardASecondMore) {
    struct Case {
        std::string name;
        std::uint64_t hitAfterFrames;  // 0: no hit
        std::uint64_t guardFrames;     // the frames it stays invincible after the cast
    };
    // The hit lands at frame 234 (3.9 s), shortly before the guard would end by itself at 240. One
    // more frame notices it and 60 frames of extra guard follow, giving 295, too far past 240 to
    // be confused with an unextended guard.
    for (const Case& c : {Case{"no hit", 0, 240}, Case{"a hit at 3.9 s", 234, 235 + 60}}) {
        SCOPED_TRACE(c.name);
        CombatTestMonster::hitLog.clear();
        // One monster stands behind the caster but within the counter's reach of 6.5, the other in
        // front but outside it, so distance decides and facing doesn't.
        MonsterObject& near = sturdy(-5.0f);
        MonsterObject& far = sturdy(7.0f);
        cast(Skill::PrudentCounterattack);
        EXPECT_TRUE(warrior->m_isInvincibleBySkill);  // from the first step on
        std::uint64_t elapsed = 0;
        if (c.hitAfterFrames > 0) {
            frames(c.hitAfterFrames);
            elapsed = c.hitAfterFrames;
            const double hp = warrior->currentHP;
            // The near monster is passed as the attacker. The guard has to swallow the 50 damage
            // completely, so the HP must not move.
            warrior->decreaseHP(50.0, 0.0, &near, false, false, 1.0f, false, false);
            EXPECT_EQ(warrior->currentHP, hp);
        }
        // Stops 3 frames before the expected end, and the 6 frames below go 3 past it. Without a
        // hit that means checks at frames 237 and 243; with one, at 292 and 298.
        frames(c.guardFrames - 3 - elapsed);
        EXPECT_TRUE(warrior->m_isInvincibleBySkill);
        EXPECT_TRUE(isRunning(Skill::PrudentCounterattack));
        frames(6);
        EXPECT_FALSE(warrior->m_isInvincibleBySkill);
        EXPECT_FALSE(isRunning(Skill::PrudentCounterattack));
        // The counter hits everything within 6.5 once, slowing it.
        EXPECT_EQ(hitsOn(near).size(), c.hitAfterFrames > 0 ? 1u : 0u);
        EXPECT_EQ(near.isExistCC(CC::Slow), c.hitAfterFrames > 0);
        EXPECT_TRUE(hitsOn(far).empty());
        if (c.hitAfterFrames > 0) expectHit(hitsOn(near)[0], 150.0, 1.0);
        skill(Skill::PrudentCounterattack)->remainCooltime = 0.0f;
        ObjectPool::Recycle(&near);
        ObjectPool::Recycle(&far);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

// Two guards of 240 frames start about 120 frames apart, so either can end while the other still
// runs. The flag may drop only when the last one is gone; a cast that simply reset it at its own
// end would fail here.
TEST_F(SkillManagerWarriorTest, OverlappingPrudentCounterattacksKeepTheCasterInvincibleUntilTheLastGuardEnds) {
    struct Case {
        std::string name;
        bool secondEndsFirst;  // the second guard is cleared from outside before the first runs out
    };
    for (const Case& c : {Case{"the first runs out first", false}, Case{"the second is cleared first", true}}) {
        SCOPED_TRACE(c.name);
        cast(Skill::PrudentCounterattack);
        frames(120);
        skill(Skill::PrudentCounterattack)->remainCooltime = 0.0f;  // as in a fever without cool-downs
        cast(Skill::PrudentCounterattack);
        frames(2);
        ASSERT_EQ(test::runningCastCount(), 2u);
        if (c.secondEndsFirst) {
            // The counter already holds the number for the next cast, so one less names the second
            // guard. The first one must then run on to its own end, at about frame 240 of the 243
            // stepped.
            SkillManager::clearSkillCoroutine(warrior->currentCharacterData, SkillManager::skillCoroutineIdentity - 1);
            frames(1);
            EXPECT_TRUE(warrior->m_isInvincibleBySkill);
            frames(120);
        } else {
            // 122 + 122 = 244 frames are past the first guard's end at 240. The second, begun at
            // 120, ends near 360, and the next 120 frames reach 364.
            frames(122);  // the first guard's 4 s are over
            EXPECT_EQ(test::runningCastCount(), 1u);
            EXPECT_TRUE(warrior->m_isInvincibleBySkill);
            frames(120);
        }
        EXPECT_EQ(test::runningCastCount(), 0u);
        EXPECT_FALSE(warrior->m_isInvincibleBySkill);
        skill(Skill::PrudentCounterattack)->remainCooltime = 0.0f;
    }
}

TEST_F(SkillManagerWarriorTest, APrudentCounterattackStoppedFromOutsideLeavesNoInvincibilityOnItsCasterOnly) {
    struct Case {
        std::string name;
        bool recycled;
        bool ends;
    };
    for (const Case& c : {Case{"the character's casts cleared", false, true}, Case{"its unit back in its pool and out again", true, true},
                          Case{"a game start", false, false}}) {
        SCOPED_TRACE(c.name);
        // A separate unit with its own record does the casting. The fixture's warrior casts
        // nothing here, so isRunning() can only refer to this caster.
        WarriorObject* caster = &pooledWarrior();
        ready(*caster, std::make_shared<DataManager::CharacterData>(Job::Warrior, "Guard"));
        cast(Skill::PrudentCounterattack, caster);
        frames(30);
        ASSERT_TRUE(caster->m_isInvincibleBySkill);
        if (c.recycled) {
            ObjectPool::Recycle(caster);
            ASSERT_EQ(ObjectPool::Spawn<WarriorObject>(kWarriorPool), caster);
            // Set before any frame runs, so that if the old cast's clean-up touched the reused
            // unit, this flag would be lost and the check below would fail.
            caster->setInvincible(true);  // its new life's own guard
        } else if (c.ends) {
            SkillManager::clearSkillCoroutine(caster);
        } else {
            SkillManager::instance()->startGame();
        }
        frames(2);
        EXPECT_EQ(isRunning(Skill::PrudentCounterattack), !c.ends);
        // Clearing the casts drops the flag. After a respawn it stays because the new life set it,
        // and after a game start because the cast is still running.
        EXPECT_EQ(caster->m_isInvincibleBySkill, !c.ends || c.recycled);
        SkillManager::clearSkillCoroutine(caster);
        ObjectPool::Recycle(caster);
    }
}

TEST_F(SkillManagerWarriorTest, ClearingACharacterTakesItsSlotsOffTheBuffBarAndForgetsItsCastsNumbers) {
    MonsterObject& near = sturdy(1.0f);
    cast(Skill::LightFalls);
    // No one strikes the warrior, so this guard never counters and adds no damage numbers. The
    // single entry expected below can only come from LightFalls.
    cast(Skill::PrudentCounterattack);
    frames(2);
    BuffManager* buffs = BuffManager::instance();
    ASSERT_EQ(buffs->totalBuffSlotList.size(), 2u);
    ASSERT_EQ(SkillManager::m_lastDamageTextObjectData.size(), 1u);  // LightFalls's first tick
    SkillManager::clearSkillCoroutine(warrior);
    // No frame is stepped after the clear, so the slots and the numbers must be gone by the time
    // the call returns.
    EXPECT_EQ(inUse("@BuffSlot"), 0u);
    EXPECT_TRUE(buffs->totalBuffSlotList.empty());
    EXPECT_TRUE(SkillManager::m_lastDamageTextObjectData.empty());
    ObjectPool::Recycle(&near);
    MonsterManager::totalCurrentFieldMonsterList.clear();
}

TEST_F(SkillManagerWarriorTest, MercyStrokeStrikesTheGreatestMaxHPInFrontHarderTheMoreItLostOrIsRefusedWithoutPayment) {
    struct Case {
        std::string name;
        double nearMax, nearHP, farMax, farHP;
        bool nearIsTarget;
        double targetFactor;
    };
    // In the first case the target has lost nothing, giving factor 1.0. In the second it stands at
    // 1e9 of 4e9, has lost 75 %, and gives 2.5.
    for (const Case& c : {Case{"equal maxHP: the nearer, at full HP", 1e9, 1e9, 1e9, 1e9, true, 1.0},
                          Case{"the greater maxHP, at 25 % HP", 1e8, 1e8, 4e9, 1e9, false, 2.5}}) {
        SCOPED_TRACE(c.name);
        CombatTestMonster::hitLog.clear();
        MonsterObject& near = monster(2.0f, 0.0f, c.nearMax);
        near.currentHP = c.nearHP;
        MonsterObject& far = monster(4.0f, 0.0f, c.farMax);
        far.currentHP = c.farHP;
        // It is 2.5 away from the near monster and 4.5 from the far one, so it is caught by the
        // splash only when the near one is the target.
        MonsterObject& behind = sturdy(-0.5f);  // within 3 of the near one, but not a candidate
        skill(Skill::MercyStroke)->remainCooltime = 0.0f;
        cast(Skill::MercyStroke);
        // 25 frames are about 0.42 s and 30 are 0.5 s, so the two steps lie on either side of the
        // blow.
        frames(25);
        EXPECT_TRUE(CombatTestMonster::hitLog.empty());  // after 0.45 s
        frames(5);
        MonsterObject& target = c.nearIsTarget ? near : far;
        MonsterObject& other = c.nearIsTarget ? far : near;
        ASSERT_EQ(hitsOn(target).size(), 1u);
        ASSERT_EQ(hitsOn(other).size(), 1u);
        expectHit(hitsOn(target)[0], 240.0, c.targetFactor);
        // The splash uses the target's factor, not the victim's own lost HP: in the second case
        // the near monster is at full HP and still takes 240 x 0.8 x 2.5 = 480. The accepted
        // ranges for target and splash don't overlap (216 to 264 against 172.8 to 211.2 in the
        // first case), so a swapped target is noticed.
        expectHit(hitsOn(other)[0], 240.0, 0.8 * c.targetFactor);
        EXPECT_EQ(hitsOn(behind).size(), c.nearIsTarget ? 1u : 0u);
        EXPECT_EQ(CombatTestMonster::hitLog.back().monster, &target);  // the target last
        EXPECT_FALSE(isRunning(Skill::MercyStroke));
        for (MonsterObject* m : {&near, &far, &behind}) ObjectPool::Recycle(m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWarriorTest, MercyStrokeWithoutATargetInFrontIsRefusedUnpaidAndOnlyAnOwnManualPlayerHearsOfIt) {
    sturdy(-2.0f);  // behind
    // No cool-down reset is needed between the passes, because a refused cast must leave it at
    // zero.
    for (const bool isMine : {true, false}) {
        SCOPED_TRACE(isMine ? "own" : "simulated player");
        warrior->isMine = isMine;
        dialog->notices.clear();
        const auto answers = cast(Skill::MercyStroke);
        frames(2);
        EXPECT_EQ(*answers, std::vector<bool>{false});
        EXPECT_EQ(dialog->notices, isMine ? std::vector<std::string>{"NO_ATTACK_TARGET"} : std::vector<std::string>{});
        EXPECT_EQ(skill(Skill::MercyStroke)->remainCooltime, 0.0f);
        EXPECT_EQ(casts(), 0u);
        EXPECT_NE(warrior->currentState, StateManager::State::CastSkill);
    }
}

TEST_F(SkillManagerWarriorTest, AMercyStrokeTargetBackInItsPoolBeforeTheBlowIsLeftAloneInItsNewLife) {
    MonsterObject& target = sturdy(2.0f);
    cast(Skill::MercyStroke);
    frames(5);
    // The respawned monster has the same address and place as the chosen target, so the skill
    // can't tell the lives apart by pointer or position. Frame 5 is well before the blow, and the
    // 30 frames that follow carry the cast past it.
    respawn(target);
    frames(30);
    EXPECT_TRUE(hitsOn(target).empty());
    EXPECT_FALSE(isRunning(Skill::MercyStroke));
}

TEST_F(SkillManagerWarriorTest, ChainExplosionMakesNinePairsOfBlasts1Point3ApartTheOutermostAt11Point7) {
    // Worked through for x = -11.7: the blasts of that side at distances 0, 1.3, 2.6 and 3.9 reach
    // it and the one at 5.2 doesn't, giving 4. At 16.7 only the outermost is near enough, 5.0
    // away; at 16.9 it is 5.2 away and misses.
    struct Case {
        float x;
        std::size_t hits;
    };
    // Blasts at +-1.3 k for k = 1..9, each reaching 5.1; (0 is reached by the three nearest of each side).
    const std::vector<Case> cases = {{0.0f, 6}, {-11.7f, 4}, {-16.7f, 1}, {-16.9f, 0}, {16.7f, 1}, {16.9f, 0}};
    std::vector<MonsterObject*> placed;
    for (const Case& c : cases) placed.push_back(&sturdy(c.x, 0.0f));
    cast(Skill::ChainExplosion);
    frames(120);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(hitsOn(*placed[i]).size(), cases[i].hits) << "at " << cases[i].x;
    EXPECT_FALSE(isRunning(Skill::ChainExplosion));
}

TEST_F(SkillManagerWarriorTest, LightFallsTicks120TimesFromTheDecidingStepAndAPauseMovesItsEndAndFreezesItsSlot) {
    struct Case {
        std::uint64_t pausedFrames;
    };
    std::vector<std::uint64_t> ends;
    for (const Case& c : {Case{0}, Case{60}}) {
        SCOPED_TRACE(c.pausedFrames);
        CombatTestMonster::hitLog.clear();
        MonsterObject& burnt = sturdy(3.0f);
        // Just 0.4 further out than the burnt monster, which places the edge of the skill's reach
        // between 3.0 and 3.4.
        MonsterObject& away = sturdy(3.4f);
        skill(Skill::LightFalls)->remainCooltime = 0.0f;
        cast(Skill::LightFalls);
        frames(1);
        ASSERT_EQ(hitsOn(burnt).size(), 1u);  // the first tick in the deciding step
        expectHit(hitsOn(burnt)[0], 310.0, 0.5);
        EXPECT_TRUE(burnt.isExistCC(CC::Slow));
        ASSERT_EQ(inUse("@BuffSlot"), 1u);
        // Ten seconds in, the pause falls in the middle of the run, with ticks before and after
        // it.
        frames(600);
        if (c.pausedFrames > 0) {
            const std::size_t hits = hitsOn(burnt).size();
            // Exactly one slot was asserted to be in use, so the first one found belongs to
            // LightFalls.
            const BuffSlot* slot = scene().findAll<BuffSlot>(false).front();
            const std::string shown = slot->remainText->text();
            GameManager::isPause = true;
            frames(c.pausedFrames);
            EXPECT_EQ(hitsOn(burnt).size(), hits);
            EXPECT_EQ(slot->remainText->text(), shown);
            GameManager::isPause = false;
        }
        // Total frames since the cast: the deciding one, the 600 stepped, the paused ones and the
        // rest. The pause has to be added because those frames were stepped outside
        // framesUntilEnded().
        ends.push_back(1 + 600 + c.pausedFrames + framesUntilEnded(Skill::LightFalls, 4000));
        EXPECT_EQ(hitsOn(burnt).size(), 120u);
        EXPECT_TRUE(hitsOn(away).empty());
        EXPECT_EQ(inUse("@BuffSlot"), 0u);
        ObjectPool::Recycle(&burnt);
        ObjectPool::Recycle(&away);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
    // The last tick about 59.5 s after the first; paused frames count on top.
    EXPECT_NEAR(static_cast<double>(ends[0]), 1 + 119 * 30 + 1, 2.0);
    // Compared exactly, since a pause of 60 frames must move the end by 60, with no tick lost or
    // made up.
    EXPECT_EQ(ends[1], ends[0] + 60);
}

TEST_F(SkillManagerWarriorTest, HackCutsAtMostOncePerFrameSoASlowFrameRateStretchesIt) {
    struct Case {
        float frameTime;
        std::uint64_t framesFor12;
    };
    // At 60 frames a second the 12 cuts take about 29 frames, or 0.48 s, so they are less than
    // 0.05 s apart. Frames of 0.05 s or 0.1 s could hold more than one cut, yet each gets just one
    // and 12 frames are needed, up to 1.2 s in all.
    for (const Case& c : {Case{0.05f, 12}, Case{0.1f, 12}, Case{1.0f / 60.0f, 29}}) {
        SCOPED_TRACE(c.frameTime);
        CombatTestMonster::hitLog.clear();
        backend().setFrameTime(c.frameTime);
        MonsterObject& target = sturdy(2.0f);
        skill(Skill::Hack)->remainCooltime = 0.0f;
        cast(Skill::Hack);
        std::uint64_t n = 0;
        // The bound of 100 frames keeps a cast that never reaches 12 cuts from hanging the test;
        // the check after the loop then fails.
        while (hitsOn(target).size() < 12 && n < 100) {
            frames(1);
            ++n;
            EXPECT_LE(hitsOn(target).size(), n);
        }
        EXPECT_NEAR(static_cast<double>(n), static_cast<double>(c.framesFor12), 1.0);
        // Further frames show that no thirteenth cut follows.
        frames(20);
        EXPECT_EQ(hitsOn(target).size(), 12u);
        SkillManager::clearSkillCoroutine(warrior);
        ObjectPool::Recycle(&target);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWarriorTest, SliceAndHackKeepTheirTargetsDeadOrAliveSkipOnesBackInTheirPoolAndClear0Point3SAfterEvenWhenPaused) {
    struct Case {
        Skill skill;
        std::size_t cuts;
        double value;
    };
    for (const Case& c : {Case{Skill::Slice, 8, 170.0}, Case{Skill::Hack, 12, 320.0}}) {
        SCOPED_TRACE(std::string(record::enumName(c.skill)));
        CombatTestMonster::hitLog.clear();
        MonsterObject& dying = sturdy(1.0f);
        MonsterObject& recycled = sturdy(2.0f);
        cast(c.skill);
        // The targets are picked in this first frame. What happens to the monsters below comes
        // after the choice, so it tests what the skill does with targets it already holds.
        frames(1);
        dying.currentHP = 0.0;  // fading out, still spawned
        MonsterObject& late = sturdy(3.0f);  // not in front when the skill started
        respawn(recycled);
        std::uint64_t n = 0;
        while (hitsOn(dying).size() < c.cuts && n < 100) {
            frames(1);
            ++n;
        }
        ASSERT_EQ(hitsOn(dying).size(), c.cuts);
        expectHit(hitsOn(dying)[0], c.value, 1.0);
        EXPECT_TRUE(hitsOn(recycled).empty());
        EXPECT_TRUE(hitsOn(late).empty());
        // Engine time: a pause does not hold the clear back.
        GameManager::isPause = true;
        // 15 frames are 0.25 s and 20 are 0.33 s, on either side of the 0.3 s wait after the last
        // cut.
        frames(15);
        EXPECT_TRUE(isRunning(c.skill));
        frames(5);
        EXPECT_FALSE(isRunning(c.skill));
        GameManager::isPause = false;
        EXPECT_EQ(hitsOn(dying).size(), c.cuts);
        for (MonsterObject* m : {&dying, &recycled, &late}) ObjectPool::Recycle(m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWarriorTest, ChargedSmashEndsWhenABasicAttackUsesItsBuffOrTheBuffRunsOutAndAnswersFalse) {
    struct Case {
        std::string name;
        bool attack;
    };
    for (const Case& c : {Case{"used by a basic attack", true}, Case{"run out", false}}) {
        SCOPED_TRACE(c.name);
        skill(Skill::ChargedSmash)->remainCooltime = 0.0f;
        const auto answers = cast(Skill::ChargedSmash);
        frames(2);
        // False is the answer even though the cast goes on in the registry: the skill puts a buff
        // on the caster and doesn't take it into the CastSkill state.
        EXPECT_EQ(*answers, std::vector<bool>{false});
        EXPECT_NE(warrior->currentState, StateManager::State::CastSkill);
        const auto buff = BuffManager::getBuffData(warrior, BuffManager::BuffType::ChargedSmash);
        ASSERT_NE(buff, nullptr);
        // Two frames have run but only one has been taken off the 10 s, because the first frame is
        // the one that adds the buff.
        EXPECT_NEAR(buff->duration, 10.0f - 1.0f / 60.0f, 1e-4f);
        EXPECT_DOUBLE_EQ(buff->buffValue, 150.0);
        EXPECT_EQ(inUse("@Skill_ChargedSmash"), 1u);
        if (c.attack) {
            MonsterObject& target = sturdy(1.0f);
            // Calls the attack's hit moment directly, without playing an attack. The monster at
            // 1.0 is within the AttackRange of 3, so there is something to hit.
            warrior->attackEvent();
            ObjectPool::Recycle(&target);
            MonsterManager::totalCurrentFieldMonsterList.clear();
        } else {
            // 592 frames in all are just short of the buff's 600; the 12 below bring it to 604.
            // After an attack a single frame is enough for the cast to notice that its buff is
            // gone.
            frames(590);
            EXPECT_TRUE(isRunning(Skill::ChargedSmash));
        }
        frames(c.attack ? 1 : 12);
        EXPECT_FALSE(BuffManager::isExistBuff(warrior, BuffManager::BuffType::ChargedSmash));
        EXPECT_FALSE(isRunning(Skill::ChargedSmash));
        EXPECT_EQ(inUse("@Skill_ChargedSmash"), 0u);
    }
}

TEST_F(SkillManagerWarriorTest, EarthquakeWithoutGroundUnderTheCasterIsPaidAndDoesNothing) {
    // Stands close by so that a missing hit can be put down to the missing ground and not to an
    // empty field. The answer is still true and the cool-down is still paid.
    MonsterObject& near = sturdy(1.0f);
    const auto answers = cast(Skill::Earthquake);
    frames(1);
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_GT(skill(Skill::Earthquake)->remainCooltime, 0.0f);
    EXPECT_TRUE(hitsOn(near).empty());
    EXPECT_EQ(inUse("@Effect_Earthquake"), 0u);
    EXPECT_FALSE(isRunning(Skill::Earthquake));
}

TEST_F(SkillManagerWarriorTest, RoarOfAngerHitsAndStunsEveryMonsterOfTheFieldForValue2Seconds) {
    MonsterObject& near = sturdy(1.0f);
    // Far behind the caster and at another height, so neither distance nor facing nor level may
    // limit the roar.
    MonsterObject& far = sturdy(-60.0f, 5.0f);
    cast(Skill::RoarOfAnger);
    frames(1);
    for (MonsterObject* m : {&near, &far}) {
        ASSERT_EQ(hitsOn(*m).size(), 1u);
        expectHit(hitsOn(*m)[0], 250.0, 1.0);
        EXPECT_TRUE(m->isExistCC(CC::Stun));
    }
    // The effect is still out of its pool although the cast has already ended, so it outlives the
    // routine that spawned it.
    EXPECT_EQ(inUse("@Effect_RoarOfAnger"), 1u);
    EXPECT_FALSE(isRunning(Skill::RoarOfAnger));
    // Brings the total to 116 frames (1.93 s) with the stun still on, and the next 10 to 126 (2.1
    // s) with it gone, on either side of the 2 s in value2.
    frames(115);
    EXPECT_TRUE(near.isExistCC(CC::Stun));
    frames(10);
    EXPECT_FALSE(near.isExistCC(CC::Stun));
}

}  // namespace
