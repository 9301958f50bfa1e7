/*
 * Runs monsters through a small field at 60 frames a second and checks how their states follow one
 * another: waiting, wandering, chasing, attacking, casting and giving up a target. The fixture
 * prepares managers, skeletons, stat rows and pools, its helpers place a monster and the hero, and
 * a test then sets a state or a count-down and lets frames pass. Many timings are checked just
 * before and just after the expected moment. The game mode, the pause flag, the field's monster
 * list and the running casts are static, and the pools reuse objects, so what one case leaves
 * behind can reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/spine_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_object.h"
#include "support/character_field_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/hp_gauge_object.h"

namespace {

using S = StatManager::StatType;
using CC = UnitManager::CrowdControlType;
using Monster = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using State = StateManager::State;

// The three-storey field with the warrior standing on the floor at x = -12, the kinds' skeletons,
// monsters from "@Monster" and their effects. Mushroom and KingMushroom have 1000 HP, damage 10,
// an attack interval of 2, speed 1 and reach 2.
class MonsterBehaviourTest : public test::CharacterFieldTest {
protected:
    void SetUp() override {
        CharacterFieldTest::SetUp();
        // Waits and count-downs are drawn at random; the seed makes a run repeatable.
        engine::Random::setSeed(7);
        engine::GameObject& managers = *scene().find("Managers");
        managers.addComponent<ResourcesManager>();
        managers.addComponent<MonsterManager>();
        engine::GameObject& spines = scene().createObject("Spines");
        // The skeleton lists are loaded while the object is inactive, and it is switched on only
        // once they are there.
        spines.setActive(false);
        spines.addComponent<SpineManager>().loadSkeletonDataLists();
        spines.setActive(true);
        auto& rows = *BalanceManager::currentBalanceData()->monsterBaseData;
        for (const Monster kind : {Monster::Mushroom, Monster::KingMushroom}) {
            // The row is copied and given stats of its own before it goes back into the table, so
            // the loaded row is not written to. The new stats hold just the five values set below.
            auto row = std::make_shared<BalanceManager::MonsterData>(*rows.at(kind));
            row->statData = std::make_shared<UnitManager::StatData>();
            for (auto [type, value] : {std::pair{S::BaseHp, 1000.0}, std::pair{S::PhysicalDamage, 10.0}, std::pair{S::BaseAttackSpeed, 2.0},
                                       std::pair{S::MoveSpeed, 1.0}, std::pair{S::AttackRange, 2.0}})
                row->statData->setValue(type, value);
            rows[kind] = row;
        }
        // The pools have to exist before a test spawns its first monster, gauge, effect or damage
        // text.
        ObjectPool::CreatePool<MonsterObject>(*engine::Templates::base("Ingame/@Monster"), 4, false);
        ObjectPool::CreatePool<HPGaugeObject>(*engine::Templates::base("UI/@HPGauge"), 2, false);
        for (const char* effect : {MonsterObject::bossAttackEffectPoolName, MonsterObject::ccWarningPoolName, MonsterObject::raidWarningPoolName})
            ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base(std::string("Ingame/Effects/") + effect), 2, false);
        for (const char* text : {"@MonsterPhysicalDamage", "@MonsterMagicalDamage"})
            ObjectPool::CreatePool<DamageTextObject>(*engine::Templates::base(std::string("Ingame/") + text), 2, false);
        hero = startSturdyWarrior();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // hero without checking it.
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        GameManager::isPause = false;
        // The list and the pause flag are static and outlive the test. The list is emptied before
        // the base class takes the scene down, so it does not go on naming monsters of that scene.
        MonsterManager::totalCurrentFieldMonsterList.clear();
        CharacterFieldTest::TearDown();
    }

    // A monster spawned as the spawners do on the ground below (x, y), with the hero as its target
    // when chasing; a wander walk of its first state is stopped, so a state set by the test holds.
    MonsterObject& spawn(Monster kind, float x, float y, bool isMiniBoss = false, bool isBoss = false, bool chasing = false) {
        auto* m = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {x, y, 0.0f});
        // EXPECT and not ASSERT, since the ASSERT macros can only be used in functions that return
        // void.
        EXPECT_NE(m, nullptr);
        m->initMonster(kind, 1, isMiniBoss, isBoss);
        m->initUnit();
        m->stopMove();
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(m);
        if (chasing) m->attackTargetCharacter = hero;
        return *m;
    }
    // A boss or mini-boss whose count-downs stay far away unless a test sets them.
    MonsterObject& caster(bool isBoss, float x) {
        // One flag picks both kind and rank: a KingMushroom boss or a Mushroom mini-boss, with the
        // hero as its target. y = -2.6 is just above the floor at -2.8.
        MonsterObject& m = spawn(isBoss ? Monster::KingMushroom : Monster::Mushroom, x, -2.6f, !isBoss, isBoss, true);
        m.m_timerForAttack = m.m_timerForCCSkill = m.m_timerForSkill = m.m_timerForBossRaidSkill = 1000.0f;
        return m;
    }
    void placeHero(float x, float y = -2.8f) {
        // The position is written directly, not walked to, so the ground under the hero has to be
        // looked up again afterwards.
        hero->transform().setPosition({x, y, hero->transform().position().z});
        hero->updateStayingGround();
    }
    // Half a frame is added because the cast cuts off: a product that comes out as 53.99 would
    // otherwise lose a frame.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    CharacterObject* hero = nullptr;
    test::StandInCallLogFixture log;
};

TEST_F(MonsterBehaviourTest, ANormalMonsterWithATargetStillWaitsItsIdleTimeAndAHitEndsItAtOnce) {
    struct Case {
        const char* name;
        bool afterCast;
        float stillIdle;
        float movedBy;
    };
    // The wait is 1.5 to 4.5 s, or A (2) x 0.3 to 0.8 right after a cast.
    for (const Case& c : {Case{"plain wait", false, 1.45f, 4.55f}, Case{"after a cast", true, 0.55f, 1.65f}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = spawn(Monster::Mushroom, 4.0f, -2.6f, false, false, true);
        m.m_isAttacked = c.afterCast;
        m.setState(State::Idle);
        // Entering Idle uses the flag up, so the short wait applies to one Idle after a cast and
        // the next one is a plain wait again.
        EXPECT_FALSE(m.m_isAttacked);
        // The windows are probed 0.05 s outside their ends. After a cast the wait is 2 x 0.3 = 0.6
        // to 2 x 0.8 = 1.6 s, so the checks fall at 0.55 and 1.65 s.
        seconds(c.stillIdle);
        EXPECT_EQ(m.currentState, State::Idle);
        seconds(c.movedBy - c.stillIdle);
        EXPECT_EQ(m.currentState, State::Move);
        m.setState(State::Idle);
        // One point out of 1000 HP is enough. No frame runs before the next check, so the hit
        // itself has to end the wait.
        m.decreaseHP(1.0, 0.0, hero, false, false, 1.0f, false, false);
        EXPECT_EQ(m.currentState, State::Move);
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterBehaviourTest, AChaseSwaysOneUnitPastAStandingTargetAndNeverLeavesItsGroundSpanOrHeight) {
    placeHero(0.0f);
    MonsterObject& floor = spawn(Monster::Mushroom, 3.0f, -2.6f, false, false, true);
    // On Low (-8.5 .. -3.5, top -1.8) with the hero below and to the right of its end.
    MonsterObject& low = spawn(Monster::Mushroom, -5.0f, -1.5f, false, false, true);
    // Fast enough to arrive between two re-aims.
    floor.currentStat->setValue(S::MoveSpeed, 3.0);
    floor.setState(State::Move);
    low.setState(State::Move);
    float lowest = 10.0f;
    float highestAfterPassing = -10.0f;
    // Short of the follow timeout of 14 s.
    for (int frame = 0; frame < 60 * 13; ++frame) {
        frames(1);
        const engine::Vector3 f = floor.transform().position();
        const engine::Vector3 l = low.transform().position();
        // Both monsters were spawned a little above their ground and must stand on it from the
        // first frame on.
        ASSERT_FLOAT_EQ(f.y, -2.8f);
        ASSERT_FLOAT_EQ(l.y, -1.8f);
        ASSERT_GE(l.x, -8.5f);
        ASSERT_LE(l.x, -3.5f);
        ASSERT_LE(f.x, 3.0f);
        ASSERT_GE(f.x, -1.0f - 1e-4f);
        lowest = std::min(lowest, f.x);
        // The right turning point counts only once the left one is reached, else the start at x =
        // 3 would be the highest value. If the left one is never reached, -10 stays and the last
        // check on it fails.
        if (lowest < -0.9f) highestAfterPassing = std::max(highestAfterPassing, f.x);
        ASSERT_EQ(floor.currentState, State::Move);
    }
    // It walked to 1 past the hero, then turned for 1 past it on the other side, stopping within
    // one step (3 / 60) of each point.
    EXPECT_NEAR(lowest, -1.0f, 0.051f);
    EXPECT_NEAR(highestAfterPassing, 1.0f, 0.051f);
    // The hero stands at 0, beyond the end of Low, so the chaser covers the 1.5 units to the edge
    // and stays there, still in Move.
    EXPECT_FLOAT_EQ(low.transform().position().x, -3.5f);
}

TEST_F(MonsterBehaviourTest, ABossWithItsTargetInReachWaitsForItsCountDownAttacksAndGoesBackToIdle) {
    // The boss's reach: 2 - 0.4 either side of x = 2; its body (1.5 wide) does not touch the hero.
    placeHero(0.4f);
    MonsterObject& boss = caster(true, 2.0f);
    boss.m_timerForAttack = 1.0f;
    boss.setState(State::Idle);
    // With contact ruled out by the distance, a drop below this value has to come from the boss's
    // blow.
    const double hp = hero->currentHP;
    seconds(0.9f);
    EXPECT_EQ(boss.currentState, State::Idle);
    EXPECT_EQ(hero->currentHP, hp);
    seconds(0.2f);
    EXPECT_EQ(boss.currentState, State::Attack);
    // Its animation at 2 / A = 1: the blow at 0.3 s, the end at 0.6 s.
    seconds(0.3f);
    // The attack starts at about 1.0 s, between the checks at 0.9 and 1.1 s. Its blow falls at
    // about 1.3 s, and this check comes at 1.4 s.
    EXPECT_LT(hero->currentHP, hp);
    EXPECT_EQ(ObjectPool::instance()->usingCount(MonsterObject::bossAttackEffectPoolName), 1u);
    seconds(0.5f);
    EXPECT_EQ(boss.currentState, State::Idle);
    // The count-down restarts as the attack begins, not as it ends: 1.9 s have passed and the
    // attack began at about 1.0 s, so 2 - 0.9 = 1.1 is left. Restarted at the end of the attack it
    // would stand near 1.7.
    EXPECT_NEAR(boss.m_timerForAttack, 2.0f - 0.9f, 0.05f);
}

TEST_F(MonsterBehaviourTest, TheBossBlowSparesCharactersInTheAirAndTheReachCanBeEmpty) {
    MonsterObject& boss = caster(true, 2.0f);
    boss.setState(State::Idle);
    struct Case {
        const char* name;
        float y;
        bool hit;
    };
    for (const Case& c : {Case{"on the floor", -2.8f, true}, Case{"jumping", -2.0f, false}}) {
        SCOPED_TRACE(c.name);
        placeHero(0.4f, c.y);
        hero->m_isInvincible = true;  // the blow ignores invincibility
        const double hp = hero->currentHP;
        // Called directly, so the blow falls at once, with no animation or count-down to wait for.
        boss.attackEvent();
        EXPECT_EQ(hero->currentHP < hp, c.hit);
    }

    struct Reach {
        const char* name;
        Mode mode;
        double attackRange;
        float halfWidth;
    };
    // The half width is the attack range less 0.4: 2 - 0.4 = 1.6 and 0.2 - 0.4 = -0.2. In the boss
    // raid it is 100 for the same range of 2.
    for (const Reach& r : {Reach{"field", Mode::Field, 2.0, 1.6f}, Reach{"boss raid", Mode::BossRaid, 2.0, 100.0f},
                           Reach{"too short", Mode::Field, 0.2, -0.2f}}) {
        SCOPED_TRACE(r.name);
        GameManager::currentGameMode = r.mode;
        boss.currentStat->setValue(S::AttackRange, r.attackRange);
        const Util::Rect rect = boss.getBossAttackRangeRect();
        // A negative half width is not clamped to 0: the left edge lands at 2.2 and the width is
        // -0.4. Such a rectangle holds no point, not even the boss's own position.
        EXPECT_NEAR(rect.x, 2.0f - r.halfWidth, 1e-4f);
        EXPECT_NEAR(rect.width, 2.0f * r.halfWidth, 1e-4f);
        EXPECT_NEAR(rect.y, -2.8f, 1e-4f);
        EXPECT_NEAR(rect.y + rect.height, -2.8f + boss.height(), 1e-4f);
        // Standing on the boss's spot is out of reach of an empty rectangle.
        placeHero(2.0f);
        EXPECT_EQ(boss.isInBossAttackRange(*hero), r.halfWidth > 0.0f);
    }
    GameManager::currentGameMode = Mode::Field;
    // An attack interval of 0 leaves the attack animation's speed alone.
    boss.currentStat->setValue(S::CurrentAttackSpeed, 0.0);
    boss.setState(State::Attack);
    // The attack animation otherwise plays at 2 / A. For an interval of 0 there is no such
    // quotient, so the track keeps the game's own time scale.
    EXPECT_FLOAT_EQ(boss.cachedSkeleton->animationState()->timeScale(), GameManager::timeScale);
}

TEST_F(MonsterBehaviourTest, ContactHurtsEveryFrameWithinTheCharactersInvincibility) {
    placeHero(0.0f);
    MonsterObject& m = spawn(Monster::Mushroom, 0.3f, -2.6f);
    // Stat and current speed are both 0, so no wandering takes the monster out of contact.
    m.currentStat->setValue(S::MoveSpeed, 0.0);
    m.setSpeed(0.0f);
    int hits = 0;
    // 150 frames are 2.5 s. HP is compared frame by frame, and with 1 s of invincibility after a
    // hit the hits fall at about 0, 1 and 2 s.
    for (int frame = 0; frame < 150; ++frame) {
        const double hp = hero->currentHP;
        frames(1);
        if (hero->currentHP < hp) ++hits;
    }
    // 2.5 s against an invincibility of 1 s after each hit.
    EXPECT_EQ(hits, 3);
    placeHero(5.0f);
    // The first wait lets the invincibility of the last hit run out, since it would hide further
    // contact. The second is longer than one invincibility, so a monster still touching the hero
    // would show.
    seconds(1.2f);
    const double hp = hero->currentHP;
    seconds(1.2f);
    EXPECT_EQ(hero->currentHP, hp);
}

TEST_F(MonsterBehaviourTest, AMonsterGivesUpItsTargetAfterItsFollowTimeoutButNotWhileAttackingCastingOrInTheTower) {
    struct Case {
        const char* name;
        Mode mode;
        bool isMiniBoss;
        bool isBoss;
        State state;
        float timer;
        bool givesUp;
    };
    // Six frames add 0.1 s: 13.95 becomes 14.05 and crosses the 14 s limit, while 13.8 becomes
    // 13.9 and does not. Bosses and mini-bosses have 35 s, so 20 s leaves them chasing. The last
    // three cases use 20 s on normal monsters, well past their limit, to show that the state or
    // the mode keeps the target.
    for (const Case& c : {
             Case{"normal at 14 s", Mode::Field, false, false, State::Move, 13.95f, true},
             Case{"normal before 14 s", Mode::Field, false, false, State::Move, 13.8f, false},
             Case{"boss at 35 s", Mode::Field, false, true, State::Move, 34.95f, true},
             Case{"boss past 14 s", Mode::Field, false, true, State::Move, 20.0f, false},
             Case{"mini-boss at 35 s", Mode::Field, true, false, State::Move, 34.95f, true},
             Case{"mini-boss past 14 s", Mode::Field, true, false, State::Move, 20.0f, false},
             Case{"attacking", Mode::Field, false, false, State::Attack, 20.0f, false},
             Case{"casting", Mode::Field, false, false, State::CastSkill, 20.0f, false},
             Case{"in the tower", Mode::ChalangeTop, false, false, State::Move, 20.0f, false},
         }) {
        SCOPED_TRACE(c.name);
        GameManager::currentGameMode = c.mode;
        MonsterObject& m = spawn(c.isBoss ? Monster::KingMushroom : Monster::Mushroom, 6.0f, -2.6f, c.isMiniBoss, c.isBoss, true);
        // With the count-downs far away, no attack or cast starts within the six frames and
        // replaces the state under test.
        m.m_timerForAttack = m.m_timerForCCSkill = m.m_timerForSkill = 1000.0f;
        m.setState(c.state);
        m.followCharacterTimer = c.timer;
        frames(6);
        EXPECT_EQ(m.attackTargetCharacter.get() == nullptr, c.givesUp);
        if (c.givesUp) {
            EXPECT_EQ(m.currentState, State::Idle);
        }
        // spawn() sets a target but does not clear one, so the target is dropped before the object
        // goes back to the pool.
        m.attackTargetCharacter.reset();
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterBehaviourTest, ASilencedBossDrawsANewCountDownAndCastsNothing) {
    placeHero(-1.0f);
    for (const bool silenced : {true, false}) {
        SCOPED_TRACE(silenced ? "silenced" : "free");
        MonsterObject& boss = caster(true, 3.0f);
        if (silenced) boss.setCrowdControl(CC::Silence, 10.0f, 0.0);
        boss.setState(State::Idle);
        // Due on the first frame. Silenced or not, the boss draws 2 x 4 = 8 to 2 x 8 = 16 s anew,
        // less at most two frames, hence the 7.9 below. Silence therefore costs the whole cast:
        // its end does not release one that was waiting.
        boss.m_timerForSkill = 0.01f;
        frames(2);
        // A new count-down of A (2) x 4 to 8.
        EXPECT_GE(boss.m_timerForSkill, 7.9f);
        EXPECT_EQ(boss.currentState == State::CastSkill, !silenced);
        if (!silenced) {
            EXPECT_EQ(boss.m_targetBossSkillType, MonsterManager::BossSkillType::KingMushroom);
            // The pattern goes out at the cast animation's event; the end of the animation ends the cast.
            seconds(1.3f);
            // Running casts are filed under the monster's address, with an inner map for the casts
            // of that one monster.
            ASSERT_EQ(MonsterManager::totalSkillCoroutines.count(&boss), 1u);
            const auto& casts = MonsterManager::totalSkillCoroutines.at(&boss);
            ASSERT_EQ(casts.size(), 1u);
            EXPECT_EQ(casts.begin()->second->skillType, MonsterManager::BossSkillType::KingMushroom);
            EXPECT_EQ(boss.currentState == State::Idle || boss.currentState == State::Move, true);
        }
        EXPECT_EQ(MonsterManager::isCastingAnyBossSkill(), !silenced);
        // The casts are ended before the boss is recycled, because the pool can hand out the same
        // address again and the entry would then belong to the next monster. It would also keep
        // isCastingAnyBossSkill() true for later cases.
        MonsterManager::clearSkillCoroutine(&boss);
        ObjectPool::Recycle(&boss);
    }
}

TEST_F(MonsterBehaviourTest, AMiniBossOnlyCastsItsCrowdControlAfterAWindUp) {
    placeHero(0.0f);
    MonsterObject& mini = caster(false, 3.0f);
    // Three of the four count-downs are due at once and the one for crowd control is still far
    // off. Half a second without an attack or a cast shows that a mini-boss does not act on those
    // three.
    mini.m_timerForAttack = mini.m_timerForSkill = mini.m_timerForBossRaidSkill = 0.0f;
    mini.setState(State::Move);
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        ASSERT_NE(mini.currentState, State::Attack);
        ASSERT_NE(mini.currentState, State::CastSkill);
    }
    mini.m_timerForCCSkill = 0.0f;
    frames(1);
    EXPECT_EQ(mini.currentState, State::CastSkill);
    EXPECT_EQ(mini.m_targetBossSkillType, MonsterManager::BossSkillType::CCSkill);
    // The flag set here is the one that gives the next Idle its short wait.
    EXPECT_TRUE(mini.m_isAttacked);
    ASSERT_NE(mini.m_ccEffect.get(), nullptr);
    EXPECT_EQ(ObjectPool::instance()->usingCount(MonsterObject::ccWarningPoolName), 1u);
    // A level-1 Mushroom mini-boss stuns or slows the hero 3 units away once the wind-up is over.
    const auto struck = [this] { return hero->isExistCC(CC::Stun) || hero->isExistCC(CC::Slow); };
    // The wind-up ends between 0.8 and 1.0 s after the cast began. The warning effect is out from
    // the first frame, so the hero has that long before the skill strikes.
    seconds(0.8f);
    EXPECT_FALSE(struck());
    seconds(0.2f);
    EXPECT_TRUE(struck());
    EXPECT_NE(mini.currentState, State::CastSkill);
    EXPECT_FALSE(MonsterManager::isCastingAnyBossSkill());
}

TEST_F(MonsterBehaviourTest, TheWindUpDoesNothingOnARecycledDeadStunnedOrSilencedMonster) {
    struct Case {
        const char* name;
        // Applied 0.3 s into the wind-up. It returns the monster to look at afterwards, which in
        // the respawn case is the same object in a new life.
        std::function<MonsterObject*(MonsterObject&)> meanwhile;
        bool lands;
        // A SteelMammoth boss in place of a Mushroom mini-boss: both cast in an animation that never
        // ends the cast state.
        bool steelMammoth = false;
    };
    const auto silence = [](MonsterObject& m) {
        m.setCrowdControl(CC::Silence, 5.0f, 0.0);
        return &m;
    };
    for (const Case& c : {
             Case{"untouched", [](MonsterObject& m) { return &m; }, true},
             Case{"killed", [this](MonsterObject& m) { m.decreaseHP(1e9, 0.0, hero, false, false, 1.0f, false, false); return &m; }, false},
             Case{"stunned", [](MonsterObject& m) { m.setCrowdControl(CC::Stun, 5.0f, 0.0); return &m; }, false},
             Case{"silenced", silence, false},
             Case{"silenced SteelMammoth", silence, false, true},
             Case{"recycled and spawned again",
                  [this](MonsterObject& m) {
                      m.deInit();
                      ObjectPool::Recycle(&m);
                      // The pool hands out its oldest free copy first: spawn until this one comes again.
                      MonsterObject* again = nullptr;
                      while (again != &m) again = &spawn(Monster::Mushroom, 6.0f, -2.6f, true);
                      // Same address, new life and no target. A wind-up that compared just the
                      // pointer would take this monster for its old caster and strike.
                      return again;
                  },
                  false},
         }) {
        SCOPED_TRACE(c.name);
        placeHero(3.0f);
        // A stun or slow left from the case before would pass for a hit of this one.
        hero->clearAllCrowdControl();
        MonsterObject& mini = c.steelMammoth ? spawn(Monster::SteelMammoth, 6.0f, -2.6f, false, true, true) : caster(false, 6.0f);
        mini.m_timerForAttack = mini.m_timerForCCSkill = mini.m_timerForSkill = mini.m_timerForBossRaidSkill = 1000.0f;
        // The skill type is set before the state, because entering CastSkill is what starts the
        // cast.
        mini.m_targetBossSkillType = MonsterManager::BossSkillType::CCSkill;
        mini.setState(State::CastSkill);
        seconds(0.3f);
        MonsterObject* after = c.meanwhile(mini);
        // 0.3 + 0.8 = 1.1 s is past the end of the wind-up, so an unharmed hero means that the
        // skill was dropped and not that it is late.
        seconds(0.8f);
        EXPECT_EQ(hero->isExistCC(CC::Stun) || hero->isExistCC(CC::Slow), c.lands);
        // Nobody is left in the cast state: a silenced caster goes back to Idle.
        EXPECT_NE(after->currentState, State::CastSkill);
        after->attackTargetCharacter.reset();
        after->clearAllCrowdControl();
        ObjectPool::Recycle(after);
        // In the respawn case the list names the same monster twice and the other spawned copies
        // too, so it is emptied before the next case.
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(MonsterBehaviourTest, APauseFreezesIdleWaitsWanderWalksAndCountDownsButNotTheChase) {
    MonsterObject& idle = spawn(Monster::Mushroom, 2.5f, 0.5f);  // on Top
    MonsterObject& wanderer = spawn(Monster::Mushroom, 11.0f, -0.5f);  // on High
    MonsterObject& chaser = spawn(Monster::Mushroom, -6.0f, -2.6f, false, false, true);
    MonsterObject& boss = caster(true, 8.0f);
    idle.setState(State::Idle);
    wanderer.currentStat->setValue(S::MoveSpeed, 0.2);
    // At speed 0.2 the monster covers about 0.1 units in the half second before the pause, so its
    // walk is still under way when the pause begins.
    wanderer.setState(State::Move);
    chaser.setState(State::Move);
    boss.m_timerForSkill = 50.0f;
    seconds(0.5f);
    ASSERT_EQ(idle.currentState, State::Idle);
    ASSERT_EQ(wanderer.currentState, State::Move);
    ASSERT_TRUE(wanderer.isMoving);
    const float wandererX = wanderer.transform().position().x;
    const float chaserX = chaser.transform().position().x;
    const float skillTimer = boss.m_timerForSkill;

    GameManager::isPause = true;
    seconds(3.0f);
    EXPECT_EQ(idle.currentState, State::Idle);
    // Compared exactly, as is the count-down below: a paused walk must not go on by even one
    // frame.
    EXPECT_EQ(wanderer.transform().position().x, wandererX);
    EXPECT_EQ(boss.m_timerForSkill, skillTimer);
    // The hero stands far to the left at x = -12, so the chaser runs that way at speed 1. The 3 s
    // of pause bring about 3 units, more than the 2.5 asked for.
    EXPECT_LT(chaser.transform().position().x, chaserX - 2.5f);
    GameManager::isPause = false;
    // The idle wait (at most 4.5 s) goes on from where it stood: 0.5 s of it had passed.
    float idled = 0.5f;
    // The limit of 5 s ends the loop if the monster never leaves Idle; the upper bound below then
    // fails.
    while (idle.currentState == State::Idle && idled < 5.0f) {
        frames(1);
        idled += 1.0f / 60.0f;
    }
    // The sum leaves out the 3 s of pause. The 0.05 s above the longest wait allows for whole
    // frames and rounding.
    EXPECT_GE(idled, 1.5f);
    EXPECT_LE(idled, 4.55f);
    EXPECT_LT(boss.m_timerForSkill, skillTimer);
}

}  // namespace
