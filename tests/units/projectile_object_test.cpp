/*
 * Flies shots through simulated frames and checks where they go, which units they report and when
 * they return to their pool. A shot aims at a point, at one unit it follows, or at a chain of
 * units visited in turn; the start callback runs as a leg begins and the arrival callback as it
 * ends. The recycleOnArrive flag decides whether the first arrival ends the flight or the shot
 * goes on or waits for recycleProjectile. The fixture's two vectors collect the callbacks, while
 * the pool's in-use count and the manager's list show whether a shot is still out.
 */
#include "units/projectile_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/manager_registry.h"
#include "support/combat_fixture.h"

namespace {

using Data = ProjectileManager::ProjectileAttributeData;

// One arrival as the detailed callback saw it.
struct Arrival {
    engine::Vector2 at;
    // Null if the target went back to its pool before the shot landed; a target that merely died
    // is still given.
    UnitObject* unit;
    // True if the chain holds another usable unit after this one. It describes the chain and not
    // the shot: a shot recycled on arrival reports true here and still flies no further.
    bool hasNext;
};

class ProjectileTest : public test::CombatTest {
protected:
    // Launches a basic shot from the origin that records its starts and arrivals.
    ProjectileObject* shoot(std::shared_ptr<Data> attribute, bool recycleOnArrive) {
        // The callbacks capture the fixture, so a test that loops over cases must clear starts and
        // arrivals itself before it shoots again.
        return ProjectileManager::spawnProjectile(
            {0.0f, 0.0f}, std::move(attribute), [this](UnitObject* unit) { starts.push_back(unit); },
            [this](engine::Vector2 at, UnitObject* unit, ProjectileObject*, bool hasNext) { arrivals.push_back({at, unit, hasNext}); },
            1.0f, recycleOnArrive);
    }
    std::size_t flying() const { return inUse("@Projectile"); }

    std::vector<UnitObject*> starts;
    std::vector<Arrival> arrivals;
};

TEST_F(ProjectileTest, APointShotFliesStraightAtItsSpeedAndReportsTheArrivalPoint) {
    std::vector<engine::Vector2> points;
    ProjectileObject* shot = ProjectileManager::spawnProjectile(
        {0.0f, 0.0f}, std::make_shared<Data>(nullptr, 6.0f, engine::Vector2{3.0f, 0.0f}, ""),
        [&points](engine::Vector2 at) { points.push_back(at); }, 1.0f, true);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(projectiles->totalProjectileObjectList.size(), 1u);
    // At speed 6 the shot covers 1.5 of its 3 units in 0.25 s. The tolerance of 0.11 allows for
    // about one frame's step, 6 / 60 = 0.1.
    seconds(0.25f);
    EXPECT_NEAR(shot->transform().position().x, 1.5f, 0.11f);
    EXPECT_NEAR(shot->transform().position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(points.empty());
    // The whole flight needs 0.5 s and 0.55 s have now passed. The reported point is the exact
    // target, not the position the last step happened to reach.
    seconds(0.3f);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].x, 3.0f);
    EXPECT_EQ(flying(), 0u);
    EXPECT_TRUE(projectiles->totalProjectileObjectList.empty());
}

TEST_F(ProjectileTest, AHomingShotChasesItsMovingTargetAndReportsIt) {
    MonsterObject& target = monster(2.0f);
    ProjectileObject* shot = shoot(std::make_shared<Data>(nullptr, 6.0f, &target, ""), true);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], &target);
    frames(10);
    target.transform().setPosition({3.0f, 0.5f, 0.0f});
    // Read before the next frame, so it still holds the aim at the old position. The checks
    // compare differences, which keeps them independent of where on the unit the shot aims.
    const engine::Vector2 aim = shot->m_lastTargetPosition;
    frames(1);
    // The aim point moved with the unit.
    EXPECT_NEAR(shot->m_lastTargetPosition.x - aim.x, 1.0f, 1e-4f);
    EXPECT_NEAR(shot->m_lastTargetPosition.y - aim.y, 0.5f, 1e-4f);
    // The unit stands still from here on, so this aim point must also be the arrival point.
    const engine::Vector2 expected = shot->m_lastTargetPosition;
    seconds(1.0f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].unit, &target);
    EXPECT_FALSE(arrivals[0].hasNext);
    EXPECT_NEAR(arrivals[0].at.x, expected.x, 1e-4f);
    EXPECT_NEAR(arrivals[0].at.y, expected.y, 1e-4f);
    EXPECT_EQ(flying(), 0u);
}

