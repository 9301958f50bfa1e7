/*
 * Exercises crowd control on units: how setCrowdControl accepts, merges, clamps or resists a
 * request, how the resulting records count down, and what they do to the state lock, the stats,
 * the position and the icons. A request makes or updates one record per kind; its routine then
 * advances with the frames and, on ending, returns the icon and opens the lock if nothing else
 * holds it. Frames last 0.25 s, so countdowns and push steps can be worked out by hand. The tests
 * read the results through a probe monster whose refreshStat turns a Slow into numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "data/stat_manager.h"
#include "engine/scene/templates.h"
#include "engine/util/random.h"
#include "monsters/monster_object.h"
#include "support/three_storey_field.h"
#include "units/unit_object.h"

namespace {

using State = StateManager::State;
using CC = UnitManager::CrowdControlType;
using Dir = MovingObject::Direction;
using S = StatManager::StatType;

// A monster that shows its lock and counts its stat refreshes, which take a Slow into its walk and
// attack interval as a character's do (MoveSpeed 3 and one attack every 0.8 s without one).
class ProbeMonster : public MonsterObject {
    VELOR_CLASS(ProbeMonster)
public:
    static constexpr double kMoveSpeed = 3.0;
    static constexpr double kAttackInterval = 0.8;
    // Rises even when there is no stat record yet, because it counts calls rather than writes.
    int statRefreshes = 0;
    bool locked() const { return m_isStateLock; }
    // The unit base's Idle and Move: a state set here holds while crowd control comes and goes.
    engine::Routine Idle() override { return UnitObject::Idle(); }
    engine::Routine Move() override { return UnitObject::Move(); }
    void moveInit() override { UnitObject::moveInit(); }
    // Works from the constants and not from the current values, so repeated refreshes do not
    // compound and a refresh without a Slow restores the originals. A Slow of 30 gives 3 - 0.9 =
    // 2.1 for the speed and 0.8 + 0.24 = 1.04 for the interval.
    void refreshStat() override {
        ++statRefreshes;
        if (currentStat == nullptr) return;
        const auto slow = getCCData(CC::Slow);
        const double s = slow != nullptr ? slow->value : 0.0;
        currentStat->setValue(S::MoveSpeed, kMoveSpeed - s * kMoveSpeed / 100.0);
        currentStat->setValue(S::CurrentAttackSpeed, kAttackInterval + s * kAttackInterval / 100.0);
    }
};

// Crowd control on units standing on the three-storey field, in frames of a quarter second.
class CrowdControlTest : public test::ThreeStoreyFieldTest {
protected:
    void SetUp() override {
        ThreeStoreyFieldTest::SetUp();
        // 0.25 is exact in binary, which lets the tests compare remaining times with EXPECT_EQ.
        backend().setFrameTime(0.25f);
        // These two are static and outlive a test, so they are set before each one.
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        engine::GameObject& managers = scene().createObject("More managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ObjectPool>();
        managers.addComponent<ResourcesManager>();
        for (const char* icon : {"@CC_Stun", "@CC_Slow", "@CC_Silence", "@CC_Fear"})
            ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base(std::string("Ingame/CrowdControlEffect/") + icon), 1,
                                                       false);
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        UnitObject::floatingTextHook() = [this](const UnitObject::FloatingText& t) { texts.push_back(t); };
    }
    void TearDown() override {
        UnitObject::floatingTextHook() = nullptr;
        GameManager::isPause = false;
        ThreeStoreyFieldTest::TearDown();
    }

    // A monster standing on the floor at x.
    ProbeMonster& monster(float x = 0.0f) {
        auto& m = scene().createObject("Monster").addComponent<ProbeMonster>();
        // The stat record is attached before initUnit, so the refresh made there has something to
        // write to. Health is set on both sides of the call, so each test starts from 100 whatever
        // initUnit does to it.
        m.transform().setPosition({x, -2.8f, 0.0f});
        m.currentStat = std::make_shared<UnitManager::StatData>();
        m.currentHP = m.maxHP = 100.0;
        m.initUnit();
        m.currentHP = m.maxHP = 100.0;
        return m;
    }
    // -1 stands for no record, which keeps it apart from the 0 of a record that has run out but is
    // not yet ended.
    static float remain(const UnitObject& u, CC type) {
        const auto data = u.getCCData(type);
        return data == nullptr ? -1.0f : data->remainTime;
    }

    std::vector<UnitObject::FloatingText> texts;
};

TEST_F(CrowdControlTest, BossesAreNeverPushedAndShakeStunsOffSooner) {
    struct Case {
        std::string name;
        bool isBoss;
        bool isMiniBoss;
        float stun;
        bool pushed;
    };
    // A mini-boss keeps 0.666 of a stun and a boss 0.333: 3 s become 1.998 s and 0.999 s. With
    // both flags set the boss rule wins, for the stun and for the push alike.
    for (const Case& c : {
             Case{"normal", false, false, 3.0f, true},
             Case{"mini-boss", false, true, 1.998f, true},
             Case{"boss", true, false, 0.999f, false},
             Case{"boss that is also a mini-boss", true, true, 0.999f, false},
         }) {
        SCOPED_TRACE(c.name);
        ProbeMonster& m = monster();
        m.isBoss = c.isBoss;
        m.isMiniBoss = c.isMiniBoss;
        m.setCrowdControl(CC::Stun, 3.0f, 1.0);
        EXPECT_NEAR(remain(m, CC::Stun), c.stun, 1e-5f);
        m.setCrowdControl(CC::Knockback, 1.0, Dir::Right, false);
        EXPECT_EQ(m.isExistCC(CC::Knockback), c.pushed);
    }
}

TEST_F(CrowdControlTest, SlowStrengthIsKeptWithinZeroAndNinetyNine) {
    // The upper limit of 99 keeps a slowed unit moving: at 99 the probe's speed is 3 - 2.97 =
    // 0.03, where an unclamped 150 would turn it negative.
    for (const auto& [given, kept] : {std::pair{150.0, 99.0}, std::pair{-5.0, 0.0}, std::pair{40.0, 40.0}}) {
        ProbeMonster& m = monster();
        m.setCrowdControl(CC::Slow, 2.0f, given);
        ASSERT_NE(m.getCCData(CC::Slow), nullptr);
        EXPECT_EQ(m.getCCData(CC::Slow)->value, kept);
        EXPECT_EQ(m.statRefreshes, 2);  // at initialisation, then for the slow
    }
}

TEST_F(CrowdControlTest, OneRecordPerKindOnlyStrengthenedOrLengthened) {
    struct Case {
        std::string name;
        float secondDuration;
        double secondValue;
        float remainAfter;
        double valueAfter;
    };
    // The first stun is 2 s at strength 2. A weaker second one is dropped whole, even its longer
    // time; one at least as strong takes over the value, and the longer of the two times stays.
    for (const Case& c : {
             Case{"weaker and longer changes nothing", 5.0f, 1.0, 2.0f, 2.0},
             Case{"equal and longer lengthens", 5.0f, 2.0, 5.0f, 2.0},
             Case{"stronger and shorter keeps the longer time", 1.0f, 3.0, 2.0f, 3.0},
         }) {
        SCOPED_TRACE(c.name);
        ProbeMonster& m = monster();
        m.setCrowdControl(CC::Stun, 2.0f, 2.0);
        m.setCrowdControl(CC::Stun, c.secondDuration, c.secondValue);
        EXPECT_EQ(m.m_currentCCData.size(), 1u);
        EXPECT_EQ(remain(m, CC::Stun), c.remainAfter);
        EXPECT_EQ(m.getCCData(CC::Stun)->value, c.valueAfter);
    }
}

TEST_F(CrowdControlTest, ATimedCrowdControlEndsInTheFrameAfterItsTimeRanOut) {
    ProbeMonster& m = monster();
    m.setCrowdControl(CC::Stun, 0.5f, 1.0);
    m.setCrowdControl(CC::Silence, 0.0f, 1.0);
    EXPECT_EQ(m.currentState, State::Idle);
    EXPECT_TRUE(m.locked());
    EXPECT_TRUE(m.isExistCCForBlockCastSkill());
    // Taken while the record exists, because the record is gone by the time the icon's return is
    // checked.
    engine::GameObject* icon = m.getCCData(CC::Stun)->effectObject.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), &m.gameObject());  // the icon follows the unit
    // A stunned unit is held in Idle by the state lock, so this request is dropped and not kept
    // for later.
    m.setState(State::Move);
    EXPECT_EQ(m.currentState, State::Idle);  // locked

    frames(1);  // the silence of 0 s ends in the next frame; the stun counts 0.25 down
    EXPECT_FALSE(m.isExistCC(CC::Silence));
    EXPECT_EQ(remain(m, CC::Stun), 0.25f);
    frames(1);  // run out, but not yet ended
    EXPECT_TRUE(m.isExistCC(CC::Stun));
    frames(1);
    EXPECT_FALSE(m.isExistCC(CC::Stun));
    EXPECT_FALSE(m.locked());
    EXPECT_FALSE(ObjectPool::IsExistCurrentPool(icon));  // the icon went back
    m.setState(State::Move);
    EXPECT_EQ(m.currentState, State::Move);
}

TEST_F(CrowdControlTest, PausedGameTimeHoldsTheCountdownAndThePush) {
    ProbeMonster& m = monster(0.0f);
    m.setCrowdControl(CC::Stun, 0.25f, 1.0);
    m.setCrowdControl(CC::Knockback, 3.0, Dir::Right, true);
    GameManager::isPause = true;
    frames(5);
    EXPECT_EQ(remain(m, CC::Stun), 0.25f);
    EXPECT_EQ(m.transform().position().x, 0.0f);
    GameManager::isPause = false;
    // Enough for both once time runs again: the stun counts down in one frame and ends in the
    // next, and the push of 3 needs two steps of 1.875.
    frames(4);
    EXPECT_FALSE(m.isExistCC());
}

TEST_F(CrowdControlTest, AStunnedAndPushedUnitStaysLockedUntilBothEnd) {
    ProbeMonster& m = monster(0.0f);
    m.setCrowdControl(CC::Stun, 1.0f, 1.0);
    m.setCrowdControl(CC::Knockback, 1.0, Dir::Right, true);  // 1.875 a frame: over in the first step
    frames(2);
    EXPECT_FALSE(m.isExistCC(CC::Knockback));
    // The step of 1.875 is cut at the end point, so the unit stops at exactly 1 and does not
    // overshoot.
    EXPECT_FLOAT_EQ(m.transform().position().x, 1.0f);
    EXPECT_EQ(m.transform().position().z, 0.0f);
    // The end of the push must not open the lock while the stun record is still there.
    EXPECT_TRUE(m.locked());
    EXPECT_EQ(m.currentState, State::Idle);
    frames(2);
    EXPECT_TRUE(m.locked());
    frames(1);  // four quarter seconds counted, ended in the fifth frame
    EXPECT_FALSE(m.isExistCC(CC::Stun));
    EXPECT_FALSE(m.locked());
}

TEST_F(CrowdControlTest, ClearingAllUndoesTheSlowAndOpensTheLockAtOnce) {
    ProbeMonster& m = monster(0.0f);
    m.setCrowdControl(CC::Stun, 0.5f, 1.0);
    m.setCrowdControl(CC::Knockback, 10.0, Dir::Right, true);
    m.setCrowdControl(CC::Slow, 5.0f, 30.0);
    m.setCrowdControl(CC::Fear, 5.0f, 20.0);
    EXPECT_NEAR(m.currentStat->getValue(S::MoveSpeed), 2.1, 1e-9);
    EXPECT_NEAR(m.currentStat->getValue(S::CurrentAttackSpeed), 1.04, 1e-9);
    // Taken after all four requests, so the check below counts only the refreshes made by
    // clearing.
    const int refreshes = m.statRefreshes;
    m.clearAllCrowdControl();
    EXPECT_FALSE(m.isExistCC());
    EXPECT_EQ(m.statRefreshes, refreshes + 1);  // once, for the slow and the fear together
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::MoveSpeed), ProbeMonster::kMoveSpeed);
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::CurrentAttackSpeed), ProbeMonster::kAttackInterval);
    EXPECT_FALSE(m.locked());
    EXPECT_EQ(m.currentState, State::Idle);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@CC_Slow"), 0u);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@CC_Stun"), 0u);
}

// Each case starts a routine, lets it run one frame and ends its record early. A routine that
// lived on would later force the unit out of Attack, open a lock it no longer owns or go on moving
// it, so the state and the position are watched beyond the time it would have finished.
TEST_F(CrowdControlTest, AStoppedRecordsRoutineLeavesAUnitThatMovedOnAlone) {
    struct Case {
        std::string name;
        std::function<void(ProbeMonster&)> apply;
        std::function<void(ProbeMonster&)> end;
    };
    const auto clearAll = [](ProbeMonster& m) { m.clearAllCrowdControl(); };
    for (const Case& c : {
             Case{"a cleared stun", [](ProbeMonster& m) { m.setCrowdControl(CC::Stun, 0.5f, 1.0); }, clearAll},
             Case{"a cleared push", [](ProbeMonster& m) { m.setCrowdControl(CC::Knockback, 10.0, Dir::Right, true); }, clearAll},
             Case{"a cleared stun and push",
                  [](ProbeMonster& m) {
                      m.setCrowdControl(CC::Stun, 0.5f, 1.0);
                      m.setCrowdControl(CC::Knockback, 10.0, Dir::Right, true);
                  },
                  clearAll},
             Case{"a stun stopped from outside", [](ProbeMonster& m) { m.setCrowdControl(CC::Stun, 0.5f, 1.0); },
                  [](ProbeMonster& m) { m.stopCrowdControl(m.getCCData(CC::Stun), true); }},
         }) {
        SCOPED_TRACE(c.name);
        ProbeMonster& m = monster(0.0f);
        c.apply(m);
        frames(1);
        c.end(m);
        EXPECT_FALSE(m.isExistCC());
        EXPECT_FALSE(m.locked());
        m.setState(State::Attack);  // the unit goes on with its fight
        // Read after the record was ended; the one frame before that may already have moved a
        // pushed unit.
        const float x = m.transform().position().x;
        // 8 frames are 2 s, against 0.5 s for the stun and 6 steps of 1.875 for a push of 10.
        frames(8);  // long past the end of the stun and of the push
        EXPECT_EQ(m.currentState, State::Attack);
        EXPECT_EQ(m.transform().position().x, x);
        // The object stays in the scene, so it is switched off to keep it out of the following
        // cases.
        m.gameObject().setActive(false);
    }
}

TEST_F(CrowdControlTest, APushStopsInsideThePlatformAndTheField) {
    struct Case {
        std::string name;
        float x;
        float y;
        Dir direction;
        double value;
        bool ignoreGround;
        float end;
    };
    // The end point is start plus or minus the distance, then clamped. On Low, which spans -8.5 to
    // -3.5, a push of 10 from -5 aims at -15 and is held at -8.35, 0.15 inside the edge. At the
    // field's ends, -15 and 15, the margin is 0.3: 14 + 5 = 19 becomes 14.7.
    for (const Case& c : {
             Case{"free push", 0.0f, -2.8f, Dir::Right, 2.0, false, 2.0f},
             Case{"left edge of Low", -5.0f, -1.8f, Dir::Left, 10.0, false, -8.5f + 0.15f},
             Case{"right edge of Low", -5.0f, -1.8f, Dir::Right, 10.0, false, -3.5f - 0.15f},
             Case{"off Low, ignoring the ground", -5.0f, -1.8f, Dir::Left, 3.0, true, -8.0f},
             Case{"field's left end", -14.0f, -2.8f, Dir::Left, 5.0, true, -15.0f + 0.3f},
             Case{"field's right end on the floor", 14.0f, -2.8f, Dir::Right, 5.0, false, 15.0f - 0.3f},
         }) {
        SCOPED_TRACE(c.name);
        ProbeMonster& m = monster();
        m.transform().setPosition({c.x, c.y, 0.0f});
        // Run again after the move, so that the unit takes up the ground under its new position;
        // the platform limits depend on currentStayingGround.
        m.initUnit();
        m.currentHP = 100.0;
        ASSERT_NE(m.currentStayingGround.get(), nullptr);
        m.setCrowdControl(CC::Knockback, c.value, c.direction, c.ignoreGround);
        ASSERT_NE(m.getCCData(CC::Knockback), nullptr);
        // The end point is fixed when the push is set, so it can be checked before a frame has
        // run.
        EXPECT_NEAR(m.getCCData(CC::Knockback)->knockbackPosition.x, c.end, 1e-4f);
        frames(8);
        EXPECT_NEAR(m.transform().position().x, c.end, 1e-4f);
        EXPECT_FALSE(m.isExistCC(CC::Knockback));
    }
}

TEST_F(CrowdControlTest, APushWithoutGroundKeepsTheFieldLimitsAndASecondPushDoesNotDoubleTheSpeed) {
    ProbeMonster& m = monster(0.0f);
    // With no ground to stand on there are no platform edges to respect, even though the call
    // below does not ask to ignore the ground; the field's limit still applies.
    m.currentStayingGround = nullptr;
    EXPECT_NEAR(m.knockbackEndPosition(Dir::Right, 40.0, false).x, 14.7f, 1e-4f);
    m.setCrowdControl(CC::Knockback, 10.0, Dir::Right, true);
    frames(1);  // one step of 1.875
    EXPECT_NEAR(m.transform().position().x, 1.875f, 1e-4f);
    m.setCrowdControl(CC::Knockback, 10.0, Dir::Right, true);  // a new end point from here
    frames(1);
    // Two steps of 1.875. Had the first push kept moving the unit beside the second, this would be
    // 1.875 + 3.75 = 5.625.
    EXPECT_NEAR(m.transform().position().x, 3.75f, 1e-4f);
    // The second push is measured from where the unit stood when it came: 1.875 + 10.
    EXPECT_NEAR(m.getCCData(CC::Knockback)->knockbackPosition.x, 11.875f, 1e-4f);
}

TEST_F(CrowdControlTest, FullResistanceShowsImmuneAndNoneNeverResists) {
    ProbeMonster& m = monster();
    m.currentStat->setValue(S::CCIgnore, 100.0);
    for (CC type : {CC::Stun, CC::Slow, CC::Silence, CC::Fear}) m.setCrowdControl(type, 1.0f, 1.0);
    m.setCrowdControl(CC::Knockback, 1.0, Dir::Left, false);
    EXPECT_FALSE(m.isExistCC());
    // One text for each refused request, the four timed kinds and the push.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].kind, UnitObject::FloatingText::Kind::Editable);
    EXPECT_EQ(texts[0].word, "IMMUNE");
    EXPECT_NEAR(texts[0].position.y, m.topPosition().y + 0.15f, 1e-5f);
    // The text is scattered sideways by up to 0.2, so only its distance from the unit is checked.
    EXPECT_LE(std::abs(texts[0].position.x - m.topPosition().x), 0.2f + 1e-5f);

    texts.clear();
    m.currentStat->setValue(S::CCIgnore, 0.0);
    for (int i = 0; i < 20; ++i) m.setCrowdControl(CC::Silence, 1.0f, 1.0);
    EXPECT_TRUE(m.isExistCC(CC::Silence));
    EXPECT_TRUE(texts.empty());

    // Half resistance resists about half the time.
    engine::Random::setSeed(7);
    // The seed above makes the draws repeatable. Of 200 tries about 100 should be resisted, and
    // the bounds lie 40 away on either side, more than five standard deviations (about 7), so a
    // change in the draw order should not break the test.
    m.currentStat->setValue(S::CCIgnore, 50.0);
    for (int i = 0; i < 200; ++i) m.setCrowdControl(CC::Silence, 1.0f, 1.0);
    EXPECT_GT(texts.size(), 60u);
    EXPECT_LT(texts.size(), 140u);
}

TEST_F(CrowdControlTest, TheDeadTakeNoCrowdControl) {
    ProbeMonster& m = monster();
    // Health is taken away after monster() has set it, so the unit is initialised and differs from
    // a living one only by this.
    m.currentHP = 0.0;
    m.setCrowdControl(CC::Stun, 1.0f, 1.0);
    EXPECT_FALSE(m.isExistCC());
}

TEST_F(CrowdControlTest, TheIconsTakeTurnsInFrontEveryHalfSecond) {
    ProbeMonster& m = monster();
    // Lasting 100 s, the three records far outlive the 2.5 s observed here, so no icon leaves the
    // rotation by running out.
    m.setCrowdControl(CC::Slow, 100.0f, 10.0);
    m.setCrowdControl(CC::Silence, 100.0f, 1.0);
    m.setCrowdControl(CC::Stun, 100.0f, 1.0);
    engine::GameObject* slow = m.getCCData(CC::Slow)->effectObject.get();
    engine::GameObject* silence = m.getCCData(CC::Silence)->effectObject.get();
    engine::GameObject* stun = m.getCCData(CC::Stun)->effectObject.get();
    ASSERT_TRUE(slow && silence && stun);
    // Kept to show that the stun icon's depth stays as it was; its icon also sits lower, 0.3 above
    // the unit's top against 0.95 for the slow.
    const float stunDepth = stun->transform().localPosition().z;
    EXPECT_NEAR(stun->transform().position().y, m.topPosition().y + 0.3f, 1e-5f);
    EXPECT_NEAR(slow->transform().position().y, m.topPosition().y + 0.95f, 1e-5f);
    // Frames of 0.25 s: the index moves at every third frame (the timer must pass 0.5).
    std::vector<std::string> front;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        // An icon in front has a negative local z; "-" in the list means that neither of the two
        // is in front.
        const bool slowFront = slow->transform().localPosition().z < 0.0f;
        const bool silenceFront = silence->transform().localPosition().z < 0.0f;
        front.push_back(slowFront ? "slow" : silenceFront ? "silence" : "-");
        EXPECT_EQ(stun->transform().localPosition().z, stunDepth);  // the stun icon takes no part
    }
    // The timer reads 0.25, 0.5, 0.75, and since 0.5 does not exceed the limit, the third frame is
    // the first to move the index. The new order shows one frame later, so slow appears in the
    // fourth entry and silence in the seventh.
    EXPECT_EQ(front, (std::vector<std::string>{"-", "-", "-", "slow", "slow", "slow", "silence", "silence", "silence", "-"}));
}

}  // namespace
