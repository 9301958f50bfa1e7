/*
 * Checks that a PooledRef belongs to one spawn of a pooled copy, while a plain Ref follows the
 * object itself. A recycled copy is parked and not destroyed, so a plain handle remains set and
 * would point at whatever the copy is used for next. For objects outside the pools, both the
 * pooled handle's life and the object's end together.
 */
#include <gtest/gtest.h>

#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"

namespace {

struct Piece : engine::Behaviour {
    VELOR_CLASS(Piece)
};

const bool templates = engine::Templates::add("Test/@Piece", [](engine::GameObject& root) { root.addComponent<Piece>(); });

class PooledRefTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(templates);
        scene().createObject("ObjectPool").addComponent<ObjectPool>();
        // A pool of one copy forces the second spawn to return the same address as the first.
        ObjectPool::CreatePool<Piece>(*engine::Templates::base("Test/@Piece"), 1, false);
    }
};

TEST_F(PooledRefTest, AHandleToARecycledAndRespawnedCopyReadsNull) {
    Piece* first = ObjectPool::Spawn<Piece>("@Piece");
    ASSERT_NE(first, nullptr);
    const PooledRef<Piece> handle(first);
    const PooledRef<engine::GameObject> objectHandle(&first->gameObject());
    const engine::Ref<Piece> plain(first);
    EXPECT_EQ(handle.get(), first);
    EXPECT_EQ(objectHandle.get(), &first->gameObject());

    ObjectPool::Recycle(first);
    // The object still exists at this point, so null here comes from the recycling and not from
    // the object's destruction.
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(objectHandle.get(), nullptr);

    Piece* second = ObjectPool::Spawn<Piece>("@Piece");
    EXPECT_EQ(second, first);  // the same copy, spawned again for someone else
    EXPECT_EQ(plain.get(), second);  // a plain handle cannot tell
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(handle);
    // A handle made after the respawn is valid for the very address on which the old handle reads
    // null.
    EXPECT_EQ(PooledRef<Piece>(second).get(), second);
}

TEST_F(PooledRefTest, AnObjectOutsideThePoolsReadsNullOnlyOnceDestroyed) {
    auto& loose = scene().createObject("Loose");
    Piece& piece = loose.addComponent<Piece>();
    const PooledRef<Piece> handle(&piece);
    EXPECT_EQ(handle.get(), &piece);
    // The handle is read directly after this call, with no frame stepped in between.
    engine::GameObject::destroy(&loose);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(PooledRef<Piece>().get(), nullptr);
}

}  // namespace