TEST_F(ProjectileTest, AChainVisitsItsUnitsInOrderOnlyWhenNotRecycledOnArrival) {
    struct Case {
        bool recycleOnArrive;
        std::vector<bool> flags;
    };
    // With recycling on arrival the first unit is reported with hasNext true, because two more
    // units follow in the chain, and then the flight ends. Without it the shot flies three legs of
    // 0.1 s each, and the last one reports false.
    for (const Case& c : {Case{false, {true, true, false}}, Case{true, {true}}}) {
        SCOPED_TRACE(c.recycleOnArrive);
        // The cases share one fixture and SetUp doesn't run between them, so the static monster
        // list and the records are emptied by hand.
        MonsterManager::totalCurrentFieldMonsterList.clear();
        starts.clear();
        arrivals.clear();
        std::vector<MonsterObject*> units = {&monster(1.0f), &monster(2.0f), &monster(3.0f)};
        std::vector<PooledRef<UnitObject>> chain(units.begin(), units.end());
        ProjectileObject* shot = shoot(std::make_shared<Data>(nullptr, 10.0f, chain, ""), c.recycleOnArrive);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->m_isStartWithChainProjectile);
        seconds(1.0f);
        ASSERT_EQ(arrivals.size(), c.flags.size());
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_EQ(arrivals[i].unit, units[i]) << i;
            EXPECT_EQ(arrivals[i].hasNext, c.flags[i]) << i;
        }
        EXPECT_EQ(flying(), 0u);
        // Reading the shot after its return is possible because the pool keeps the object instead
        // of destroying it.
        EXPECT_TRUE(shot->m_isRecycled);
        for (MonsterObject* m : units) ObjectPool::Recycle(m);
    }
}

TEST_F(ProjectileTest, AChainPassesOverMembersThatDiedOrWentBackToTheirPool) {
    enum class Gone { Died, Recycled };
    struct Case {
        std::string name;
        std::vector<std::size_t> gone;
        Gone how;
        std::vector<std::size_t> visited;
        std::vector<bool> flags;
    };
    // The flags count usable units and not list entries: with the last two gone, the first arrival
    // already reports false. With all three gone, no callback runs and the shot still goes back to
    // its pool.
    for (const Case& c : {
             Case{"the first went back", {0}, Gone::Recycled, {1, 2}, {true, false}},
             Case{"the second went back", {1}, Gone::Recycled, {0, 2}, {true, false}},
             Case{"the second died", {1}, Gone::Died, {0, 2}, {true, false}},
             Case{"the last went back", {2}, Gone::Recycled, {0, 1}, {true, false}},
             Case{"all but the first went back", {1, 2}, Gone::Recycled, {0}, {false}},
             Case{"all went back", {0, 1, 2}, Gone::Recycled, {}, {}},
         }) {
        SCOPED_TRACE(c.name);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        starts.clear();
        arrivals.clear();
        std::vector<MonsterObject*> units = {&monster(2.0f), &monster(3.0f), &monster(4.0f)};
        // The references must be taken while the units are in use. Recycling a unit afterwards is
        // what makes its reference count as gone, although the raw pointer in units stays
        // readable.
        const std::vector<PooledRef<UnitObject>> chain(units.begin(), units.end());
        for (std::size_t i : c.gone) {
            if (c.how == Gone::Recycled)
                ObjectPool::Recycle(units[i]);
            else
                units[i]->currentHP = 0.0;
        }
        shoot(std::make_shared<Data>(nullptr, 10.0f, chain, ""), false);
        seconds(1.5f);
        std::vector<UnitObject*> expected;
        for (std::size_t i : c.visited) expected.push_back(units[i]);
        EXPECT_EQ(starts, expected);  // never a leg without a unit, toward the world's origin
        ASSERT_EQ(arrivals.size(), expected.size());
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_EQ(arrivals[i].unit, expected[i]) << i;
            EXPECT_EQ(arrivals[i].hasNext, c.flags[i]) << i;
            // The units stand 1 apart, so a tolerance of 0.5 is enough to tell which of them the
            // shot had reached.
            EXPECT_NEAR(arrivals[i].at.x, expected[i]->transform().position().x, 0.5f) << i;
        }
        EXPECT_EQ(flying(), 0u);
        for (MonsterObject* m : units)
            if (ObjectPool::IsExistCurrentPool(m)) ObjectPool::Recycle(m);
    }
}

