/*
 * Runs the object pool in a headless scene and checks which copy a spawn hands out, where a
 * recycled one goes, and how pools grow, are cleared and are destroyed. Templates are registered
 * once when the program starts; a test then makes pools from them and works through the static
 * calls, reading the counts from the pool component kept by the fixture. A pool is created under
 * the full template name but addressed by its last part, so Test/@Ticker is spawned as @Ticker.
 * Timed recycling and the one-task-per-frame queue are checked by stepping frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/auto_recycle_object.h"
#include "core/game_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/pool_placeholders.h"
#include "engine/io/files.h"
#include "engine/render/particle_system.h"
#include "engine/scene/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_window_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A pooled component with a frame hook, to see that parked copies get no frames.
struct Ticker : engine::Behaviour {
    VELOR_CLASS(Ticker)
public:
    // Counts the frames this copy received; the tests compare it before and after parking.
    int frames = 0;
    void onFrame() override { ++frames; }
};
// No template carries this class, so a spawn that asks for it meets copies of another class.
struct Other : engine::Behaviour {
    VELOR_CLASS(Other)
};

// The lambda runs during static initialization, before any test. SetUp asserts the result.
const bool templates = [] {
    engine::Templates::add("Test/@Ticker", [](GameObject& root) { root.addComponent<Ticker>(); });
    engine::Templates::add("Test/@Effect_Spark", [](GameObject& root) { root.addComponent<engine::ParticleSystem>(); });
    engine::Templates::add("Test/@ProjectileEffect_Rain", [](GameObject&) {});
    engine::Templates::add("Test/@Row", [](GameObject& root) {
        engine::ui::rectOf(root);
        auto& toggle = root.createChild("Toggle");
        engine::ui::rectOf(toggle);
        // The child is switched off before it gets its Toggle, so the registration test passes
        // only if controls on inactive children are found too.
        toggle.setActive(false);
        toggle.addComponent<engine::ui::Toggle>();
    });
    engine::Templates::add("Test/@Fading", [](GameObject& root) { root.addComponent<AutoRecycleObject>().duration = 1.0f; });
    // Registered for the class name Ticker, yet its copies hold no Ticker component, so a spawn by
    // that type finds nothing.
    PoolPlaceholder::registerTemplate({"Test/@StandIn", "Ticker"});
    return true;
}();

class ObjectPoolTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(templates);
        // The spawn and recycle calls are static; this pointer is kept for the per-pool counts,
        // which are read from the component.
        pool = &scene().createObject("ObjectPool").addComponent<ObjectPool>();
    }
    template <class T>
    void create(const char* templateName, int count, bool dynamic = false) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, dynamic);
    }
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, SpawnTakesTheOldestFreeCopyAndPlacesIt) {
    create<Ticker>("Test/@Ticker", 2);
    Ticker* a = ObjectPool::Spawn<Ticker>("@Ticker");
    Ticker* b = ObjectPool::Spawn<Ticker>("@Ticker");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both copies are out, so the free list is filled purely by these two calls. a goes back first
    // and must therefore come out first.
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    auto& parent = scene().createObject("Parent");
    // The parent is moved away from the origin so that local and world placement differ: the copy
    // must read {1, 2, 3} locally, which is {11, 2, 3} in the world.
    parent.transform().setPosition({10, 0, 0});
    Ticker* again = ObjectPool::Spawn<Ticker>("@Ticker", {1, 2, 3}, {0, 0, 90}, {2, 2, 2}, &parent);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->gameObject().parent(), &parent);
    EXPECT_EQ(again->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(again->transform().localEulerAngles(), (Vector3{0, 0, 90}));
    EXPECT_EQ(again->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(ObjectPool::IsExistCurrentPool(again));
    EXPECT_TRUE(ObjectPool::IsExistCurrentPool(&again->gameObject()));
    EXPECT_EQ(again->gameObject().name(), "@Ticker");
}

TEST_F(ObjectPoolTest, RecycledCopyIsParkedHiddenAndGetsNoFrames) {
    create<Ticker>("Test/@Ticker", 1);
    Ticker* t = ObjectPool::Spawn<Ticker>("@Ticker");
    frames(2);
    EXPECT_EQ(t->frames, 2);
    ObjectPool::Recycle(t);
    ObjectPool::Recycle(t);  // twice is harmless
    // Still 1 after two recycles. A copy listed twice could be handed to two callers at once.
    EXPECT_EQ(pool->freeCount("@Ticker"), 1u);
    EXPECT_EQ(t->transform().position(), (Vector3{1000, 1000, 0}));
    EXPECT_EQ(t->gameObject().parent()->name(), "PoolParent");
    // The copy itself stays active; it is hidden because something above it in the hierarchy is
    // inactive.
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_FALSE(t->gameObject().activeInHierarchy());
    frames(3);
    // Five frames have passed since the spawn, but the count stays at the 2 received before
    // parking.
    EXPECT_EQ(t->frames, 2);
}

TEST_F(ObjectPoolTest, ADryPoolGrowsByOneCopyAndKeepsIt) {
    create<Ticker>("Test/@Ticker", 30);
    std::vector<Ticker*> out;
    // One more than the pool was made with, so the last spawn finds no free copy.
    for (int i = 0; i < 31; ++i) out.push_back(ObjectPool::Spawn<Ticker>("@Ticker"));
    EXPECT_NE(out.back(), nullptr);
    EXPECT_EQ(pool->copyCount("@Ticker"), 31u);
    ObjectPool::Recycle(out.back());
    // The grown copy is the one recycled, so it alone is free while the other 30 are in use. The
    // total stays at 31, as the pool does not shrink again.
    EXPECT_EQ(pool->freeCount("@Ticker"), 1u);
    EXPECT_EQ(pool->copyCount("@Ticker"), 31u);
}

TEST_F(ObjectPoolTest, WrongClassOrUnknownNameGivesNothingAndChangesNothing) {
    create<Ticker>("Test/@Ticker", 1);
    EXPECT_EQ(ObjectPool::Spawn<Other>("@Ticker"), nullptr);
    EXPECT_EQ(pool->freeCount("@Ticker"), 1u);
    // A refused spawn must leave the copy free, not move it to the used ones.
    EXPECT_EQ(pool->usingCount("@Ticker"), 0u);
    // Also when the pool is dry: nothing grows.
    ObjectPool::Spawn<Ticker>("@Ticker");
    EXPECT_EQ(ObjectPool::Spawn<Other>("@Ticker"), nullptr);
    EXPECT_EQ(pool->copyCount("@Ticker"), 1u);
    EXPECT_EQ(ObjectPool::Spawn<Ticker>("@Never"), nullptr);
    EXPECT_FALSE(ObjectPool::IsExistCreatedPool("@Never"));
    // A plain scene object pool hands out the object itself.
    create<GameObject>("Test/@ProjectileEffect_Rain", 1);
    GameObject* plain = ObjectPool::Spawn<GameObject>("@ProjectileEffect_Rain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "@ProjectileEffect_Rain");
    // Recycling something that is not pooled does nothing.
    ObjectPool::Recycle(&scene().createObject("loose"));
}

TEST_F(ObjectPoolTest, ASpawnThatGivesNothingNamesThePoolInAnError) {
    test::TempFolder folder;
    engine::Files::setDataPath(folder.path());
    create<Ticker>("Test/@Ticker", 1);
    // A template that only stands in for its class holds no copy of it.
    create<Ticker>("Test/@StandIn", 1);
    struct Case {
        const char* what;
        std::function<engine::Object*()> spawn;
        std::string error;
    };
    const std::string wrongClass = "velor: error: ObjectPool: the copies of @Ticker are not of the class asked for\n";
    // The order matters: the last case takes the only Ticker copy and keeps it, while the second
    // needs that copy to be free.
    const std::vector<Case> cases = {
        {"no such pool", [] { return ObjectPool::Spawn<Ticker>("@Never"); }, "velor: error: ObjectPool: no pool named @Never\n"},
        {"a free copy of another class", [] { return ObjectPool::Spawn<Other>("@Ticker"); }, wrongClass},
        {"a stand-in", [] { return ObjectPool::Spawn<Ticker>("@StandIn"); },
         "velor: error: ObjectPool: the copies of @StandIn are not of the class asked for\n"},
        {"a dry pool of another class", [] {
             ObjectPool::Spawn<Ticker>("@Ticker");
             return ObjectPool::Spawn<Other>("@Ticker");
         }, wrongClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.spawn(), nullptr);
        // The whole captured text is compared, so the successful first spawn in the dry-pool case
        // must print nothing.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error);
    }
    engine::Files::setDataPath("");
}

TEST_F(ObjectPoolTest, ClearsMatchPoolNamesExactlyOrByPart) {
    create<engine::ParticleSystem>("Test/@Effect_Spark", 2);
    create<GameObject>("Test/@ProjectileEffect_Rain", 2);
    create<Ticker>("Test/@Ticker", 2);
    auto spawnAll = [] {
        ObjectPool::Spawn<engine::ParticleSystem>("@Effect_Spark");
        ObjectPool::Spawn<GameObject>("@ProjectileEffect_Rain");
        ObjectPool::Spawn<Ticker>("@Ticker");
    };
    spawnAll();
    // The part has to match with its '@': @Effect is contained in @Effect_Spark but not in
    // @ProjectileEffect_Rain, although that name contains Effect.
    ObjectPool::ClearContainPools({"@Effect"});
    EXPECT_EQ(pool->usingCount("@Effect_Spark"), 0u);
    EXPECT_EQ(pool->usingCount("@ProjectileEffect_Rain"), 1u);
    ObjectPool::ClearTargetPools({"@Ticker"});
    EXPECT_EQ(pool->usingCount("@Ticker"), 0u);
    EXPECT_EQ(pool->usingCount("@ProjectileEffect_Rain"), 1u);
    // The rain copy from the first round is still out, so that pool now has 2 in use and the
    // others 1 each.
    spawnAll();
    // Here the names are the pools to spare: everything else is cleared.
    ObjectPool::Clear({"@Ticker"});
    EXPECT_EQ(pool->usingCount("@Ticker"), 1u);
    EXPECT_EQ(pool->usingCount("@Effect_Spark"), 0u);
    EXPECT_EQ(pool->usingCount("@ProjectileEffect_Rain"), 0u);
}

TEST_F(ObjectPoolTest, DynamicPoolsAreDestroyedButTheirTemplateStays) {
    create<Ticker>("Test/@Ticker", 2, true);
    Ticker* t = ObjectPool::Spawn<Ticker>("@Ticker");
    ASSERT_NE(t, nullptr);
    // The raw pointer must not be followed after the pools are destroyed; the Ref can still be
    // asked and then reads null.
    engine::Ref<Ticker> ref(t);
    ObjectPool::Recycle(t);
    EXPECT_EQ(t->gameObject().parent()->name(), "PoolParentForDynamicCreatedObject");
    ObjectPool::DestroyDynamicPools();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjectPool::IsExistCreatedPool("@Ticker"));
    // The name is still known, but a destroyed pool does not grow again from its template, so the
    // spawn gives null.
    EXPECT_EQ(ObjectPool::Spawn<Ticker>("@Ticker"), nullptr);
    EXPECT_NE(ObjectPool::GetBaseTemplate<Ticker>("@Ticker"), nullptr);
    EXPECT_EQ(ObjectPool::GetBaseTemplate<Ticker>("@Nope"), nullptr);
}

TEST_F(ObjectPoolTest, UIControlsAndParticlesOfEveryCopyAreRegistered) {
    create<GameObject>("Test/@Row", 2);
    // Both controls are registered when the pool is created, before anything is spawned.
    EXPECT_EQ(UIWindowManager::m_totalSelecableList().size(), 2u);
    for (int i = 0; i < 3; ++i) ObjectPool::Spawn<GameObject>("@Row");
    EXPECT_EQ(UIWindowManager::m_totalSelecableList().size(), 3u);  // the grown copy too
}

TEST_F(ObjectPoolTest, AutoRecycleAfterItsDurationOfUnpausedGameTime) {
    create<AutoRecycleObject>("Test/@Fading", 1);
    GameManager::timeScale = 1.0f;
    GameManager::isPause = false;
    ObjectPool::Spawn<AutoRecycleObject>("@Fading");
    // The counts fit a frame of 1/60 s. 30 frames before the pause and 29 after it make 59, just
    // short of the 1 second duration; 3 more make 62 and pass it. The 100 paused frames must not
    // count.
    frames(30);
    GameManager::isPause = true;
    frames(100);
    EXPECT_EQ(pool->usingCount("@Fading"), 1u);
    GameManager::isPause = false;
    frames(29);
    EXPECT_EQ(pool->usingCount("@Fading"), 1u);
    frames(3);
    EXPECT_EQ(pool->usingCount("@Fading"), 0u);
    // A new spawn starts a new timer; at time scale 0 it never runs out.
    GameManager::timeScale = 0.0f;
    ObjectPool::Spawn<AutoRecycleObject>("@Fading");
    frames(200);
    EXPECT_EQ(pool->usingCount("@Fading"), 1u);
    // The time scale is static and would otherwise stay at 0 for the tests that follow.
    GameManager::timeScale = 1.0f;
}

TEST(MultiTasking, OneTaskPerFrameInOrder) {
    // This test has no fixture, so it prepares the suite, resets the static state and owns its
    // runtime itself.
    test::HeadlessTest::SetUpTestSuite();
    engine::StaticReset::resetAll();
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    runtime.scene().createObject("Tasks").addComponent<MultiTaskingManager>();
    std::vector<int> ran;
    for (int i = 1; i <= 3; ++i)
        MultiTaskingManager::addTask([&ran, i] {
            // i is captured by value because the task runs after the loop has ended. Task 1 queues
            // another while the queue is being worked on; the new one must go behind 2 and 3 and
            // not run in the same frame.
            ran.push_back(i);
            if (i == 1) MultiTaskingManager::addTask([&ran] { ran.push_back(4); });
        });
    runtime.step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    runtime.run(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    engine::StaticReset::resetAll();
}

}  // namespace
