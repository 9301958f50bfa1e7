/*
 * Drives characters through receiveOrder and checks their position, state, facing and stored input
 * after a known number of frames. The fixture builds each hero by hand, so its speed and attack
 * interval are exact; a frame is a sixtieth of a second, so 60 frames walk 3 units. An order is
 * accepted or refused within the call, and the frames that follow carry it out. The pause flag,
 * the time scale and the joystick's order counter are static and outlive a test, so they are set
 * explicitly. The portal question at the end runs in the in-game scene instead, with its character
 * pool and a recording dialog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "monsters/pet_object.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "support/three_storey_field.h"
#include "units/auto_playable_unit_object.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"

namespace {

using Input = CharacterManager::InputType;
using State = StateManager::State;
using S = StatManager::StatType;
using CC = UnitManager::CrowdControlType;

// Scripted frames of a character on the three-storey field (surfaces: floor -2.8, Low -1.8 over
// x -8.5 .. -3.5, Middle -0.8 over -4.5 .. 0.5; the field spans -15 .. 15, in-portal x -13.5).
class OrderIntakeTest : public test::ThreeStoreyFieldTest {
protected:
    // The base set-up goes first, because the scene it builds must hold the Managers object before
    // GameManager can be added. Time scale and pause are static, so a value left by an earlier
    // test would change how far the frames here move a unit.
    void SetUp() override {
        ThreeStoreyFieldTest::SetUp();
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        scene().find("Managers")->addComponent<GameManager>();
    }
    // Lifts the pause before the base tears down, so that a test which ends while paused does not
    // hand a paused game to the next one.
    void TearDown() override {
        GameManager::isPause = false;
        ThreeStoreyFieldTest::TearDown();
    }

    // A character standing at (x, y): MoveSpeed 3, one basic attack every 0.8 s.
    CharacterObject& unitAt(float x, float y) {
        // Each call makes another object named Hero and leaves the earlier ones in the scene;
        // tests that loop over cases therefore switch the old hero off themselves.
        auto& c = scene().createObject("Hero").addComponent<CharacterObject>();
        c.currentUnitType = UnitManager::UnitType::Character;
        c.currentCharacterData = std::make_shared<DataManager::CharacterData>();
        c.transform().setPosition({x, y, 0.0f});
        c.initUnit();
        // HP and the stat block are written after initUnit, so these numbers stand whatever the
        // initialisation put there.
        c.currentHP = c.maxHP = 100.0;
        c.currentStat = std::make_shared<UnitManager::StatData>();
        c.currentStat->setValue(S::MoveSpeed, 3.0);
        c.currentStat->setValue(S::CurrentAttackSpeed, 0.8);
        c.setState(State::Idle);
        // One frame lets the unit find its ground before the first order. The platform test reads
        // currentStayingGround straight after this call and relies on it.
        frames(1);
        return c;
    }
    static float x(const UnitObject& u) { return u.transform().position().x; }
    static float y(const UnitObject& u) { return u.transform().position().y; }
};

TEST_F(OrderIntakeTest, WalkingFollowsTheOrdersAndStopsInsideTheFieldsEdges) {
    CharacterObject& hero = unitAt(-10.0f, -2.8f);
    hero.receiveOrder(Input::MoveRight, true);
    EXPECT_EQ(hero.currentState, State::Move);
    frames(60);
    EXPECT_NEAR(x(hero), -7.0f, 0.1f);  // 3 units a second
    EXPECT_FLOAT_EQ(y(hero), -2.8f);
    EXPECT_EQ(hero.currentDirection, MovingObject::Direction::Right);
    hero.receiveOrder(Input::MoveLeft, true);
    // Half a second back at the same speed: -7 - 1.5 = -8.5. The new order replaces the old one
    // without a NoMoveInput between them.
    frames(30);
    EXPECT_NEAR(x(hero), -8.5f, 0.1f);
    EXPECT_EQ(hero.currentDirection, MovingObject::Direction::Left);
    hero.receiveOrder(Input::NoMoveInput, true);
    frames(2);
    EXPECT_EQ(hero.currentState, State::Idle);
    const float stopped = x(hero);
    // The comparison is exact, so once the unit is idle it must not slide at all.
    frames(10);
    EXPECT_FLOAT_EQ(x(hero), stopped);

    // The walk toward an edge ends 0.3 inside it.
    CharacterObject& runner = unitAt(13.0f, -2.8f);
    runner.receiveOrder(Input::MoveRight, false);
    // The order stays in force until replaced. From 13 to 14.7 takes 1.7 / 3 = 0.57 s, about 34
    // frames; the way back to -14.7 is 29.4 units or 588 frames, so both waits leave time to run
    // into the limit.
    frames(120);
    EXPECT_FLOAT_EQ(x(runner), 14.7f);
    runner.receiveOrder(Input::MoveLeft, false);
    frames(700);
    EXPECT_FLOAT_EQ(x(runner), -14.7f);
}

TEST_F(OrderIntakeTest, AJumpFromTheFloorLandsOnThePlatformAboveAndRunsItsEndAction) {
    // At x -6 Low is the one platform overhead, since Middle begins at -4.5, so the landing ground
    // is not in doubt.
    CharacterObject& hero = unitAt(-6.0f, -2.8f);
    EXPECT_FLOAT_EQ(hero.getJumpVelocity(), 14.5f);  // no balance table: the base values
    int landed = 0;
    hero.receiveOrder(Input::Jump, true, [&] { ++landed; });
    EXPECT_TRUE(hero.isJumping);
    // The order is counted within the accepting call, before a frame has run. Refused orders leave
    // the counter alone, as the test of blocked units checks.
    EXPECT_EQ(JoystickController::receivedOrderCountOnCurrentFrame, 1);
    frames(120);
    EXPECT_FALSE(hero.isJumping);
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(y(hero), -1.8f);
    EXPECT_EQ(hero.currentStayingGround.get(), ground("Low"));
}

TEST_F(OrderIntakeTest, AJumpInTheAirOrOffTheSurfaceIsRefusedAndItsEndActionNeverRuns) {
    CharacterObject& hero = unitAt(-10.0f, -2.8f);
    int ended = 0;
    // No frame runs between the move and the order, so gravity cannot close the gap first: 0.01 is
    // already enough to refuse a jump.
    hero.transform().setPosition({-10.0f, -2.79f, 0.0f});  // 0.01 above the floor
    hero.receiveOrder(Input::Jump, false, [&] { ++ended; });
    EXPECT_FALSE(hero.isJumping);
    frames(10);  // back on the floor by its own gravity
    ASSERT_FLOAT_EQ(y(hero), -2.8f);
    hero.receiveOrder(Input::Jump, false, [&] { ++ended; });
    ASSERT_TRUE(hero.isJumping);
    // Five frames after take-off the unit is still well in the air, so both orders below meet a
    // running jump.
    frames(5);
    hero.receiveOrder(Input::Jump, false, [&] { ++ended; });  // in the air
    hero.receiveOrder(Input::DownJump, false, [&] { ++ended; });
    frames(120);
    // Four orders share this counter. A refused order's end action runs neither at once nor after
    // the landing, so a caller cannot count on it being called.
    EXPECT_EQ(ended, 1);  // only the one jump that started
}

TEST_F(OrderIntakeTest, TwoDownsWithinHalfASecondDropThroughThePlatform) {
    CharacterObject& hero = unitAt(-6.0f, -1.8f);
    ASSERT_EQ(hero.currentStayingGround.get(), ground("Low"));
    hero.receiveOrder(Input::Down, true);
    EXPECT_EQ(hero.currentUpDownInputType, Input::Down);
    EXPECT_FALSE(hero.isJumping);  // a single Down does nothing more
    frames(40);                     // 0.67 s: too late for a pair
    // This Down is too late to complete a pair but opens a new one: the next follows 20 frames or
    // 0.33 s after it and makes the drop.
    hero.receiveOrder(Input::Down, true);
    EXPECT_FALSE(hero.isJumping);
    frames(20);
    int landed = 0;
    hero.receiveOrder(Input::Down, true, [&] { ++landed; });
    ASSERT_TRUE(hero.isJumping);
    float highest = y(hero);
    // Steps one frame at a time to catch the top of the hop, which a single longer wait would
    // miss. The limit of 120 ends the loop if the jump never does.
    for (int i = 0; i < 120 && hero.isJumping; ++i) {
        frames(1);
        highest = std::max(highest, y(hero));
    }
    EXPECT_GT(highest, -1.8f);  // the hop up
    EXPECT_EQ(landed, 1);
    // isJumping clears and the end action runs when the drop itself is over, which may be above
    // the floor; the remaining way down needs frames of its own.
    frames(120);
    EXPECT_FLOAT_EQ(y(hero), -2.8f);  // then its own fall onto the floor
    EXPECT_EQ(hero.currentStayingGround.get(), ground("Floor"));

    // On the bottom ground two Downs find nothing below.
    hero.receiveOrder(Input::NoUpDownInput, true);
    // NoUpDownInput is not stored as itself but resets the input to None.
    EXPECT_EQ(hero.currentUpDownInputType, Input::None);
    hero.receiveOrder(Input::Down, true);
    // One frame apart is well inside the half second, so the refusal comes from the missing ground
    // below and not from the timing.
    frames(1);
    hero.receiveOrder(Input::Down, true);
    EXPECT_FALSE(hero.isJumping);
}

TEST_F(OrderIntakeTest, WalkingOffAPlatformFallsOntoTheGroundBelow) {
    CharacterObject& hero = unitAt(-4.0f, -1.8f);
    hero.receiveOrder(Input::MoveRight, false);
    // 30 frames cover up to 1.5 units, from -4 towards -2.5, and Low ends at -3.5. Middle also
    // spans this x but lies higher, so the floor is what is left to fall onto.
    frames(30);
    hero.receiveOrder(Input::NoMoveInput, false);
    frames(120);
    EXPECT_FLOAT_EQ(y(hero), -2.8f);
    EXPECT_EQ(hero.currentStayingGround.get(), ground("Floor"));
}

TEST_F(OrderIntakeTest, UnitsOutOfTheFieldArePutBackOnTheBottomGround) {
    struct Case {
        std::string name;
        engine::Vector2 at;
        float expectedX;
    };
    // Depth decides the x: 0.7 under the floor keeps the unit's own x, while 0.15 under it, like
    // leaving by either side, sends it to the in-portal.
    for (const Case& c : {Case{"far below: at its own x", {2.0f, -3.5f}, 2.0f},
                          Case{"just below: at the in-portal", {2.0f, -2.95f}, -13.5f},
                          Case{"beyond the right edge", {15.5f, -2.8f}, -13.5f},
                          Case{"beyond the left edge", {-15.5f, -1.0f}, -13.5f}}) {
        SCOPED_TRACE(c.name);
        CharacterObject& hero = unitAt(0.0f, -2.8f);
        // Written directly, because a walk stops at 14.7 and could never carry the unit past the
        // edge.
        hero.transform().setPosition({c.at.x, c.at.y, 0.0f});
        frames(2);
        EXPECT_FLOAT_EQ(x(hero), c.expectedX);
        EXPECT_FLOAT_EQ(y(hero), -2.8f);
        EXPECT_EQ(hero.currentStayingGround.get(), ground("Floor"));
        hero.gameObject().setActive(false);
    }
}

TEST_F(OrderIntakeTest, AttacksArePacedAndADroppedOrderDoesNotResetTheTimer) {
    CharacterObject& hero = unitAt(-10.0f, -2.8f);
    hero.receiveOrder(Input::Attack, true);  // a fresh unit waits one interval too
    EXPECT_EQ(hero.currentState, State::Idle);
    // 48 frames are 0.8 s, the full interval set in unitAt.
    frames(48);
    hero.receiveOrder(Input::Attack, true);
    EXPECT_EQ(hero.currentState, State::Attack);
    EXPECT_EQ(hero.timerForAttack, 0.0f);
    hero.receiveOrder(Input::MoveLeft, true);  // stored only
    EXPECT_EQ(hero.currentState, State::Attack);
    EXPECT_EQ(hero.currentMoveInputType, Input::MoveLeft);
    // Ends the attack by hand, so the test does not depend on how long the attack's own routine
    // lasts.
    hero.setState(State::Idle);
    frames(30);
    hero.receiveOrder(Input::Attack, true);  // 0.5 s after the last one
    EXPECT_EQ(hero.currentState, State::Idle);
    EXPECT_NEAR(hero.timerForAttack, 0.5f, 0.02f);
    // 0.5 s plus 20 frames gives about 0.83 s, past the interval. Had the refused order reset the
    // timer, it would stand at 0.33 s and this attack would be refused too.
    frames(20);
    hero.receiveOrder(Input::Attack, true);
    EXPECT_EQ(hero.currentState, State::Attack);
}

TEST_F(OrderIntakeTest, OrdersUnderStunKnockbackWaitOrPauseOrWhileDeadAreDropped) {
    struct Case {
        std::string name;
        std::function<void(CharacterObject&)> set;
    };
    // Four cases act on the unit itself; pause is a global flag that would carry over into the
    // next pass, so it is cleared at the end of each.
    for (const Case& c : {Case{"stun", [](CharacterObject& u) { u.setCrowdControl(CC::Stun, 5.0f, 0.0); }},
                          Case{"knockback", [](CharacterObject& u) { u.setCrowdControl(CC::Knockback, 2.0, MovingObject::Direction::Left, false); }},
                          Case{"wait", [](CharacterObject& u) { u.setState(State::Wait); }},
                          Case{"pause", [](CharacterObject&) { GameManager::isPause = true; }},
                          Case{"dead", [](CharacterObject& u) { u.decreaseHP(1000.0, 0.0, nullptr, false, false, 1.0f, true, true); }}}) {
        SCOPED_TRACE(c.name);
        CharacterObject& hero = unitAt(-10.0f, -2.8f);
        c.set(hero);
        // Read after the case is applied, since a stun or a death may itself change the state;
        // what counts is that the orders change nothing further.
        const State before = hero.currentState;
        // The counter is static and may hold an earlier count; from zero, a final 0 proves that
        // none of the four orders was taken.
        JoystickController::receivedOrderCountOnCurrentFrame = 0;
        hero.receiveOrder(Input::MoveRight, true);
        hero.receiveOrder(Input::Attack, true);
        hero.receiveOrder(Input::Skill, true);
        hero.receiveOrder(Input::Jump, true);
        EXPECT_EQ(hero.currentState, before);
        EXPECT_FALSE(hero.isJumping);
        EXPECT_EQ(JoystickController::receivedOrderCountOnCurrentFrame, 0);
        GameManager::isPause = false;
        hero.gameObject().setActive(false);
    }
}

TEST_F(OrderIntakeTest, UpAwayFromThePortalsChangesNothingAndAtTheLastFieldStays) {
    CharacterObject& hero = unitAt(0.0f, -2.8f);
    // The field is a value in the character's record, so the test changes fields by writing it;
    // the ground underfoot stays the same.
    hero.currentCharacterData->currentFieldType = FieldManager::FieldType::Field5_22;
    hero.receiveOrder(Input::Up, false);
    EXPECT_EQ(hero.currentUpDownInputType, Input::Up);
    EXPECT_EQ(hero.currentCharacterData->currentFieldType, FieldManager::FieldType::Field5_22);
    // A simulated player at the out-portal of the last field of the chain stays on it.
    hero.transform().setPosition({13.5f, -2.8f, 0.0f});
    hero.receiveOrder(Input::Up, false);
    EXPECT_EQ(hero.currentCharacterData->currentFieldType, FieldManager::FieldType::Field5_22);
    // At the in-portal of the first town there is no field before it.
    hero.currentCharacterData->currentFieldType = FieldManager::FieldType::World_1;
    hero.transform().setPosition({-13.5f, -2.8f, 0.0f});
    hero.receiveOrder(Input::Up, false);
    EXPECT_EQ(hero.currentCharacterData->currentFieldType, FieldManager::FieldType::World_1);
}

TEST_F(OrderIntakeTest, AnAttackOrACastInTheAirWithoutAWalkingDirectionKeepsTheFacing) {
    using Dir = MovingObject::Direction;
    struct Case {
        std::string name;
        State state;
        Dir facing;
    };
    // Both sides are tried for the attack, because a routine that read a missing direction as one
    // fixed side would still pass on that side.
    for (const Case& c : {
             Case{"attack facing right", State::Attack, Dir::Right},
             Case{"attack facing left", State::Attack, Dir::Left},
             Case{"cast facing left", State::CastSkill, Dir::Left},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject& hero = unitAt(-10.0f, -2.8f);  // initialised: no walking direction yet
        hero.setDirection(c.facing);
        hero.receiveOrder(Input::Jump, false);
        ASSERT_TRUE(hero.isJumping);
        // Set directly, since an Attack order would be refused: a fresh unit has to wait out its
        // interval first.
        hero.setState(c.state);  // the state's routine steers while the unit jumps
        frames(5);
        ASSERT_TRUE(hero.isJumping);
        EXPECT_EQ(hero.currentDirection, c.facing);
        EXPECT_FLOAT_EQ(x(hero), -10.0f);
        hero.gameObject().setActive(false);
    }
}

TEST_F(OrderIntakeTest, InitialisingAPetOrACharacterStopsItsPathFinding) {
    auto& pet = scene().createObject("Pet").addComponent<PetObject>();
    pet.currentHP = pet.maxHP = 100.0;
    CharacterObject& hero = unitAt(-10.0f, -2.8f);
    // For the pet this is the test's first initUnit, for the hero the second after unitAt, so the
    // stop has to work on a first and on a repeated initialisation.
    for (AutoPlayableUnitObject* unit : {static_cast<AutoPlayableUnitObject*>(&pet), static_cast<AutoPlayableUnitObject*>(&hero)}) {
        SCOPED_TRACE(unit->gameObject().name());
        unit->currentMoveInputType = Input::MoveRight;
        unit->isPathFindPlaying = true;
        unit->initUnit();
        EXPECT_EQ(unit->currentMoveInputType, Input::NoMoveInput);  // the stop's order
        EXPECT_FALSE(unit->isPathFindPlaying);
    }
}

TEST_F(OrderIntakeTest, TheHitInvincibilityBlinksForOneSecond) {
    CharacterObject& hero = unitAt(-10.0f, -2.8f);
    hero.m_isInvincible = true;
    // 30 frames are 0.5 s, inside the second; 31 more make 61 or 1.02 s, just past it. The timer
    // must return to 0 or the next invincibility would be cut short.
    frames(30);
    EXPECT_TRUE(hero.m_isInvincible);
    frames(31);
    EXPECT_FALSE(hero.m_isInvincible);
    EXPECT_EQ(hero.m_invincibleTimer, 0.0f);
}

// The party question before a portal in the in-game scene.
using PortalQuestionTest = test::IngameSceneTest;

TEST_F(PortalQuestionTest, AYesAfterTheCharacterWentBackToItsPoolMovesNothing) {
    using Field = FieldManager::FieldType;
    auto& dialog = scene().createObject("Dialog").addComponent<test::RecordingDialog>();
    dialog.install();
    const auto record = playWarrior(Field::Field1_1, "Hero");
    frames(2);
    CharacterObject* walker = hero();
    ASSERT_NE(walker, nullptr);
    auto stranger = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, std::string("Stranger"));
    stranger->isMine = false;
    // A party member besides the walker is what makes Up at the out-portal ask first instead of
    // leaving at once.
    AIManager::currentPartyCharacterList = {stranger};
    walker->transform().setPosition(FieldManager::outPortal()->transform().position());
    walker->receiveOrder(Input::Up, true);
    ASSERT_EQ(dialog.keys, std::vector<std::string>{"DIALOG_CHANGE_FIELD_FOR_PARTY"});

    // While the question is open the copy goes back to its pool and out again for the stranger,
    // who stands at the in-portal.
    CharacterManager* characters = CharacterManager::instance();
    characters->recycleCharacter(walker);
    const engine::Vector3 in = FieldManager::inPortal()->transform().position();
    stranger->currentPosition = DataManager::SerializableVector3(in.x, in.y);
    // The pool must hand out the very same object, or the test would prove nothing: the question
    // still points at a live unit, but that unit now stands for someone else.
    ASSERT_EQ(characters->spawnCharacter(stranger, false), walker);
    frames(1);
    dialog.OnClickYes();
    EXPECT_FALSE(FieldManager::isFieldChanging);
    // The answer must move neither the field nor the record of the character that was asked.
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
}

}  // namespace