TEST_F(ProjectileTest, AShooterEndsAChainEarlyFromItsCallback) {
    std::vector<MonsterObject*> units = {&monster(1.0f), &monster(2.0f)};
    int hits = 0;
    ProjectileManager::spawnProjectile(
        {0.0f, 0.0f}, std::make_shared<Data>(nullptr, 10.0f, std::vector<PooledRef<UnitObject>>(units.begin(), units.end()), ""),
        [this](UnitObject* unit) { starts.push_back(unit); },
        [&hits](engine::Vector2, UnitObject*, ProjectileObject* arrow, bool) {
            ++hits;
            // Recycles the shot from inside its own arrival code. The shot has to notice this once
            // the callback returns, before it picks the next unit, or the start callback would run
            // for units[1] as well.
            arrow->recycleProjectile(0.0f);
        },
        1.0f, false);
    seconds(1.0f);
    EXPECT_EQ(hits, 1);
    // The second unit was never aimed at.
    EXPECT_EQ(starts, std::vector<UnitObject*>{units[0]});
    EXPECT_EQ(flying(), 0u);
}

TEST_F(ProjectileTest, AShotWhoseTargetDiesOrGoesLandsWhereItWasLastSeen) {
    for (const bool recycled : {false, true}) {
        SCOPED_TRACE(recycled ? "recycled" : "dead");
        arrivals.clear();
        MonsterObject& target = monster(3.0f);
        ProjectileObject* shot = shoot(std::make_shared<Data>(nullptr, 4.0f, &target, ""), true);
        // 15 frames are 0.25 s, so at speed 4 the shot has flown about 1 of 3 units and is still
        // in the air when the target goes.
        frames(15);
        const engine::Vector2 last = shot->m_lastTargetPosition;
        if (recycled)
            ObjectPool::Recycle(&target);
        else
            target.currentHP = 0.0;
        // Dead or parked, the unit no longer pulls the shot along.
        target.transform().setPosition({-5.0f, 4.0f, 0.0f});
        // The rest of the way takes about 0.5 s. Had the shot kept following, it would land near
        // the target's new place at x = -5 instead of at the stored point.
        seconds(1.5f);
        ASSERT_EQ(arrivals.size(), 1u);
        EXPECT_NEAR(arrivals[0].at.x, last.x, 1e-4f);
        EXPECT_NEAR(arrivals[0].at.y, last.y, 1e-4f);
        // A dead unit is reported; one back in its pool (perhaps spawned for someone else) is not.
        EXPECT_EQ(arrivals[0].unit, recycled ? nullptr : &target);
        EXPECT_EQ(flying(), 0u);
        // The recycled target is already in its pool; the dead one was only marked by its HP and
        // has to be returned here.
        if (!recycled) ObjectPool::Recycle(&target);
    }
}

TEST_F(ProjectileTest, AccelerationAddsItsGainEverySecondOfGameTime) {
    // The third argument is the gain per second: 10 + 5 * 1 s = 15. The target lies 100 away and
    // the shot covers about 12.5 in that second, so it can't arrive during the test.
    ProjectileObject* shot = shoot(std::make_shared<Data>(nullptr, 10.0f, 5.0f, engine::Vector2{100.0f, 0.0f}, ""), true);
    EXPECT_FLOAT_EQ(shot->currentSpeed(), 10.0f);
    seconds(1.0f);
    EXPECT_NEAR(shot->currentSpeed(), 15.0f, 1e-3f);
    GameManager::isPause = true;
    const float x = shot->transform().position().x;
    // Frames keep running while the game is paused, but neither speed nor position may change.
    seconds(1.0f);
    EXPECT_NEAR(shot->currentSpeed(), 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shot->transform().position().x, x);
}

TEST_F(ProjectileTest, ADelayedRecycleKeepsTheShotUnlessItWasRecycledOnArrival) {
    for (const bool recycleOnArrive : {false, true}) {
        SCOPED_TRACE(recycleOnArrive);
        // One frame at speed 60 covers 1 unit, twice the distance, so the shot arrives in the
        // first frame and the callback asks for a return after 0.15 s. If the shot is recycled on
        // arrival, that delay has no effect.
        ProjectileManager::spawnProjectile(
            {0.0f, 0.0f}, std::make_shared<Data>(nullptr, 60.0f, engine::Vector2{0.5f, 0.0f}, ""), {},
            [](engine::Vector2, UnitObject*, ProjectileObject* shot, bool) { shot->recycleProjectile(0.15f); }, 1.0f, recycleOnArrive);
        frames(1);
        EXPECT_EQ(flying(), recycleOnArrive ? 0u : 1u);
        seconds(0.1f);
        EXPECT_EQ(flying(), recycleOnArrive ? 0u : 1u);
        GameManager::isPause = true;
        // The delay counts game time: 0.1 s has passed, the paused 0.5 s adds nothing, and the
        // next 0.1 s brings it to 0.2 s, past the 0.15 s asked for.
        seconds(0.5f);
        EXPECT_EQ(flying(), recycleOnArrive ? 0u : 1u);
        GameManager::isPause = false;
        seconds(0.1f);
        EXPECT_EQ(flying(), 0u);
        EXPECT_TRUE(projectiles->totalProjectileObjectList.empty());
    }
}

