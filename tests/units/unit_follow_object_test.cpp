/*
 * Checks how a pooled UnitFollowObject tracks the unit it is bound to: each frame it takes the
 * unit's position plus an offset, sets its scale from the facing and size options, and returns
 * itself to the pool once the unit is dead, recycled or was never set. Both kinds of object are
 * spawned from pools that the fixture builds out of two templates registered at start-up. A test
 * binds the follower with initFollowObject, changes the unit, then runs a frame to see the effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"
#include "units/unit_follow_object.h"
#include "units/unit_object.h"

namespace {

using Dir = MovingObject::Direction;
using engine::Vector3;

// Runs during static initialisation, so both templates are registered before a test starts; SetUp
// asserts the combined result. They are registered with a folder in front, while Spawn takes the
// bare name.
const bool templates = engine::Templates::add("Test/@FollowedUnit", [](engine::GameObject& root) { root.addComponent<UnitObject>(); }) &&
                       engine::Templates::add("Test/@Follower", [](engine::GameObject& root) {
                           root.addComponent<UnitFollowObject>().initOffset = {0.0f, 0.5f, 0.0f};
                       });

class UnitFollowObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(templates);
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ObjectPool>();
        ObjectPool::CreatePool<UnitObject>(*engine::Templates::base("Test/@FollowedUnit"), 1, false);
        ObjectPool::CreatePool<UnitFollowObject>(*engine::Templates::base("Test/@Follower"), 1, false);
    }
    UnitObject& spawnUnit(Vector3 at, float scale, Dir facing) {
        UnitObject* u = ObjectPool::Spawn<UnitObject>("@FollowedUnit", at, {}, {scale, scale, scale});
        EXPECT_NE(u, nullptr);
        // The unit needs health above zero, because a follower leaves a dead unit.
        u->currentHP = u->maxHP = 10.0;
        u->currentDirection = facing;
        return *u;
    }
    UnitFollowObject& spawnFollower() {
        UnitFollowObject* f = ObjectPool::Spawn<UnitFollowObject>("@Follower");
        EXPECT_NE(f, nullptr);
        return *f;
    }
};

TEST_F(UnitFollowObjectTest, ScaleFollowsTheFacingOptions) {
    // The facing changes between binding and the checked frame, which separates a direction fixed
    // at binding from one that is followed.
    struct Case {
        std::string name;
        bool followDirection;
        bool fixedInitDirection;
        bool followScale;
        Dir facingWhenBound;
        Dir facingLater;
        Vector3 scale;
    };
    for (const Case& c : {
             // Left negates x only. With a unit scale of 2, following a unit that turned left
             // gives {-2, 2, 2}, while a direction fixed at Right keeps {2, 2, 2}.
             Case{"neither option, big unit", false, false, true, Dir::Right, Dir::Left, {1, 1, 1}},
             Case{"follow facing, left, own size", true, false, false, Dir::Right, Dir::Left, {-1, 1, 1}},
             Case{"follow facing, right, unit's size", true, false, true, Dir::Left, Dir::Right, {2, 2, 2}},
             Case{"follow facing, left, unit's size", true, false, true, Dir::Right, Dir::Left, {-2, 2, 2}},
             Case{"fixed facing wins over following", true, true, true, Dir::Right, Dir::Left, {2, 2, 2}},
             Case{"fixed facing bound to the left", false, true, false, Dir::Left, Dir::Right, {-1, 1, 1}},
             Case{"facing still None leaves the scale", true, false, true, Dir::None, Dir::None, {0.5f, 0.5f, 0.5f}},
         }) {
        SCOPED_TRACE(c.name);
        UnitObject& u = spawnUnit({1, 2, 0}, 2.0f, c.facingWhenBound);
        UnitFollowObject& f = spawnFollower();
        // A starting scale that no option produces, so the None case can tell an untouched scale
        // from a written one.
        f.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        f.initFollowObject(&u, c.followDirection, c.fixedInitDirection, c.followScale);
        u.currentDirection = c.facingLater;
        u.transform().setPosition({3, 4, 0});
        frames(1);
        // The unit's y of 4 plus the template's offset of 0.5.
        EXPECT_EQ(f.transform().position(), (Vector3{3, 4.5f, 0}));
        EXPECT_EQ(f.transform().localScale(), c.scale);
        f.recycle();
        ObjectPool::Recycle(&u);
    }
}

TEST_F(UnitFollowObjectTest, ItGoesBackInTheFrameAfterItsUnitDiesOrIsRecycled) {
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "dies" : "recycled and spawned again");
        UnitObject& u = spawnUnit({0, 0, 0}, 1.0f, Dir::Right);
        UnitFollowObject& f = spawnFollower();
        f.initFollowObject(&u, {0.2f, 0, 0}, false, false, true);
        frames(1);
        ASSERT_TRUE(ObjectPool::IsExistCurrentPool(&f));
        if (dies) {
            u.currentHP = 0.0;
        } else {
            ObjectPool::Recycle(&u);
            // The old pointer now leads to a living unit again, so neither the address nor the
            // health tells the follower that its unit is gone; it must notice the recycling
            // itself.
            spawnUnit({5, 0, 0}, 1.0f, Dir::Right);  // the same copy, another unit now
        }
        frames(1);
        EXPECT_FALSE(ObjectPool::IsExistCurrentPool(&f));
        EXPECT_FALSE(f.m_isInited);
        EXPECT_EQ(f.targetUnitObject.get(), nullptr);
        // In the recycled case u refers to the copy spawned again above, so this returns that one
        // and frees it for later use.
        ObjectPool::Recycle(&u);
    }
}

TEST_F(UnitFollowObjectTest, AnUnboundObjectGoesBackAtItsFirstFrame) {
    // initFollowObject is not called here, so there is no unit to follow.
    UnitFollowObject& f = spawnFollower();
    frames(1);
    EXPECT_FALSE(ObjectPool::IsExistCurrentPool(&f));
}

}  // namespace
