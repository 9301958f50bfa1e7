/*
 * Drives path finding frame by frame on small fields: walking, jumping, portals, following a
 * leader, and what happens when a job fails, is interrupted or is replaced. A test puts a unit on
 * a ground, calls startPathFind and runs frames until the unit's entry leaves CharacterManager's
 * job map, which is how a finished job is recognised. A retry puts a new parameter object under
 * the same unit, so comparing pointers tells a restarted job from one that goes on. Units of
 * finished cases are deactivated so that they do not disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "support/listed_character.h"
#include "support/field_mode_fixture.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"

namespace {

using Input = CharacterManager::InputType;
using FieldType = FieldManager::FieldType;
using State = StateManager::State;
using S = StatManager::StatType;

// Walkers on the three-storey field (Field1_1 of an account whose current character is "Velor"):
// MoveSpeed 3, and a character manager that runs the jobs.
class CharacterManagerPathFindTest : public test::FieldModeTest {
protected:
    // The record is put on Field1_1, so targets on other fields are judged from there.
    void SetUp() override {
        FieldModeTest::SetUp();
        characters = &managersWithGame().addComponent<CharacterManager>();
        me = accountWithWarrior();
        me->currentFieldType = FieldType::Field1_1;
    }
    // The order count is static; a test that fails between raising and clearing it would otherwise
    // pass it on to the next.
    void TearDown() override {
        JoystickController::receivedOrderCountOnCurrentFrame = 0;
        FieldModeTest::TearDown();
    }

    // A character standing at (x, y) on the record (a simulated player's own record unless the
    // player's current one is given), listed on the field.
    CharacterObject& unitAt(float x, float y, std::shared_ptr<DataManager::CharacterData> record = nullptr) {
        if (record == nullptr) {
            record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Walker");
            record->currentFieldType = FieldType::Field1_1;
        }
        // Hit points and stats are set after initUnit, so the tests' values replace whatever it
        // gave. The unit is then listed on the field and given one frame before a test uses it.
        auto& c = scene().createObject(record->characterName).addComponent<CharacterObject>();
        c.currentUnitType = UnitManager::UnitType::Character;
        c.currentCharacterData = record;
        c.isMine = record->isMine;
        c.transform().setPosition({x, y, 0.0f});
        c.initUnit();
        c.currentHP = c.maxHP = 100.0;
        c.currentStat = std::make_shared<UnitManager::StatData>();
        c.currentStat->setValue(S::MoveSpeed, 3.0);
        c.setState(State::Idle);
        test::listOnField(scene(), c);
        frames(1);
        return c;
    }
    // The unit's registered job, or nullptr.
    static const CharacterManager::PathFindParameter* job(const AutoPlayableUnitObject& unit) {
        // The pointer is borrowed from the map, so once the job is gone it serves only for
        // comparison.
        const auto it = CharacterManager::m_pathFindingCoroutines.find(&unit);
        return it != CharacterManager::m_pathFindingCoroutines.end() ? it->second.get() : nullptr;
    }
    // Runs frames until the check passes (true) or n frames have gone (false).
    template <class Check>
    bool framesUntil(int n, Check check) {
        // The check runs before each frame and once more after the last, so a condition that
        // already holds costs no frame and one met by the last frame still counts.
        for (int i = 0; i < n; ++i) {
            if (check()) return true;
            frames(1);
        }
        return check();
    }
    static float x(const UnitObject& u) { return u.transform().position().x; }

    CharacterManager* characters = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

// A steep slope from (0, -2.8) to (10, 2.2) over a shelf spanning 3.75 .. 6.65 at height -1: the x
// distances between the grounds' opposite ends name one end, the squared distances between the end
// points the other.
constexpr const char* kSlopeOverShelfText =
    "field SlopeOverShelf\n"
    "size 30 8\n"
    "world Rirozu\n"
    "in-portal -13.5 -2.8\n"
    "out-portal 13.5 -2.8\n"
    "floor Floor -3.3 1\n"
    "platform Slope 1 5 10 edge -5,-0.8 5,4.2\n"
    "platform Shelf 2 5.2 2\n";

// Take the slope to the shelf, with the heights above. Slope right to shelf left is 6.25 across
// and 3.2 high, squared 49.3; slope left to shelf right is 6.65 across and 1.8 high, squared 47.5.
// The second is smaller, so the edge is 6.65, while x alone would prefer 6.25 and give 3.75.
TEST_F(CharacterManagerPathFindTest, TheEdgeToWalkToIsChosenByTheSquaredDistancesBetweenEndPoints) {
    load("SlopeOverShelf", kSlopeOverShelfText);
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        // Matters only when starting from the bottom ground: from 3.0 the left end is 0.75 away
        // and the right 3.65, from 7.0 it is 3.25 against 0.35.
        float unitX;
        float edge;
    };
    // The x distances alone would give 3.75 in the first two cases.
    for (const Case& c : {Case{"the shelf within the slope: its right end", "Slope", "Shelf", 1.0f, 6.65f},
                          Case{"the slope beyond the shelf: the shelf's right end", "Shelf", "Slope", 5.0f, 6.65f},
                          Case{"from the bottom ground: the nearer end, left", "Floor", "Shelf", 3.0f, 3.75f},
                          Case{"from the bottom ground: the nearer end, right", "Floor", "Shelf", 7.0f, 6.65f}}) {
        SCOPED_TRACE(c.name);
        GroundObject* from = ground(c.from);
        GroundObject* to = ground(c.to);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_NEAR(CharacterManager::getEdgeWalkX(c.unitX, *from, *to), c.edge, 1e-4f);
    }
}

// Field1_2 comes after the current field and is reached through the out-portal at 13.5, World_1
// comes before it and is reached through the in-portal at -13.5.
TEST_F(CharacterManagerPathFindTest, AnotherFieldIsReachedThroughThePortalOnItsSideInFieldOrder) {
    struct Case {
        FieldType target;
        float portalX;
    };
    for (const Case& c : {Case{FieldType::Field1_2, 13.5f}, Case{FieldType::World_1, -13.5f}}) {
        SCOPED_TRACE(record::enumName(c.target));
        CharacterObject& walker = unitAt(0.0f, -2.8f);
        // Counts the callback, which has to run exactly once per job.
        int arrived = 0;
        CharacterManager::startPathFind(&walker, c.target, [&arrived] { ++arrived; }, false);
        ASSERT_NE(job(walker), nullptr);
        EXPECT_TRUE(walker.isPathFindPlaying);
        // The simulated player goes through the portal with Up; on its new field the job ends.
        ASSERT_TRUE(framesUntil(400, [&] { return walker.currentCharacterData->currentFieldType == c.target; }))
            << "at " << x(walker) << ", " << walker.transform().position().y << " on " << (walker.currentStayingGround ? walker.currentStayingGround->gameObject().name() : "none");
        EXPECT_NEAR(x(walker), c.portalX, 0.1f);
        // The record's field changes first; the job gets two more frames to notice it, call back
        // and unregister.
        frames(2);
        EXPECT_EQ(job(walker), nullptr);
        EXPECT_FALSE(walker.isPathFindPlaying);
        EXPECT_EQ(arrived, 1);
        walker.gameObject().setActive(false);
    }
}

// Standing again on a ground this job has already used means the climb went wrong. The job is then
// replaced by a new one with the same target instead of carrying on with its old route.
TEST_F(CharacterManagerPathFindTest, ALandingBackOnAGroundStoodOnStartsOver) {
    CharacterObject& walker = unitAt(-6.0f, -2.8f);
    CharacterManager::startPathFind(&walker, engine::Vector2{-2.0f, -0.8f}, [] {});
    // Waits until the unit really stands on Low and no longer jumps, so that both Floor and Low
    // count as grounds it has stood on.
    ASSERT_TRUE(framesUntil(200, [&] {
        return walker.currentStayingGround.get() == ground("Low") && walker.isStayingOnGround() && !walker.isJumping;
    }));
    const auto* first = job(walker);
    // Put in the air beside Low, it falls back onto the floor it stood on first.
    walker.transform().setPosition({-10.0f, -2.0f, 0.0f});
    ASSERT_TRUE(framesUntil(60, [&] { return walker.currentStayingGround.get() == ground("Floor") && walker.isStayingOnGround(); }));
    frames(2);
    // Checked separately, because a missing job would also differ from the first.
    ASSERT_NE(job(walker), nullptr);
    EXPECT_NE(job(walker), first);
    // The new job climbs again and arrives.
    EXPECT_TRUE(framesUntil(900, [&] { return job(walker) == nullptr; }));
    EXPECT_EQ(walker.currentStayingGround.get(), ground("Middle"));
}

// With a follow distance of 1.6, three times it is 4.8, so a leader at 5.0 is too far to walk to.
// The distance less 0.2 is 1.4, so a leader at 1.3 is close enough to stand still.
TEST_F(CharacterManagerPathFindTest, AFollowerFarAwayIsPutBesideItsLeaderAndOneCloseByStands) {
    struct Case {
        std::string name;
        float leaderX;
        float followerXAfter;
    };
    for (const Case& c : {
             Case{"3 x the follow distance away: put at the leader", 5.0f, 5.0f},
             Case{"closer than the distance less 0.2: stands", 1.3f, 0.0f},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject& leader = unitAt(c.leaderX, -2.8f);
        CharacterObject& follower = unitAt(0.0f, -2.8f);
        // A held direction is set beforehand, so reading no input afterwards shows that the job
        // released it.
        follower.currentMoveInputType = Input::MoveRight;
        CharacterManager::startPathFind(&follower, &leader, 1.6f);
        frames(30);
        EXPECT_NEAR(x(follower), c.followerXAfter, 1e-3f);
        EXPECT_EQ(follower.currentMoveInputType, Input::NoMoveInput);
        ASSERT_NE(job(follower), nullptr);  // a follower keeps following
        CharacterManager::stopPathFind(&follower);
        leader.gameObject().setActive(false);
        follower.gameObject().setActive(false);
    }
}

// The limit for a jump on the spot lies between the two cases, 1.1 and 1.2 below the platform. In
// the second layout the slope rises by 0.25 just right of the start, so a short walk brings the
// unit within reach.
TEST_F(CharacterManagerPathFindTest, AGroundUpToOnePointOneAboveIsJumpedOntoInPlaceAndOneHigherFromTheJumpPoint) {
    struct Case {
        std::string name;
        const char* slope;
        bool walksFirst;
    };
    for (const Case& c : {
             Case{"1.1 below the platform: a jump from where it stands", "edge -4,0.1 4,0.1", false},
             Case{"1.2 below it: a walk up the slope to the jump point first", "edge -4,0 -1.2,0 -0.7,0.25 1,0.25 4,0.25", true},
         }) {
        SCOPED_TRACE(c.name);
        const std::string name = c.walksFirst ? "StepsHigh" : "StepsLow";
        const std::string text = "field " + name + std::string("\nsize 20 8\nworld Rirozu\nin-portal -8.5 -2.8\nout-portal 8.5 -2.8\n") +
                                 "floor Floor -3.3 1\nplatform Slope 1 0 8 " + c.slope + "\nplatform Above 2 0 2\n";
        load(name, text.c_str());
        // The start height is read from the slope itself, because the two layouts differ in height
        // at x = -1.2.
        const float startY = GroundManager::getStayingGroundPosition({-1.2f, 0.0f}, ground("Slope")).y;
        CharacterObject& walker = unitAt(-1.2f, startY);
        CharacterManager::startPathFind(&walker, engine::Vector2{0.0f, -0.8f}, [] {});
        ASSERT_TRUE(framesUntil(120, [&] { return walker.isJumping; }));
        // The start is at -1.2, so a jump beyond -1.1 proves that the unit walked first; in the
        // other case x must not have changed at all.
        if (c.walksFirst)
            EXPECT_GT(x(walker), -1.1f);
        else
            EXPECT_FLOAT_EQ(x(walker), -1.2f);
        EXPECT_TRUE(framesUntil(300, [&] { return job(walker) == nullptr; }));
        EXPECT_EQ(walker.currentStayingGround.get(), ground("Above"));
        walker.gameObject().setActive(false);
    }
}

// The input is already cleared when startPathFind returns, before any frame has run, so the job's
// first step happens inside the call. The walk to the right begins one frame later.
TEST_F(CharacterManagerPathFindTest, AWalkToAnEdgeStandsStillOnItsFirstFrame) {
    // From Top to Ledge only an edge jump leads.
    CharacterObject& walker = unitAt(2.5f, 0.2f);
    walker.currentMoveInputType = Input::MoveLeft;
    CharacterManager::startPathFind(&walker, engine::Vector2{6.5f, 0.2f}, [] {});
    EXPECT_EQ(walker.currentMoveInputType, Input::NoMoveInput);
    EXPECT_FLOAT_EQ(x(walker), 2.5f);
    frames(1);
    EXPECT_EQ(walker.currentMoveInputType, Input::MoveRight);
    EXPECT_TRUE(framesUntil(300, [&] { return job(walker) == nullptr; }));
    EXPECT_EQ(walker.currentStayingGround.get(), ground("Ledge"));
}

// The target at x = 20 lies beyond the portals at 13.5, so no attempt can succeed. The unit must
// still keep a job and its playing flag in every frame, between attempts as well.
TEST_F(CharacterManagerPathFindTest, WithoutARouteTheUnitWandersAShortWhileAndTriesAgain) {
    // A fixed seed makes the random wandering the same on every run.
    engine::Random::setSeed(11);
    CharacterObject& walker = unitAt(0.0f, -2.8f);
    CharacterManager::startPathFind(&walker, engine::Vector2{20.0f, 0.0f}, [] {});  // beside the field
    int tries = 1;
    const CharacterManager::PathFindParameter* last = job(walker);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_NE(job(walker), nullptr);
        EXPECT_TRUE(walker.isPathFindPlaying);
        // A different parameter object means that a new attempt has begun.
        if (job(walker) != last) ++tries;
        last = job(walker);
    }
    // One try every 0.1 to 0.3 s.
    EXPECT_GE(tries, 4);
    EXPECT_LE(tries, 11);
}

// Both runs are interrupted by the same input and differ only in isMovingToMapBeforeDie. An
// ordinary walk starts again as a new job after the wait, while the way back is dropped and its
// flag lowered.
TEST_F(CharacterManagerPathFindTest, AfterTheKeysTheWayBackToTheDeathFieldIsGivenUpInsteadOfRestarted) {
    for (const bool wayBack : {false, true}) {
        SCOPED_TRACE(wayBack ? "walking back to the death field" : "walking");
        // Uses the account's current record, since the keys steer the player's own character and
        // not a simulated one.
        CharacterObject& walker = unitAt(0.0f, -2.8f, me);
        CharacterManager::isMovingToMapBeforeDie = wayBack;
        CharacterManager::startPathFind(&walker, FieldType::Field1_2, [] {}, false);
        const auto* first = job(walker);
        // One order during a single frame is enough to interrupt; the count is taken back at once,
        // so that the wait afterwards runs without input.
        JoystickController::receivedOrderCountOnCurrentFrame = 1;
        frames(1);
        JoystickController::receivedOrderCountOnCurrentFrame = 0;
        EXPECT_FALSE(walker.isPathFindPlaying);
        EXPECT_EQ(job(walker), first);  // interrupted, still registered
        frames(40);                     // past the 0.5 s wait
        EXPECT_FALSE(CharacterManager::isMovingToMapBeforeDie);
        if (wayBack) {
            EXPECT_EQ(job(walker), nullptr);
        } else {
            ASSERT_NE(job(walker), nullptr);
            EXPECT_NE(job(walker), first);
            EXPECT_TRUE(walker.isPathFindPlaying);
        }
        CharacterManager::stopPathFind(&walker);
        walker.gameObject().setActive(false);
    }
}

// The landing of a jump is reported to the job that started it, and by then another may have taken
// its place. The old job must stay without effect, and the new target must still be reached and
// reported once.
TEST_F(CharacterManagerPathFindTest, ALandingAfterTheJobWasReplacedChangesNothing) {
    CharacterObject& walker = unitAt(-6.0f, -2.8f);
    CharacterManager::startPathFind(&walker, engine::Vector2{-6.0f, -1.8f}, [] {});
    ASSERT_TRUE(framesUntil(30, [&] { return walker.isJumping; }));
    // A shared pointer is held, because the map drops the old job when the new one starts and its
    // flags are read after that.
    const std::shared_ptr<CharacterManager::PathFindParameter> jumping = CharacterManager::m_pathFindingCoroutines.at(&walker);
    // A new request while the jump onto Low is in the air: the old job's landing marks nothing.
    int arrived = 0;
    CharacterManager::startPathFind(&walker, engine::Vector2{-12.0f, -2.8f}, [&arrived] { ++arrived; });
    EXPECT_TRUE(jumping->isStopped);
    ASSERT_TRUE(framesUntil(120, [&] { return !walker.isJumping; }));
    EXPECT_FALSE(jumping->isArrived);
    EXPECT_TRUE(framesUntil(600, [&] { return job(walker) == nullptr; }));
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(x(walker), -12.0f, 0.1f);
}

// The map is keyed by the unit's address, so the entry has to go when the unit does. The walker
// must not be touched after destroy, which is why only the map is checked; the leader has no job
// of its own.
TEST_F(CharacterManagerPathFindTest, AUnitBackInItsPoolEndsItsJob) {
    CharacterObject& walker = unitAt(0.0f, -2.8f);
    CharacterObject& leader = unitAt(3.0f, -2.8f);
    CharacterManager::startPathFind(&walker, &leader, 1.6f);
    ASSERT_NE(job(walker), nullptr);
    // A destroyed unit reads null like a recycled one.
    engine::GameObject::destroy(&walker.gameObject());
    frames(2);
    EXPECT_TRUE(CharacterManager::m_pathFindingCoroutines.empty());
}

}  // namespace