TEST_F(ProjectileTest, AShotRestingAtItsDeadTargetNeverArrivesAgain) {
    MonsterObject& target = monster(0.5f);
    ProjectileManager::spawnProjectile(
        {0.0f, 0.0f}, std::make_shared<Data>(nullptr, 60.0f, &target, ""), {},
        [this](engine::Vector2 at, UnitObject* unit, ProjectileObject* shot, bool hasNext) {
            arrivals.push_back({at, unit, hasNext});
            // Kills the target while the shot rests on it and waits for its return. The shot is
            // then at its last aim point in each following frame, which must not count as another
            // arrival.
            unit->currentHP = 0.0;
            shot->recycleProjectile(0.15f);
        },
        1.0f, false);
    seconds(0.1f);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(flying(), 1u);
    seconds(0.1f);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(flying(), 0u);
}

TEST_F(ProjectileTest, ATrailRidesOnTheShotAndGoesBackWithIt) {
    ProjectileObject* shot = shoot(std::make_shared<Data>(nullptr, 2.0f, engine::Vector2{4.0f, 0.0f}, "@ProjectileEffect_ZeusArcher"), true);
    ASSERT_EQ(shot->effectObjectList.size(), 1u);
    EXPECT_EQ(shot->effectObjectList[0]->parent(), &shot->gameObject());
    EXPECT_EQ(inUse("@ProjectileEffect_ZeusArcher"), 1u);
    // 4 units at speed 2 take 2 s. The trail comes from a pool of its own, so its in-use count has
    // to drop together with the shot's.
    seconds(3.0f);
    EXPECT_EQ(inUse("@ProjectileEffect_ZeusArcher"), 0u);
    EXPECT_TRUE(shot->effectObjectList.empty());
}

TEST_F(ProjectileTest, RecyclingTwiceDoesNothingTheSecondTime) {
    // Both targets lie 9 s away, so a return seen in this test comes from recycleProjectile and
    // not from an arrival.
    ProjectileObject* first = shoot(std::make_shared<Data>(nullptr, 1.0f, engine::Vector2{9.0f, 0.0f}, ""), false);
    ProjectileObject* other = shoot(std::make_shared<Data>(nullptr, 1.0f, engine::Vector2{9.0f, 0.0f}, ""), false);
    first->recycleProjectile(0.0f);
    EXPECT_EQ(flying(), 1u);
    first->recycleProjectile(0.0f);
    // A delayed call on a recycled shot must not leave a timer behind; the full second that
    // follows is longer than its 0.5 s.
    first->recycleProjectile(0.5f);
    seconds(1.0f);
    EXPECT_EQ(flying(), 1u);
    // Four objects belong to the pool, one of them flying. Entering the first shot twice would
    // give 4 here, and two later spawns could then receive the same object.
    EXPECT_EQ(ObjectPool::instance()->freeCount("@Projectile"), 3u);
    ASSERT_EQ(projectiles->totalProjectileObjectList.size(), 1u);
    EXPECT_EQ(projectiles->totalProjectileObjectList[0].get(), other);
}

TEST_F(ProjectileTest, TheEndOfAGameModeLeavesNothingFlying) {
    MonsterObject& target = monster(5.0f);
    shoot(std::make_shared<Data>(nullptr, 1.0f, &target, "@ProjectileEffect_ZeusArcher"), false);
    shoot(std::make_shared<Data>(nullptr, 1.0f, engine::Vector2{-5.0f, 0.0f}, ""), true);
    // A chain, even with one unit, is the third kind of flight, so the clearing below meets a
    // homing, a point and a chain shot at once.
    shoot(std::make_shared<Data>(nullptr, 1.0f, std::vector<PooledRef<UnitObject>>{&target}, ""), false);
    frames(5);
    EXPECT_EQ(flying(), 3u);
    ManagerRegistry::totalManagerEndGameAction.invoke();
    EXPECT_EQ(flying(), 0u);
    EXPECT_TRUE(projectiles->totalProjectileObjectList.empty());
    EXPECT_EQ(inUse("@ProjectileEffect_ZeusArcher"), 0u);
    seconds(2.0f);
    // Clearing is not an arrival: the shots go back without running the arrival callback.
    EXPECT_TRUE(arrivals.empty());
    // The start of the next one clears too.
    shoot(std::make_shared<Data>(nullptr, 1.0f, engine::Vector2{-5.0f, 0.0f}, ""), false);
    ManagerRegistry::totalManagerStartGameAction.invoke();
    EXPECT_EQ(flying(), 0u);
}

}  // namespace
