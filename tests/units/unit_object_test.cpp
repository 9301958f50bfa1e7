/*
 * Checks how a unit loses and regains HP, dies, counter-attacks, measures its hit rectangle and
 * anchor points, and is set up for use. The fixture builds bare units in a headless scene, and
 * adds a small skeleton where bones, shaders or animations matter. ProbeUnit hands hits and deaths
 * on to the UnitObject code while keeping counts and a log for the tests to read. Floating texts
 * arrive through a static hook that SetUp points at the fixture's list and TearDown empties. Tests
 * with a table of cases make new units for each row, so rows share neither HP nor stats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"
#include "units/unit_object.h"

namespace {

using State = StateManager::State;
using S = StatManager::StatType;

// Bone offsets are relative to root, so a dressed unit standing at (4, 2) has its center bone at
// (4.1, 2.4) and its fire bone at x = 4.5. The anchor and animation tests depend on these offsets
// and names, so a change here must be carried over to them.
constexpr const char* kUnitSkeleton = R"(skeleton unit
bone root
bone center parent=root x=0.1 y=0.4
bone fire parent=root x=0.5 y=0.3
animation idle duration=1 loop
animation move duration=0.5 loop
animation attack1 duration=0.5
animation die duration=0.5
)";

// A unit that records its hits and stat refreshes and shows its lock.
class ProbeUnit : public UnitObject {
    VELOR_CLASS(ProbeUnit)
public:
    // Holds the arguments as they were passed in, before the base class changes HP. The attacker
    // is a plain pointer kept for comparison and owns nothing.
    struct Hit {
        double physical;
        double magical;
        UnitObject* attacker;
        bool isCritical;
    };
    std::vector<Hit> hits;
    // Off by default, so a test that reads the log must switch this on before the hit lands.
    bool recordHits = false;
    int statRefreshes = 0;
    int deaths = 0;

    bool locked() const { return m_isStateLock; }
    // Counts first and then runs the base version, so the unit still goes through its normal
    // death. Dying twice would show as a count of 2.
    void dieInit() override {
        ++deaths;
        UnitObject::dieInit();
    }
    // Replaces the base version instead of extending it, so no base refresh touches the stats a
    // test has put into currentStat.
    void refreshStat() override { ++statRefreshes; }
    void decreaseHP(double physical, double magical, UnitObject* attacker, bool isCritical, bool isSkill, float scale,
                    bool force, bool ignoreInvincible) override {
        // Only the log depends on the flag. The hit goes on to the base class either way, so
        // recording does not change its outcome.
        if (recordHits) hits.push_back({physical, magical, attacker, isCritical});
        UnitObject::decreaseHP(physical, magical, attacker, isCritical, isSkill, scale, force, ignoreInvincible);
    }
};

class UnitObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Both values are static and outlive a test, so each test sets normal speed and no pause
        // whatever ran before it.
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ResourcesManager>();
        // The lambda keeps this fixture's address, so TearDown has to empty the hook: a text shown
        // after the fixture is gone would be written to a destroyed vector.
        UnitObject::floatingTextHook() = [this](const UnitObject::FloatingText& t) { texts.push_back(t); };
    }
    void TearDown() override {
        UnitObject::floatingTextHook() = nullptr;
        // The long-frame test leaves the scale at 0, and that would carry over to tests outside
        // this fixture.
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
    }

    // Makes a unit at full HP with a stat record of its own, so setting a stat on one unit does
    // not change another.
    template <class T = ProbeUnit>
    T& unit(double hp = 100.0) {
        auto& u = scene().createObject("Unit").addComponent<T>();
        u.currentHP = u.maxHP = hp;
        u.currentStat = std::make_shared<UnitManager::StatData>();
        return u;
    }
    // Gives the unit a world skeleton on a child node at the unit's origin.
    void dress(UnitObject& u) {
        auto& node = scene().createObject("Skeleton", &u.gameObject());
        auto& view = node.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(engine::SkeletonData::parse(kUnitSkeleton, "unit.skel"));
        view.initialize(true);
        // The cached pointers are filled by hand because the view is created here; the shader and
        // animation checks read the skeleton through them.
        u.cachedSkeleton = &view;
        u.cachedSkeletonTransform = &node;
    }
    CharacterObject& character(bool isMine) {
        auto& c = unit<CharacterObject>(100.0);
        c.currentUnitType = UnitManager::UnitType::Character;
        // Damage and heals write the HP share into this record, so each character gets a separate
        // one.
        c.currentCharacterData = std::make_shared<DataManager::CharacterData>();
        c.isMine = isMine;
        // The side is fixed because a heal text is placed away from the facing, and its expected x
        // depends on that.
        c.currentDirection = MovingObject::Direction::Right;
        return c;
    }

    std::vector<UnitObject::FloatingText> texts;
};

TEST_F(UnitObjectTest, TwoHitsOnFiftyHPKillOnceAndRecordTheAttacker) {
    ProbeUnit& target = unit(50.0);
    ProbeUnit& attacker = unit();
    target.decreaseHP(30.0, 30.0, &attacker, false, false, 1.0f, false, false);
    EXPECT_EQ(target.currentHP, 0.0);
    EXPECT_TRUE(target.isDead());
    EXPECT_EQ(target.currentState, State::Die);
    EXPECT_TRUE(target.locked());
    ASSERT_NE(target.lastAttackerData, nullptr);
    EXPECT_EQ(target.lastAttackerData->attacker.get(), &attacker);
    // The record keeps the whole hit, 30 + 30 = 60, although there were only 50 HP to lose.
    EXPECT_EQ(target.lastAttackerData->damage, 60.0);
    target.setState(State::Idle);  // death holds
    EXPECT_EQ(target.currentState, State::Die);
    // A hit on a dead unit leaves HP at 0 instead of taking it to -5.
    target.decreaseHP(5.0, 0.0, &attacker, false, false, 1.0f, false, false);
    EXPECT_EQ(target.currentHP, 0.0);
}

TEST_F(UnitObjectTest, TwoSeparateHitsOfThirtyOnFiftyHPDieOnce) {
    ProbeUnit& target = unit(50.0);
    target.decreaseHP(30.0, 0.0, nullptr, false, false, 1.0f, false, false);
    EXPECT_EQ(target.currentHP, 20.0);
    EXPECT_EQ(target.deaths, 0);
    EXPECT_FALSE(target.locked());
    // The magical part can kill by itself: 20 - 30 is held at 0, and dieInit runs now and not at
    // the first hit.
    target.decreaseHP(0.0, 30.0, nullptr, false, false, 1.0f, false, false);
    EXPECT_EQ(target.currentHP, 0.0);
    EXPECT_EQ(target.deaths, 1);
    // Only the latest hit is kept, 30 and not the 60 of both. A hit without an attacker still
    // leaves a record, with a null attacker in it.
    EXPECT_EQ(target.lastAttackerData->damage, 30.0);
    EXPECT_EQ(target.lastAttackerData->attacker.get(), nullptr);
}

TEST_F(UnitObjectTest, NegativeOrNaNDamageNeitherHealsNorPoisons) {
    ProbeUnit& target = unit(50.0);
    // HP starts below the maximum of 50, so a negative hit that healed would show; at full HP the
    // cap could hide it.
    target.currentHP = 40.0;
    // Each part counts as 0 when it is negative or NaN. A NaN let through would stay in HP, since
    // every later subtraction from it gives NaN again.
    target.decreaseHP(-30.0, std::nan(""), nullptr, false, false, 1.0f, false, false);
    EXPECT_EQ(target.currentHP, 40.0);
    EXPECT_EQ(target.lastAttackerData->damage, 0.0);
}

TEST_F(UnitObjectTest, HealsAreCappedAndOnlyThePlayersOwnCharacterShowsThem) {
    struct Case {
        std::string name;
        bool isCharacter;
        bool isMine;
        double hp;
        double maxHp;
        double heal;
        double after;
        bool text;
    };
    // The limits in numbers: 90 + 50 stops at 100; 120 over a maximum of 100 comes down to 100 and
    // counts as no heal; 0 HP stays 0, so a heal cannot revive; a heal of -20 takes nothing away.
    for (const Case& c : {
             Case{"own character, partial heal", true, true, 50, 100, 20, 70, true},
             Case{"own character, heal past the maximum", true, true, 90, 100, 50, 100, true},
             Case{"own character above a lowered maximum", true, true, 120, 100, 10, 100, false},
             Case{"own character at full HP", true, true, 100, 100, 10, 100, false},
             Case{"dead character", true, true, 0, 100, 50, 0, false},
             Case{"negative heal", true, true, 50, 100, -20, 50, false},
             Case{"simulated player", true, false, 50, 100, 20, 70, false},
             Case{"plain unit", false, false, 50, 100, 20, 70, false},
         }) {
        SCOPED_TRACE(c.name);
        texts.clear();
        // The cast gives both branches a common type, as CharacterObject and ProbeUnit do not
        // convert to each other.
        UnitObject& u = c.isCharacter ? static_cast<UnitObject&>(character(c.isMine)) : unit();
        u.maxHP = c.maxHp;
        u.currentHP = c.hp;
        u.increaseHP(c.heal);
        EXPECT_EQ(u.currentHP, c.after);
        ASSERT_EQ(texts.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(texts[0].kind, UnitObject::FloatingText::Kind::Heal);
            // The text shows the HP really gained: a heal of 50 from 90 reads 10.
            EXPECT_DOUBLE_EQ(texts[0].amount, c.after - c.hp);
            // Beside the top, away from the facing (right): 0.7 above the feet without a skeleton.
            EXPECT_FLOAT_EQ(texts[0].position.x, -0.3f);
            EXPECT_FLOAT_EQ(texts[0].position.y, 0.7f + 0.35f);
        }
    }
}

TEST_F(UnitObjectTest, TheCharacterRecordKeepsTheHPShareAndNeverNaN) {
    CharacterObject& c = character(false);
    c.decreaseHP(25.0, 0.0, nullptr, false, false, 1.0f, false, false);
    // The share is on a scale of 100: 75 of 100 HP is stored as 75.0, and a heal of 5 lifts it to
    // 80.0.
    EXPECT_DOUBLE_EQ(c.currentCharacterData->hpProgress, 75.0);
    c.increaseHP(5.0);
    EXPECT_DOUBLE_EQ(c.currentCharacterData->hpProgress, 80.0);
    // The unit base's own hit (a character ignores hits once dead).
    c.maxHP = 0.0;
    c.currentHP = 0.0;
    // With a maximum of 0 the share would be 0 / 0, which is NaN, so 0 is expected instead. The
    // qualified call bypasses any override and runs the base code directly.
    c.UnitObject::decreaseHP(1.0, 0.0, nullptr, false, false, 1.0f, false, false);
    EXPECT_EQ(c.currentCharacterData->hpProgress, 0.0);
}

TEST_F(UnitObjectTest, LifeStealIsAShareOfTheOwnMaximumUpToOneAndAHalfPercent) {
    struct Case {
        double lifeSteal;
        double damage;
        double healed;
    };
    // The stat is a percentage of the maximum of 1000, held to 1.5: a value of 1.0 heals 10 and
    // 3.0 heals 15. The damage does not enter into it, as 10 and 99999 both give 15, and a hit of
    // 0 still heals 10.
    for (const Case& c : {Case{3.0, 10.0, 15.0}, Case{3.0, 99999.0, 15.0}, Case{1.0, 0.0, 10.0}, Case{0.0, 500.0, 0.0}}) {
        SCOPED_TRACE(c.lifeSteal);
        ProbeUnit& u = unit(1000.0);
        // Half HP leaves room for the heal, so the cap at the maximum cannot cut it short.
        u.currentHP = 500.0;
        u.currentStat->setValue(S::LifeSteal, c.lifeSteal);
        u.lifeSteal(c.damage);
        EXPECT_DOUBLE_EQ(u.currentHP, 500.0 + c.healed);
    }
}

TEST_F(UnitObjectTest, ALongFramePaysEveryPeriodicHealAndKeepsTheRest) {
    ProbeUnit& u = unit(1000.0);
    u.currentHP = 100.0;
    u.currentStat->setValue(S::HpHeal, 10.0);
    frames(1);  // the first frame hook
    // HP and the timer are set again after the first frame, so the figures below come from the
    // long frame alone.
    u.currentHP = 100.0;
    u.m_timerForHeal = 0.0f;
    GameManager::timeScale = 12.0f * 60.0f;  // one frame of 12 s of game time
    frames(1);
    // A heal of 10 falls due every 5 s, so 12 s pay two of them and 12 - 2 x 5 = 2 s stay on the
    // timer. Paying once per frame, or zeroing the timer after a heal, would lose healing on slow
    // frames.
    EXPECT_DOUBLE_EQ(u.currentHP, 120.0);
    EXPECT_NEAR(u.m_timerForHeal, 2.0f, 1e-3f);
    GameManager::timeScale = 0.0f;
    ProbeUnit& bare = unit();
    bare.currentStat = nullptr;  // no stats: no timer
    frames(2);
    EXPECT_EQ(bare.m_timerForHeal, 0.0f);
}

TEST_F(UnitObjectTest, ACounterAttackHitsWithTheLargerKindAndEqualStatsAreMagical) {
    struct Case {
        std::string name;
        double counter;
        double phys;
        double mag;
        double critChance;
        double expectPhysical;
        double expectMagical;
        bool critical;
    };
    // The hit is the counter percentage of both damage stats added together, dealt as the larger
    // kind: 10 % of 300 + 100 is 40, physical. A tie goes to magical, and a critical at 200 %
    // doubles 40 to 80.
    for (const Case& c : {
             Case{"equal stats", 50.0, 100.0, 100.0, 0.0, 0.0, 100.0, false},
             Case{"physical larger", 10.0, 300.0, 100.0, 0.0, 40.0, 0.0, false},
             Case{"magical larger", 10.0, 100.0, 300.0, 0.0, 0.0, 40.0, false},
             Case{"always critical at 200 %", 10.0, 300.0, 100.0, 100.0, 80.0, 0.0, true},
             Case{"no counter-attack", 0.0, 300.0, 100.0, 100.0, -1.0, -1.0, false},
         }) {
        SCOPED_TRACE(c.name);
        ProbeUnit& defender = unit();
        // 1000 HP keeps the attacker alive through a hit of 100, which would kill a unit with the
        // default HP.
        ProbeUnit& attacker = unit(1000.0);
        attacker.recordHits = true;
        defender.currentStat->setValue(S::CounterAttack, c.counter);
        defender.currentStat->setValue(S::PhysicalDamage, c.phys);
        defender.currentStat->setValue(S::MagicalDamage, c.mag);
        defender.currentStat->setValue(S::CriticalChance, c.critChance);
        defender.currentStat->setValue(S::CriticalDamage, 200.0);
        defender.tryCounterAttack(&attacker);
        // A negative expectation marks the row without a counter-attack: no hit may arrive at all,
        // not even one of 0.
        if (c.expectPhysical < 0.0) {
            EXPECT_TRUE(attacker.hits.empty());
            continue;
        }
        ASSERT_EQ(attacker.hits.size(), 1u);
        EXPECT_DOUBLE_EQ(attacker.hits[0].physical, c.expectPhysical);
        EXPECT_DOUBLE_EQ(attacker.hits[0].magical, c.expectMagical);
        EXPECT_EQ(attacker.hits[0].attacker, &defender);
        EXPECT_EQ(attacker.hits[0].isCritical, c.critical);
    }
}

TEST_F(UnitObjectTest, TheHitRectangleFollowsKindAndScale) {
    MonsterObject& monster = unit<MonsterObject>();
    monster.refreshRectSize();
    EXPECT_EQ(monster.unitRectSize(), (engine::Vector2{0.6f, 0.95f}));
    monster.transform().setLocalScale({2, 2, 2});
    // No new refresh is needed after scaling, because the scale is applied to the base size: 0.6 x
    // 2 = 1.2 and 0.95 x 2 = 1.9.
    EXPECT_FLOAT_EQ(monster.width(), 1.2f);
    EXPECT_FLOAT_EQ(monster.height(), 1.9f);
    monster.transform().setPosition({3, 1, 0});
    const Util::Rect rect = monster.unitColliderRect();
    // The rectangle is centred sideways on the unit: 3 - 1.2 / 2 = 2.4.
    EXPECT_FLOAT_EQ(rect.x, 2.4f);
    EXPECT_FLOAT_EQ(rect.y, 1.0f);  // it rises from the feet

    CharacterObject& warrior = character(false);
    warrior.currentCharacterType = CharacterManager::CharacterType::Warrior;
    warrior.refreshRectSize();
    EXPECT_EQ(warrior.unitRectSize(), (engine::Vector2{1.0f, 0.95f}));
    CharacterObject& other = character(false);
    other.m_unitBaseRectSize = {0.3f, 0.3f};
    other.refreshRectSize();  // no job: keeps its size
    EXPECT_EQ(other.unitRectSize(), (engine::Vector2{0.3f, 0.3f}));
}

TEST_F(UnitObjectTest, AnchorsComeFromTheBonesAndBossesStandTaller) {
    ProbeUnit& plain = unit();
    plain.transform().setPosition({2, 1, 0});
    // Without a skeleton, fixed offsets from the feet are used: 0.35 up for the center, 0.7 for
    // the top. Shots then start from the center.
    EXPECT_EQ(plain.centerPosition(), (engine::Vector3{2, 1.35f, 0}));
    EXPECT_EQ(plain.topPosition(), (engine::Vector2{2, 1.7f}));
    EXPECT_EQ(plain.shootPosition(), (engine::Vector3{2, 1.35f, 0}));

    struct Case {
        std::string name;
        bool isBoss;
        bool isMiniBoss;
        MonsterManager::MonsterType type;
        float factor;
    };
    for (const Case& c : {
             Case{"normal monster", false, false, MonsterManager::MonsterType::HermitCrab, 1.0f},
             Case{"boss", true, false, MonsterManager::MonsterType::HermitCrab, 1.45f},
             Case{"mini-boss", false, true, MonsterManager::MonsterType::HermitCrab, 1.45f},
             Case{"king hermit crab boss", true, false, MonsterManager::MonsterType::KingHermitCrab, 1.05f},
         }) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = unit<MonsterObject>();
        m.isBoss = c.isBoss;
        m.isMiniBoss = c.isMiniBoss;
        m.currentMonsterType = c.type;
        m.transform().setPosition({4, 2, 0.5f});
        dress(m);
        // The top is twice the center bone's height of 0.4, times the factor: 0.8 for a normal
        // monster, 1.16 for a boss. The king hermit crab's own factor takes the place of the usual
        // boss one and gives 0.84.
        EXPECT_NEAR(m.topPosition().y - 2.0f, 0.8f * c.factor, 1e-5f);
        EXPECT_NEAR(m.topPosition().x, 4.1f, 1e-5f);
        EXPECT_NEAR(m.centerPosition().y, 2.4f, 1e-5f);
        EXPECT_EQ(m.centerPosition().z, 0.5f);  // world points take the unit's depth
        // The head takes no factor, so it stays at 2.8 even for a boss whose top is at 3.16.
        EXPECT_NEAR(m.headPosition().y, 2.8f, 1e-5f);
        EXPECT_NEAR(m.shootPosition().x, 4.5f, 1e-5f);
        const engine::Vector3 aim = m.centerPositionForProjectileAttack();
        EXPECT_TRUE(m.unitColliderRect().contains(aim.xy()));
    }
}

TEST_F(UnitObjectTest, InitialisationSnapsOpensTheLockAndRestoresTheDefaultShader) {
    ProbeUnit& u = unit();
    dress(u);
    u.transform().setPosition({0, 3, 0});
    // 500 damage on 100 HP kills the unit, so initUnit finds a closed lock and an attacker record
    // to clear. Without the ASSERT that follows, the later check for an open lock could pass
    // without proving anything.
    u.decreaseHP(500.0, 0.0, nullptr, false, false, 1.0f, false, false);
    ASSERT_TRUE(u.locked());
    u.setShader(ResourcesManager::ShaderType::GrayScale);
    EXPECT_EQ(u.cachedSkeleton->shader, "GrayScale");
    u.m_timerForHeal = 3.0f;
    u.initUnit();
    EXPECT_TRUE(u.isInited);
    EXPECT_FALSE(u.locked());
    EXPECT_EQ(u.lastAttackerData, nullptr);
    EXPECT_EQ(u.m_timerForHeal, 0.0f);
    EXPECT_EQ(u.cachedSkeleton->shader, "Default");
    // Depth is derived from height as y / 30, so a unit at y = 3 gets z = 0.1.
    EXPECT_FLOAT_EQ(u.transform().position().z, 3.0f / 30.0f);
    EXPECT_EQ(u.unitRectSize(), (engine::Vector2{0.6f, 0.95f}));
    EXPECT_EQ(u.statRefreshes, 1);
    u.deInit();
    EXPECT_FALSE(u.isInited);
}

TEST_F(UnitObjectTest, TheStateHooksPlayTheirAnimations) {
    ProbeUnit& u = unit();
    dress(u);
    u.setState(State::Move);
    EXPECT_EQ(u.cachedSkeleton->animationState()->current()->animationName(), "move");
    u.setState(State::Attack);
    EXPECT_EQ(u.cachedSkeleton->animationState()->current()->animationName(), "attack1");
    // Called by hand to finish the attack, as no frames run here to play the animation to its end.
    u.attackEnd();
    EXPECT_EQ(u.currentState, State::Idle);
    u.setState(State::CrowdControl);  // ends in Idle at once
    EXPECT_EQ(u.currentState, State::Idle);
}

}  // namespace
