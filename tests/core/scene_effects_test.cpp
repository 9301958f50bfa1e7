/*
 * Drives small scene components through a headless scene frame by frame and compares the state
 * they leave with values worked out by hand. The pool test ties several parts together: a template
 * is copied into a pool, its particle systems appear in a shared static list, and a manager object
 * then passes the game's time scale on to them. That time scale is static and would leak from one
 * test into the next, so the fixture sets it to 1 both before and after each test.
 */
#include <gtest/gtest.h>

#include "core/follow_object.h"
#include "core/game_manager.h"
#include "core/layered_object.h"
#include "core/object_pool.h"
#include "core/particle_system_manager.h"
#include "core/rotate.h"
#include "engine/render/particle_system.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"

namespace {

// Registers the template during static initialisation, as a side effect of setting this constant.
// The root and its inactive child each carry a looping system, so one copy contributes two systems
// to the list.
const bool templates = [] {
    engine::Templates::add("Test/@Sparks", [](engine::GameObject& root) {
        auto& a = root.addComponent<engine::ParticleSystem>();
        a.loop = true;
        auto& hidden = root.createChild("Hidden");
        hidden.setActive(false);
        hidden.addComponent<engine::ParticleSystem>().loop = true;
    });
    return true;
}();

class SceneEffectsTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(templates);
        GameManager::timeScale = 1.0f;
    }
    void TearDown() override {
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
    }
};

TEST_F(SceneEffectsTest, PooledParticlesFollowTheGameTimeScale) {
    scene().createObject("ObjectPool").addComponent<ObjectPool>();
    ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base("Test/@Sparks"), 2, false);
    auto& list = ParticleSystemManager::totalParticleSystemList();
    // Two pooled copies with two systems each make 4.
    ASSERT_EQ(list.size(), 4u);  // inactive ones included
    // Adding a system that is already listed must not grow the list.
    ParticleSystemManager::addParticleSystem(*list[0].get());
    EXPECT_EQ(list.size(), 4u);

    scene().createObject("ParticleSystemManager").addComponent<ParticleSystemManager>();
    engine::GameObject* copy = ObjectPool::Spawn<engine::GameObject>("@Sparks");
    ASSERT_NE(copy, nullptr);
    auto* sparks = copy->getComponent<engine::ParticleSystem>();
    sparks->play();

    struct Step {
        float timeScale;
        float speed;
        bool advances;
    };
    // The order of the steps matters. Scale 0 leaves the speed at 1 in the first step, but gives 0
    // in the third, once 2 has been applied.
    for (const Step& s : {Step{0.0f, 1.0f, true}, Step{2.0f, 2.0f, true}, Step{0.0f, 0.0f, false}, Step{1.0f, 1.0f, true}}) {
        SCOPED_TRACE(s.timeScale);
        GameManager::timeScale = s.timeScale;
        // This frame lets the new speed take effect, so that the next one alone decides whether
        // the time advances.
        frames(1);
        const float before = sparks->time();
        frames(1);
        for (const auto& ref : list) EXPECT_FLOAT_EQ(ref->simulationSpeed, s.speed);
        EXPECT_EQ(sparks->time() != before, s.advances);
    }

    // A destroyed system is skipped.
    engine::GameObject::destroy(copy);
    GameManager::timeScale = 0.5f;
    frames(2);
    // The list keeps its slots: entry 0, from the destroyed copy, now reads null, while entry 2,
    // from the other copy, still follows the scale.
    EXPECT_EQ(list[0].get(), nullptr);
    ASSERT_NE(list[2].get(), nullptr);
    EXPECT_FLOAT_EQ(list[2].get()->simulationSpeed, 0.5f);
}

TEST_F(SceneEffectsTest, LayeredObjectsTakeTheirDepthFromTheirHeight) {
    auto& go = scene().createObject("Layered");
    go.addComponent<LayeredObject>();
    struct Case {
        float y;
        float z;
    };
    // The expected depth is y / 30, so 3 gives 0.1 and -6 gives -0.2. The z of 7 set below must be
    // overwritten, while x and y stay.
    for (const Case& c : {Case{3.0f, 0.1f}, Case{-6.0f, -0.2f}, Case{0.0f, 0.0f}}) {
        go.transform().setPosition({4.0f, c.y, 7.0f});
        frames(1);
        const engine::Vector3 p = go.transform().position();
        EXPECT_FLOAT_EQ(p.x, 4.0f);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_NEAR(p.z, c.z, 1e-6);
    }
}

TEST_F(SceneEffectsTest, RotateSpinsAHundredDegreesASecondInRealTime) {
    GameManager::timeScale = 0.0f;
    auto& go = scene().createObject("Spinner");
    go.transform().setEulerAngles({10.0f, 20.0f, 0.0f});
    go.addComponent<Rotate>();
    // Sixty frames are one second, so y goes from 20 to 120 although the time scale is 0.
    frames(60);
    const engine::Vector3 e = go.getComponent<Rotate>()->angle;
    EXPECT_NEAR(e.x, 10.0f, 1e-3);
    EXPECT_NEAR(e.y, 120.0f, 1e-3);
    EXPECT_NEAR(go.transform().eulerAngles().y, 120.0f, 1e-3);
}

TEST_F(SceneEffectsTest, FollowObjectsStayAtTheTargetPlusTheOffset) {
    auto& target = scene().createObject("Target");
    auto& label = scene().createObject("Label");
    auto& follow = label.addComponent<FollowObject>();
    label.transform().setPosition({9, 9, 9});
    frames(1);
    EXPECT_FLOAT_EQ(label.transform().position().x, 9.0f);  // no target: stays

    follow.followTarget = &target;
    // The offset has only x and y, so z is the target's own 4.
    follow.offset = {0.5f, 1.5f};
    target.transform().setPosition({2, 3, 4});
    frames(1);
    const engine::Vector3 p = label.transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 4.5f);
    EXPECT_FLOAT_EQ(p.z, 4.0f);
}

}  // namespace
