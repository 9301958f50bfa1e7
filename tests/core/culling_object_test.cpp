/*
 * Checks how a CullingObject derives its world rectangle from a sprite, a unit or a text mesh, and
 * how that rectangle against the camera's view switches drawing on and off. The fixture publishes
 * a disabled CameraFollow as the static instance and sets its view corners by hand. Its builders
 * return a culling object that is already set up and active. A test then compares the rectangle
 * directly, or steps one frame and reads the renderer's enabled flag or the skeleton's visible
 * flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "characters/character_manager.h"
#include "core/camera_follow.h"
#include "core/culling_manager.h"
#include "core/culling_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/skeleton/skeleton_view.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"
#include "units/unit_object.h"

namespace {

using Type = CullingManager::CullingObjectType;

class CullingObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& cameraObject = scene().createObject("Camera");
        camera = &cameraObject.addComponent<CameraFollow>();
        // Held still: the tests place the view by hand.
        camera->setEnabled(false);
        CameraFollow::instance = camera;
        // The default view that the positions in the tests are chosen against; a test that needs
        // another one calls view again before it steps a frame.
        view({0, 0}, {10, 10});
    }

    void view(engine::Vector2 lo, engine::Vector2 hi) {
        camera->cameraMinPosition = lo;
        camera->cameraMaxPosition = hi;
    }

    // An object built inactive, so that its culling object is set up before its creation runs.
    template <class Add>
    CullingObject& build(engine::Vector3 at, Add add, bool isStatic = true) {
        auto& o = scene().createObject("Culled");
        o.setActive(false);
        o.transform().setPosition(at);
        // The drawable parts go on before the culling object and its Reset, so they are there when
        // it settles its type. The static flag is likewise set before activation, which runs the
        // creation code.
        add(o);
        auto& culling = o.addComponent<CullingObject>();
        culling.isStaticObject = isStatic;
        culling.Reset();
        o.setActive(true);
        return culling;
    }

    // The sprite's own size is in atlas pixels, while drawn is the size in world units; the
    // rectangle has to bring the two together. Passing false for isStatic lets the rectangle
    // follow the object.
    CullingObject& sprite(engine::Vector3 at, engine::Sprite s, engine::Vector2 drawn, bool isStatic = true) {
        return build(at, [&](engine::GameObject& o) {
            auto& r = o.addComponent<engine::SpriteRenderer>();
            r.setSprite(std::make_shared<engine::Sprite>(s));
            r.setSize(drawn);
        }, isStatic);
    }

    // A character with its skeleton on a child; an extra skeleton (a pet's, an effect's) may come first.
    CullingObject& character(CharacterManager::CharacterType type, float scale, engine::Vector3 at, bool withExtraSkeleton = false) {
        return build(at, [&](engine::GameObject& o) {
            // The scale goes on the unit's root, so the skeleton child inherits it and the culling
            // object can read it from its own transform.
            o.transform().setLocalScale({scale, scale, scale});
            auto& unit = o.addComponent<CharacterObject>();
            unit.currentCharacterType = type;
            // Created ahead of the unit's own skeleton, so a search that takes the first skeleton
            // below the unit would find this one instead of cachedSkeleton.
            if (withExtraSkeleton) scene().createObject("Extra", &o).addComponent<engine::WorldSkeleton>();
            unit.cachedSkeleton = &scene().createObject("Skeleton", &o).addComponent<engine::WorldSkeleton>();
        });
    }

    CameraFollow* camera = nullptr;
};

// x and y place the piece in its atlas, while the pivot counts from the piece's own corner. Moving
// the piece in the atlas therefore leaves the pivot at half its width and height.
engine::Sprite centred(float w, float h, float x = 0, float y = 0) {
    engine::Sprite s;
    s.name = "Piece";
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    s.pivot = {w / 2, h / 2};
    return s;
}

void expectRect(const CullingObject& c, engine::Vector2 lo, engine::Vector2 hi) {
    EXPECT_NEAR(c.minPosition.x, lo.x, 1e-4f);
    EXPECT_NEAR(c.minPosition.y, lo.y, 1e-4f);
    EXPECT_NEAR(c.maxPosition.x, hi.x, 1e-4f);
    EXPECT_NEAR(c.maxPosition.y, hi.y, 1e-4f);
    // The stored size has to agree with the corners too, so a rectangle that moves or grows must
    // update all three fields together.
    EXPECT_NEAR(c.objectRectSize.x, hi.x - lo.x, 1e-4f);
    EXPECT_NEAR(c.objectRectSize.y, hi.y - lo.y, 1e-4f);
}

TEST_F(CullingObjectTest, OverlapIsStrictOnEveryEdge) {
    struct Case {
        engine::Vector2 lo, hi;
        bool visible;
    };
    // The view is (0, 0) to (10, 10).
    const Case cases[] = {
        {{-2, 2}, {0, 4}, false},     // ends at the left edge
        {{-2, 2}, {0.01f, 4}, true},  // reaches just inside
        {{10, 2}, {12, 4}, false},    // starts at the right edge
        {{2, -3}, {4, 0}, false},     // ends at the bottom
        {{2, 10}, {4, 12}, false},    // starts at the top
        {{-5, -5}, {15, 15}, true},   // covers the view
        {{4, 4}, {5, 5}, true},       // inside
    };
    // One object without a drawable serves all cases: the collision check works on the two
    // corners, which are overwritten before each call.
    CullingObject& c = build({0, 0, 0}, [](engine::GameObject&) {});
    for (const Case& k : cases) {
        c.minPosition = k.lo;
        c.maxPosition = k.hi;
        EXPECT_EQ(CullingManager::isCollideWithCamera(c), k.visible) << k.lo.x << "," << k.lo.y << " " << k.hi.x << "," << k.hi.y;
    }
}

TEST_F(CullingObjectTest, SpriteRectangleAroundItsPivot) {
    // 100 x 50 pixels, pivot in the middle, drawn 4 x 2 world units.
    expectRect(sprite({5, 5, 0}, centred(100, 50), {4, 2}), {3, 4}, {7, 6});
    // The same sprite elsewhere in an atlas: the rectangle does not move.
    expectRect(sprite({5, 5, 0}, centred(100, 50, 300, 200), {4, 2}), {3, 4}, {7, 6});
    // A pivot at the bottom left.
    engine::Sprite corner = centred(100, 50, 40, 40);
    // With the pivot at the corner the rectangle starts at the object's position: from (1, 1) it
    // reaches (1 + 4, 1 + 2) = (5, 3). The atlas offset of 40 must not show up in it.
    corner.pivot = {0, 0};
    expectRect(sprite({1, 1, 0}, corner, {4, 2}), {1, 1}, {5, 3});
}

TEST_F(CullingObjectTest, SpriteEndingAtTheLeftEdgeIsSwitchedOff) {
    // Centred on x = -2 and 4 wide, it covers -4 to 0 and only touches the view's left edge, which
    // counts as outside. Once the view starts at -3 the two overlap.
    CullingObject& off = sprite({-2, 5, 0}, centred(100, 50), {4, 2});
    CullingObject& on = sprite({5, 5, 0}, centred(100, 50), {4, 2});
    EXPECT_EQ(off.currentCullingType, Type::SpriteRenderer);
    frames(1);
    EXPECT_FALSE(off.cachedSpriteRenderer->enabled());
    EXPECT_TRUE(on.cachedSpriteRenderer->enabled());
    // Back in view: on again.
    view({-3, 0}, {7, 10});
    frames(1);
    EXPECT_TRUE(off.cachedSpriteRenderer->enabled());
}

TEST_F(CullingObjectTest, UnitRectanglesStandOnTheFeet) {
    using CT = CharacterManager::CharacterType;
    // An archer reaches 0.6 to each side and 1.15 up from its position, so at x = 10 it covers 9.4
    // to 10.6. Scale 2 doubles both, to 1.2 and 2.3, while the bottom edge stays at the feet.
    expectRect(character(CT::Archer, 1, {10, 0, 0}), {9.4f, 0}, {10.6f, 1.15f});
    expectRect(character(CT::Archer, 2, {10, 0, 0}), {8.8f, 0}, {11.2f, 2.3f});
    expectRect(character(CT::Warrior, 1, {0, 0, 0}), {-1, 0}, {1, 1.3f});
    expectRect(character(CT::Wizard, 1, {0, 0, 0}), {-0.9f, 0}, {0.9f, 1.13f});
    // Every unit that is not a character: 2 x 1.5 times its scale.
    CullingObject& monster = build({0, 1, 0}, [](engine::GameObject& o) {
        // 2 x 1.5 = 3 wide gives 1.5 to each side, and 1.5 x 1.5 = 2.25 high takes the top from y
        // = 1 to 3.25.
        o.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        o.addComponent<UnitObject>();
    });
    EXPECT_EQ(monster.currentCullingType, Type::Unit);
    expectRect(monster, {-1.5f, 1}, {1.5f, 3.25f});
}

TEST_F(CullingObjectTest, HiddenUnitKeepsAnimating) {
    // At x = 30 the archer is well beyond the view's right edge at 10; the later view from 25 to
    // 35 takes it in again.
    CullingObject& archer = character(CharacterManager::CharacterType::Archer, 1, {30, 0, 0});
    auto* skeleton = archer.gameObject().getComponentInChildren<engine::WorldSkeleton>(true);
    frames(1);
    EXPECT_FALSE(skeleton->visible);
    // The view is still on, so its animation and events keep running.
    EXPECT_TRUE(skeleton->isActiveAndEnabled());
    view({25, 0}, {35, 10});
    frames(1);
    EXPECT_TRUE(skeleton->visible);
}

TEST_F(CullingObjectTest, AUnitSwitchesItsOwnSkeletonAndNoOtherBelowIt) {
    struct Case {
        engine::Vector3 at;
        bool visible;
    };
    for (const Case& c : {Case{{30, 0, 0}, false}, Case{{5, 0, 0}, true}}) {
        SCOPED_TRACE(c.at.x);
        CullingObject& archer = character(CharacterManager::CharacterType::Archer, 1, c.at, true);
        const UnitObject* unit = archer.cachedUnit.get();
        engine::WorldSkeleton* extra = archer.gameObject().find("Extra")->getComponent<engine::WorldSkeleton>();
        // Both flags start opposite to what the unit's own skeleton should show. After one frame
        // the own one must have flipped, and the extra one must still hold the value set here.
        extra->visible = !c.visible;
        unit->cachedSkeleton->visible = !c.visible;
        frames(1);
        EXPECT_EQ(unit->cachedSkeleton->visible, c.visible);
        EXPECT_EQ(extra->visible, !c.visible);
    }
}

TEST_F(CullingObjectTest, ParticlesAreNeverSwitched) {
    // Far outside the view on both axes, so any culling of particles would show after one frame.
    CullingObject& c = build({100, 100, 0}, [this](engine::GameObject& o) {
        scene().createObject("Sparks", &o).addComponent<engine::ParticleSystem>();
    });
    EXPECT_EQ(c.currentCullingType, Type::Particle);
    frames(1);
    EXPECT_TRUE(c.cachedParticleSystems.at(0)->enabled());
}

TEST_F(CullingObjectTest, TextMeshByItsBounds) {
    CullingObject& c = build({20, 5, 0}, [](engine::GameObject& o) { o.addComponent<engine::TextMesh>().text = "1234"; });
    EXPECT_EQ(c.currentCullingType, Type::MeshText);
    // The extents depend on the font, so they are read from the mesh, and the expected rectangle
    // is the position plus and minus them.
    const engine::Vector3 e = c.cachedTextMesh->bounds().extents;
    expectRect(c, {20 - e.x, 5 - e.y}, {20 + e.x, 5 + e.y});
    frames(1);
    EXPECT_FALSE(c.cachedTextMesh->enabled());
}

TEST_F(CullingObjectTest, MovingObjectIsFollowedUnlessStatic) {
    CullingObject& moving = sprite({5, 5, 0}, centred(100, 50), {4, 2}, false);
    CullingObject& fixed = sprite({5, 5, 0}, centred(100, 50), {4, 2}, true);
    // Both objects leave the view after their creation. The moving one is measured again within
    // the frame, 20 - 2 = 18 to 20 + 2 = 22, and is switched off.
    moving.transform().setPosition({20, 5, 0});
    fixed.transform().setPosition({20, 5, 0});
    frames(1);
    expectRect(moving, {18, 4}, {22, 6});
    EXPECT_FALSE(moving.cachedSpriteRenderer->enabled());
    // The static one keeps its creation rectangle and stays on.
    expectRect(fixed, {3, 4}, {7, 6});
    EXPECT_TRUE(fixed.cachedSpriteRenderer->enabled());
}

TEST_F(CullingObjectTest, NothingCulledWithoutACamera) {
    CullingObject& c = sprite({500, 5, 0}, centred(100, 50), {4, 2});
    // The object is far outside the default view, but without a camera instance there is no view
    // to test against, so its renderer has to stay on.
    CameraFollow::instance.reset();
    frames(1);
    EXPECT_TRUE(c.cachedSpriteRenderer->enabled());
}

}  // namespace
