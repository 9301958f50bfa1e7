/*
 * Checks how a MovingObject moves, jumps and turns, first without any ground and then on the
 * three-storey field. moveTo and jumpTo take their first step inside the call and later frames
 * take the rest, so step counts here start at one before a frame has run. An arrive action may
 * therefore run before the call returns, and it may start the next move. Stops drop the action
 * without running it. The field tests fly real jumps and compare path and landing with what
 * FieldRouteBaker predicts from the same speed and gravity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_fixture.h"
#include "support/three_storey_field.h"
#include "units/moving_object.h"
#include "units/unit_object.h"
#include "world/field_route_baker.h"
#include "world/field_template.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Direction = MovingObject::Direction;

constexpr float kFrame = 1.0f / 60.0f;

// Reads the settings the moves keep.
class ProbedMover : public MovingObject {
    VELOR_CLASS(ProbedMover)
public:
    float originDistance() const { return m_originDistance; }
    // Lets a test set a flight length of zero, which the parabola has to cope with.
    void setOriginDistance(float d) { m_originDistance = d; }
    std::optional<float> arriveYPos() const { return m_arriveYPos; }
    bool lookAt() const { return m_isLookAtTarget; }
    bool rotatable() const { return m_isRotatable; }
};

class MovingObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        frames(1);  // a frame has passed: game time runs at 1/60 s a frame
    }
    ProbedMover& mover(Vector3 at = {}) {
        auto& m = scene().createObject("mover").addComponent<ProbedMover>();
        m.transform().setPosition(at);
        return m;
    }
    static void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(MovingObjectTest, ATargetWithinOneStepIsReachedInsideMoveTo) {
    auto& m = mover({0, 0, 2});
    int arrived = 0;
    // One step is 1/60, about 0.0167, and the target is about 0.0112 away, so the move ends in its
    // first step. The flag is already down when the action runs, unlike isJumping in a jump.
    m.moveTo(Vector2{0.01f, 0.005f}, 1.0f, [&] {
        ++arrived;
        EXPECT_FALSE(m.isMoving);
    });
    EXPECT_EQ(arrived, 1);  // before moveTo returned
    EXPECT_FALSE(m.isMoving);
    EXPECT_EQ(m.transform().position(), (Vector3{0.01f, 0.005f, 2}));  // its own depth kept
    frames(3);
    EXPECT_EQ(arrived, 1);
}

TEST_F(MovingObjectTest, AStraightMoveStepsAtItsSpeedAndArrivesOnce) {
    auto& m = mover();
    int arrived = 0;
    m.moveTo(Vector2{1.0f, 0.0f}, 6.0f, [&] { ++arrived; });  // 0.1 a frame
    EXPECT_TRUE(m.isMoving);
    expectNear(m.transform().position(), {0.1f, 0, 0});
    EXPECT_EQ(m.currentDirection, Direction::Right);
    // One step was taken in moveTo, so five frames make six steps and 0.6; the four frames after
    // that reach the tenth and last.
    frames(5);
    expectNear(m.transform().position(), {0.6f, 0, 0});
    EXPECT_NEAR(m.velocity.x, 6.0f, 1e-3f);
    EXPECT_NEAR(m.originDistance(), 1.0f, 1e-5f);
    frames(4);
    // Compared exactly: arriving puts the object on the target itself, with no rounding left from
    // ten added steps.
    EXPECT_EQ(m.transform().position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(m.isMoving);
    frames(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(m.velocity, Vector3{});
}

TEST_F(MovingObjectTest, StopsNeverRunTheArriveActions) {
    auto& m = mover();
    int arrived = 0;
    m.moveTo(Vector2{5.0f, 0.0f}, 6.0f, [&] { ++arrived; });
    frames(2);
    m.stopMove();
    EXPECT_FALSE(m.isMoving);
    EXPECT_EQ(m.originDistance(), 0.0f);
    const Vector3 stopped = m.transform().position();
    m.jumpTo(Vector2{0.0f, 4.0f}, -0.1f, [&] { ++arrived; });
    EXPECT_TRUE(m.isJumping);
    frames(3);
    m.stopJump();
    EXPECT_FALSE(m.isJumping);
    EXPECT_FALSE(m.arriveYPos());
    const Vector3 afterJump = m.transform().position();
    // A second is long enough for a move or jump that was still pending to show itself.
    frames(60);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(m.transform().position(), afterJump);
    EXPECT_EQ(afterJump.x, stopped.x);
}

TEST_F(MovingObjectTest, FacingFollowsTheMoveUnlessFixedOrStraightUpOrDown) {
    struct Case {
        std::string name;
        Vector2 target;
        bool fixed;
        Direction before;
        Direction after;
        // The sign carries the facing, and the size of 2 must survive a turn; None is drawn like
        // right.
        float scaleX;
    };
    for (const Case& c : {
             Case{"to the left", {-1, 0}, false, Direction::Right, Direction::Left, -2},
             Case{"to the right", {1, 0.5f}, false, Direction::Left, Direction::Right, 2},
             Case{"straight up", {0, 1}, false, Direction::Left, Direction::Left, -2},
             Case{"straight down", {0, -1}, false, Direction::None, Direction::None, 2},
             Case{"fixed, to the right", {1, 0}, true, Direction::Left, Direction::Left, -2},
         }) {
        SCOPED_TRACE(c.name);
        auto& m = mover();
        m.transform().setLocalScale({2, 3, 1});
        m.setDirection(c.before);
        m.setFixedDirection(c.fixed);
        m.moveTo(c.target, 3.0f);
        frames(2);
        EXPECT_EQ(m.currentDirection, c.after);
        EXPECT_EQ(m.transform().localScale(), (Vector3{c.scaleX, 3, 1}));
        engine::GameObject::destroy(&m.gameObject());
    }
}

TEST_F(MovingObjectTest, DirectionHelpers) {
    auto& m = mover();
    EXPECT_EQ(m.getDirection(), 1.0f);  // None counts as right
    m.setDirection(Direction::Left);
    EXPECT_EQ(m.getDirection(), -1.0f);
    EXPECT_EQ(m.getDirectionEnum(), Direction::Left);
    EXPECT_EQ(MovingObject::calculateDirection({0, 0}, {0.1f, 5}), Direction::Right);
    EXPECT_EQ(MovingObject::calculateDirection({0, 0}, {-0.1f, 5}), Direction::Left);
    // The difference in y has no say, and an equal x gives Left. A vertical moveTo does not turn
    // the object that way: the straight up and down cases above keep their direction.
    EXPECT_EQ(MovingObject::calculateDirection({1, 0}, {1, 5}), Direction::Left);  // same x
    EXPECT_EQ(MovingObject::calculateDirection({1, 1}, {1, 1}), Direction::Left);  // same point
    // The two modes exclude each other: the one switched on last wins. Switching look-at off again
    // does not bring rotation back.
    m.setLookAtTarget(true);
    m.setRotatable(true);
    EXPECT_FALSE(m.lookAt());
    m.setLookAtTarget(true);
    EXPECT_FALSE(m.rotatable());
    m.setLookAtTarget(false);
    EXPECT_FALSE(m.rotatable());
}

TEST_F(MovingObjectTest, AParabolaRisesMidwayAndLandsOnTheTarget) {
    auto& m = mover();
    m.setParabolic(true, 1.0f);
    int arrived = 0;
    m.moveTo(Vector2{2.0f, 0.0f}, 6.0f, [&] { ++arrived; });  // 20 steps of 0.1
    float highest = 0.0f;
    int highestStep = 0;
    // Step 1 was taken in moveTo, so the first frame is step 2. The limit of 40, twice the flight,
    // ends the loop if the object never arrives.
    for (int step = 2; arrived == 0 && step < 40; ++step) {
        frames(1);
        if (m.transform().position().y > highest) {
            highest = m.transform().position().y;
            highestStep = step;
        }
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(m.transform().position(), (Vector3{2.0f, 0.0f, 0.0f}));
    // h at mid-way = (2 - 1) x (1 x 6 x 0.15 / 2)
    EXPECT_NEAR(highest, 0.45f, 1e-3f);
    // Ten steps of 0.1 are half of the 2-unit flight; the strict comparison above keeps the first
    // step at the greatest height.
    EXPECT_EQ(highestStep, 10);
    // No flight: height 0 rather than a non-number.
    m.setOriginDistance(0.0f);
    for (float d : {0.0f, 1.0f}) EXPECT_EQ(m.calculateParabolicYpos(d), 0.0f);
}

TEST_F(MovingObjectTest, AFollowerChasesAMovingTargetAndKeepsFollowingWithDontStop) {
    auto& target = scene().createObject("target");
    target.transform().setPosition({1.0f, 0.0f, 5.0f});
    auto& m = mover();
    m.setDontStop(true);
    m.setOffset({0.0f, 0.5f});
    int arrived = 0;
    m.moveTo(target.transform(), 6.0f, [&] { ++arrived; });
    // Takes the total number of arrivals to wait for, not how many more, and gives up after 100
    // frames.
    auto runUntilArrived = [&](int count) {
        for (int i = 0; arrived < count && i < 100; ++i) frames(1);
    };
    runUntilArrived(1);
    EXPECT_EQ(arrived, 1);
    // It rests within one step of the target's offset point, at its own depth.
    EXPECT_LE(Vector2::distance(m.transform().position().xy(), {1.0f, 0.5f}), 0.1f);
    EXPECT_EQ(m.transform().position().z, 0.0f);
    EXPECT_FALSE(m.isMoving);
    frames(3);
    EXPECT_EQ(arrived, 1);  // resting on it runs nothing more
    // No new moveTo is made: with dontStop the follower keeps its target and its action, so the
    // target's leaving sets it off again and the action runs a second time.
    target.transform().setPosition({-1.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_TRUE(m.isMoving);
    EXPECT_EQ(m.currentDirection, Direction::Left);
    runUntilArrived(2);
    EXPECT_EQ(arrived, 2);
    EXPECT_LE(Vector2::distance(m.transform().position().xy(), {-1.0f, 0.5f}), 0.1f);
    // An explicit stop ends the following even with dontStop set.
    m.stopMove();
    const Vector3 rest = m.transform().position();
    target.transform().setPosition({3.0f, 0.0f, 0.0f});
    frames(5);
    EXPECT_EQ(m.transform().position(), rest);
}

TEST_F(MovingObjectTest, AnArriveActionMayStartTheNextMove) {
    auto& m = mover();
    std::vector<std::string> log;
    // The finished move must be closed before its action runs; clearing up afterwards would wipe
    // out the second move begun in here.
    m.moveTo(Vector2{0.3f, 0.0f}, 6.0f, [&] {
        log.push_back("first");
        m.moveTo(Vector2{0.3f, 0.3f}, 6.0f, [&] { log.push_back("second"); });
    });
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m.transform().position(), (Vector3{0.3f, 0.3f, 0.0f}));
    // Chained inside the call itself.
    log.clear();
    // 0.01 is less than the 0.1 step, so this move arrives in the call and starts the next from
    // there. That one has 0.69 to go, about 7 steps with the first taken at once, so 10 frames are
    // enough.
    m.moveTo(Vector2{0.3f, 0.31f}, 6.0f, [&] {
        log.push_back("near");
        m.moveTo(Vector2{0.3f, 1.0f}, 6.0f, [&] { log.push_back("far"); });
    });
    EXPECT_EQ(log, (std::vector<std::string>{"near"}));
    EXPECT_TRUE(m.isMoving);
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"near", "far"}));
}

TEST_F(MovingObjectTest, PauseFreezesMovesAndJumpsWhichResumeUnchanged) {
    auto& a = mover();
    auto& b = mover({0.0f, 2.0f, 0.0f});
    a.moveTo(Vector2{3.0f, 0.0f}, 6.0f);
    b.jumpTo(Vector2{0.0f, 2.0f}, 1.0f);
    frames(3);
    const Vector3 pa = a.transform().position();
    const Vector3 pb = b.transform().position();
    GameManager::setPause(true);
    // The flags stay up through the pause while position and velocity show a standstill.
    frames(20);
    EXPECT_EQ(a.transform().position(), pa);
    EXPECT_EQ(b.transform().position(), pb);
    EXPECT_EQ(a.velocity, Vector3{});
    EXPECT_EQ(b.velocity, Vector3{});
    EXPECT_TRUE(a.isMoving);
    EXPECT_TRUE(b.isJumping);
    GameManager::setPause(false);
    frames(1);
    // One step and no more: the 20 paused frames are not made up for.
    expectNear(a.transform().position(), pa + Vector3{0.1f, 0.0f, 0.0f});
    EXPECT_NEAR(a.velocity.x, 6.0f, 1e-3f);
    EXPECT_LT(b.transform().position().y, pb.y + 0.1f);
}

TEST_F(MovingObjectTest, NoGameTimeMeansNoVelocityNeverANonNumber) {
    auto& m = mover();
    m.moveTo(Vector2{3.0f, 0.0f}, 6.0f);
    frames(2);
    // Velocity is distance over game time; with a time of 0, the change of position below must not
    // turn into an infinity or a non-number.
    GameManager::timeScale = 0.0f;
    m.transform().setPosition({1.0f, 1.0f, 0.0f});  // moved by something else in a frame of no game time
    frames(1);
    EXPECT_EQ(m.velocity, Vector3{});
    EXPECT_FALSE(std::isnan(m.velocity.x));
    m.calculateVelocity(false);
    EXPECT_EQ(m.velocity, Vector3{});
    // timeScale is static, so a value of 0 would outlive this test.
    GameManager::timeScale = 1.0f;
}

TEST_F(MovingObjectTest, AJumpToAHeightLandsExactlyThereOnlyWhileFalling) {
    struct Case {
        std::string name;
        float startY;
        Vector2 push;
        float arriveY;
        // True when the object begins below the height with no upward push: it is falling from its
        // first step, so jumpTo puts it on the height inside the call.
        bool landsAtOnce;
    };
    for (const Case& c : {
             // The drop through a platform: up at 4, down to 0.1 below the start.
             Case{"drop through", 0.0f, {0.0f, 4.0f}, -0.1f, false},
             // Rising through the height does not land; falling back through it does.
             Case{"rise through", 0.0f, {0.0f, 6.0f}, 0.3f, false},
             Case{"already below", 0.0f, {0.0f, 0.0f}, 1.0f, true},
         }) {
        SCOPED_TRACE(c.name);
        auto& m = mover({0.5f, c.startY, 0.0f});
        m.setGravity(18.5f);
        frames(1);
        int arrived = 0;
        bool isJumpingInAction = true;
        // Starts positive, so the check for a value of at most 0 passes only if the action has
        // stored the real one.
        float velocityInAction = 1.0f;
        bool rose = false;
        m.jumpTo(c.push, c.arriveY, [&] {
            ++arrived;
            isJumpingInAction = m.isJumping;
            velocityInAction = m.velocity.y;
        });
        EXPECT_EQ(arrived, c.landsAtOnce ? 1 : 0);
        for (int i = 0; arrived == 0 && i < 300; ++i) {
            frames(1);
            // For the drop, the start already lies above the height of -0.1; for the rise, this
            // becomes true after passing 0.3 on the way up, which must not land it.
            if (arrived == 0 && m.transform().position().y > c.arriveY) rose = true;
        }
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(m.transform().position().y, c.arriveY);
        EXPECT_EQ(m.transform().position().x, 0.5f);
        EXPECT_FALSE(m.isJumping);
        EXPECT_TRUE(isJumpingInAction);  // the action runs before the jump is ended
        EXPECT_LE(velocityInAction, 0.0f);
        EXPECT_EQ(rose, !c.landsAtOnce);
        engine::GameObject::destroy(&m.gameObject());
    }
}

TEST_F(MovingObjectTest, AJumpPushFadesAndGravityAccumulates) {
    auto& m = mover({0.0f, 0.0f, 0.0f});
    m.setGravity(10.0f);
    m.jumpTo(Vector2{3.0f, 0.0f}, -100.0f);
    // First step: gravity 10/60, push (3,0) moved 3/60 then faded by 5/60.
    expectNear(m.transform().position(), {3.0f * kFrame, -10.0f * kFrame * kFrame, 0.0f}, 1e-5f);
    frames(1);
    // After the first step the push has faded by 5/60 of itself to 2.75. The fall speed has grown
    // from 10/60 to 20/60, so the two drops add up to 30 x kFrame squared.
    const float push = 3.0f * (1.0f - 5.0f * kFrame);
    expectNear(m.transform().position(), {3.0f * kFrame + push * kFrame, -30.0f * kFrame * kFrame, 0.0f}, 1e-5f);
    // A long step of 0.2 s takes the push out at once.
    m.jumpTo(Vector2{3.0f, 0.0f}, -100.0f);
    const float x = m.transform().position().x;
    // The new jump's first step ran in the call at the normal frame time, leaving a push of 2.75
    // again. The fade of 5 x 0.2 = 1 removes all of it, but the long step itself still moves by
    // 2.75 x 0.2 = 0.55.
    backend().setFrameTime(0.2f);
    frames(1);
    EXPECT_NEAR(m.transform().position().x, x + push * 0.2f, 1e-5f);
    const float gone = m.transform().position().x;
    frames(1);
    EXPECT_EQ(m.transform().position().x, gone);
    backend().setFrameTime(kFrame);
}

TEST_F(MovingObjectTest, AFreeJumpWithoutGroundEndsAtOnceWithItsArriveAction) {
    auto& m = mover({0.0f, 50.0f, 0.0f});
    int arrived = 0;
    // There is no ground in this scene for the jump to come down on, so it ends inside the call
    // and the object has not moved at all.
    m.jump(Vector2{1.0f, 5.0f}, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(m.isJumping);
    EXPECT_EQ(m.transform().position(), (Vector3{0.0f, 50.0f, 0.0f}));
}

TEST_F(MovingObjectTest, AnInactiveObjectKeepsTheRequestButNothingMoves) {
    auto& m = mover();
    m.gameObject().setActive(false);
    int arrived = 0;
    // 0.001 is within one step and would arrive at once on an active object. Here the request is
    // held as isMoving, but neither action runs, and activating the object later does not resume
    // it.
    m.moveTo(Vector2{0.001f, 0.0f}, 6.0f, [&] { ++arrived; });
    m.jumpTo(Vector2{0.0f, 4.0f}, -1.0f, [&] { ++arrived; });
    EXPECT_TRUE(m.isMoving);
    EXPECT_FALSE(m.isJumping);
    m.gameObject().setActive(true);
    frames(30);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(m.transform().position(), Vector3{});
}

TEST_F(MovingObjectTest, LookingAlongTheFlightOrSpinningWhileMoving) {
    auto& look = mover();
    look.setLookAtTarget(true);
    look.moveTo(Vector2{-3.0f, 3.0f}, 6.0f);
    frames(2);
    // Facing left: the right axis points against the velocity.
    const Vector3 right = look.transform().right();
    // The move goes up and to the left at 45 degrees, along (-0.707, 0.707). An object facing left
    // is mirrored by its negative x scale, so its right axis is the opposite of that.
    EXPECT_NEAR(right.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(right.y, -std::sqrt(0.5f), 1e-4f);

    auto& spin = mover();
    spin.setRotatable(true);
    spin.moveTo(Vector2{3.0f, 0.0f}, 6.0f);  // 0.1 a step to the right: 72 degrees clockwise
    EXPECT_NEAR(spin.transform().localEulerAngles().z, -72.0f, 1e-3f);
    frames(1);
    // The angle adds up per step, at 720 degrees for each unit travelled, and is read as a signed
    // value.
    EXPECT_NEAR(spin.transform().localEulerAngles().z, -144.0f, 1e-3f);
}

TEST_F(MovingObjectTest, AUIObjectMovesItsAnchoredPosition) {
    auto& canvas = scene().createObject("canvas");
    engine::ui::rectOf(canvas).setSizeDelta({1280, 720});
    auto& node = scene().createObject("node", &canvas);
    auto& rect = engine::ui::rectOf(node);
    node.transform().setLocalPosition({0, 0, 4});
    auto& m = node.addComponent<ProbedMover>();
    // Switches the move from the world position to the anchored position, so target, speed and
    // velocity are in canvas units.
    m.isUIObject = true;
    int arrived = 0;
    m.moveTo(Vector2{60.0f, 0.0f}, 600.0f, [&] { ++arrived; });  // 10 canvas units a frame
    EXPECT_NEAR(rect.anchoredPosition().x, 10.0f, 1e-4f);
    frames(5);
    // Six steps of 10, one in the call and five in frames; the local depth of 4 is kept.
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(rect.anchoredPosition3D(), (Vector3{60.0f, 0.0f, 4.0f}));
    EXPECT_NEAR(m.velocity.x, 600.0f, 0.1f);  // canvas units per second
    frames(1);
    EXPECT_EQ(m.velocity, Vector3{});
}

}  // namespace

namespace {

// A mover on the three-storey field that walks like a unit: at the slowest class's speed toward a
// point, every frame before its jump steps, and it may take off in the same frame.
class Walker : public MovingObject {
    VELOR_CLASS(Walker)
public:
    float walkTo = 0.0f;
    bool walking = false;
    bool jumpNextFrame = false;
    std::vector<engine::Vector2> track;  // after every jump step but the landing, from the take-off point
    engine::Vector2 takeOff{};
    bool landed = false;

    void onFrame() override {
        if (walking) {
            engine::Vector3 p = transform().position();
            const float step = FieldRouteBaker::kMoveSpeed * GameManager::deltaTime();
            // min and max stop the walk exactly at walkTo instead of stepping past it.
            p.x = walkTo > p.x ? std::min(walkTo, p.x + step) : std::max(walkTo, p.x - step);
            transform().setPosition(p);
        }
        if (jumpNextFrame) {
            jumpNextFrame = false;
            // Read after this frame's walking step, so the track is measured from the point the
            // jump really leaves.
            takeOff = transform().position().xy();
            setGravity(FieldRouteBaker::kGravity);
            jump(engine::Vector2{0.0f, FieldRouteBaker::kJumpVelocity}, [this] { landed = true; });
        }
    }
    void onLateFrame() override {
        // After a landing isJumping is already false here, so the track's length is the number of
        // steps before the landing.
        if (isJumping) track.push_back(transform().position().xy() - takeOff);
        MovingObject::onLateFrame();
    }
};

class JumpOnFieldTest : public test::ThreeStoreyFieldTest {
protected:
    Walker& walker(engine::Vector2 at) {
        auto& w = scene().createObject("walker").addComponent<Walker>();
        w.transform().setPosition({at.x, at.y, 0.0f});
        frames(1);
        return w;
    }
    void runUntilLanded(Walker& w) {
        for (int i = 0; !w.landed && i < 300; ++i) frames(1);
        ASSERT_TRUE(w.landed);
    }
    static FieldTemplate parsedField() {
        std::vector<std::string> errors;
        auto fields = FieldTemplate::parse("ThreeStorey.field", test::kThreeStoreyFieldText, errors);
        EXPECT_TRUE(errors.empty());
        return fields.front();
    }
    // landing answers with an index into the baker's grounds, so names are turned into that index
    // for comparison; -1 stands for an unknown name.
    int bakedIndex(const FieldRouteBaker& baker, const std::string& name) {
        for (std::size_t i = 0; i < baker.grounds().size(); ++i)
            if (baker.grounds()[i].name == name) return static_cast<int>(i);
        return -1;
    }
    std::string groundName(engine::Vector2 at) {
        GroundObject* g = GroundManager::getStayingGround(at);
        return g == nullptr ? "none" : g->gameObject().name();
    }
};

TEST_F(JumpOnFieldTest, TheRealJumpRisesAsHighAsTheRouteBakerAssumedAndLandsBack) {
    // Out in the open on the floor: nothing above within reach.
    auto& w = walker({-12.0f, -2.8f});
    w.jumpNextFrame = true;
    frames(1);
    EXPECT_TRUE(w.isJumping);
    runUntilLanded(w);
    EXPECT_EQ(w.transform().position().y, -2.8f);
    EXPECT_EQ(w.transform().position().x, -12.0f);
    EXPECT_FALSE(w.isJumping);
    const std::vector<engine::Vector2> model = FieldRouteBaker::flight(FieldRouteBaker::kJumpVelocity);
    ASSERT_LT(w.track.size(), model.size());
    float peak = 0.0f;
    for (std::size_t k = 0; k < w.track.size(); ++k) {  // every step before the landing
        EXPECT_NEAR(w.track[k].y, model[k].y, 1e-4f) << "frame " << k;
        peak = std::max(peak, w.track[k].y);
    }
    EXPECT_NEAR(peak, FieldRouteBaker::jumpPeak(), 1e-4f);
    EXPECT_GT(peak, GroundManager::justJumpHeight);
    // It lands in the frame in which the model comes back to the take-off height.
    const FieldRouteBaker baker(parsedField());
    // Finds the first model step at or below the take-off height that is not rising. Its index
    // equals the number of steps before it, the same count the track holds.
    std::size_t down = 0;
    while (down < model.size() && !(model[down].y <= 0.0f && (down == 0 || model[down].y <= model[down - 1].y))) ++down;
    EXPECT_EQ(w.track.size(), down);
    EXPECT_EQ(baker.landing({-12.0f, -2.8f}, 0.0f, 0.0f, model), bakedIndex(baker, "Floor"));
}

TEST_F(JumpOnFieldTest, JumpsLandWhereTheBakedMovesSayTheyLand) {
    const FieldRouteBaker baker(parsedField());
    const std::vector<engine::Vector2> model = FieldRouteBaker::flight(FieldRouteBaker::kJumpVelocity);
    struct Case {
        std::string name;
        engine::Vector2 start;
        float aimX;  // walked to while in the air (= start.x: straight up)
        std::string lands;
        float landY;
    };
    for (const Case& c : {
             // A plain jump: Low's top is 1.0 above the floor; it rises through it and lands on it.
             Case{"floor up to Low", {-6.0f, -2.8f}, -6.0f, "Low", -1.8f},
             Case{"Low up to Middle", {-4.0f, -1.8f}, -4.0f, "Middle", -0.8f},
             // Off Top's right end onto Ledge, aiming 0.2 inside its near end.
             Case{"Top over to Ledge", {4.9f, 0.2f}, 5.775f, "Ledge", 0.2f},
             // Off the floor's open part to the right of Low: back on the floor.
             Case{"floor beside Low", {-2.0f, -2.8f}, -1.0f, "Floor", -2.8f},
         }) {
        SCOPED_TRACE(c.name);
        auto& w = walker(c.start);
        w.walkTo = c.aimX;
        // Where the aim equals the start the jump goes straight up; otherwise the object keeps
        // walking towards the aim while it is in the air.
        w.walking = c.aimX != c.start.x;
        w.jumpNextFrame = true;
        frames(1);
        runUntilLanded(w);
        const engine::Vector2 at = w.transform().position().xy();
        EXPECT_EQ(at.y, c.landY);
        EXPECT_EQ(groundName(at), c.lands);
        const float direction = c.aimX > c.start.x ? 1.0f : (c.aimX < c.start.x ? -1.0f : 0.0f);
        // The same start, direction and distance are given to the baker, which has to name the
        // ground the real flight ended on.
        EXPECT_EQ(baker.landing(c.start, direction, std::fabs(c.aimX - c.start.x), model), bakedIndex(baker, c.lands));
        // Rising past the landing height did not land early.
        float highest = -100.0f;
        // Track heights are relative to the take-off, so the start is added back.
        for (const auto& p : w.track) highest = std::max(highest, p.y + c.start.y);
        EXPECT_GT(highest, c.landY);
        engine::GameObject::destroy(&w.gameObject());
    }
}

TEST_F(JumpOnFieldTest, AUnitJumpsToItsOwnGroundAndANonUnitAsksUnderItEveryStep) {
    // A unit standing on the floor under Low keeps the floor as its landing ground.
    auto& unit = scene().createObject("unit").addComponent<UnitObject>();
    unit.transform().setPosition({-6.0f, -2.8f, 0.0f});
    // From this same place a walker rises through Low and lands on it at -1.8; the unit, tied to
    // the floor, passes Low and comes back to -2.8.
    unit.currentStayingGround = ground("Floor");
    frames(1);
    bool landed = false;
    unit.setGravity(FieldRouteBaker::kGravity);
    unit.jump(engine::Vector2{0.0f, FieldRouteBaker::kJumpVelocity}, [&] { landed = true; });
    for (int i = 0; !landed && i < 300; ++i) frames(1);
    ASSERT_TRUE(landed);
    EXPECT_EQ(unit.transform().position().y, -2.8f);
    // Beyond the field there is no ground: the jump ends at once.
    auto& lost = walker({40.0f, 0.0f});
    // The jump finds no ground and ends within the frame that starts it, with its action run and
    // the position unchanged.
    lost.jumpNextFrame = true;
    frames(1);
    EXPECT_TRUE(lost.landed);
    EXPECT_EQ(lost.transform().position(), (Vector3{40.0f, 0.0f, 0.0f}));
}

}  // namespace
