/*
 * Checks world-space numbers of cameras and sprites, and the clock of particle systems, against
 * values worked out by hand. The tests share a headless fixture that supplies the scene and steps
 * frames. Components are added to scene objects, configured, then read back directly or after
 * frames() has moved time on.
 */
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless_fixture.h"

namespace {

class RenderTest : public test::HeadlessTest {};

TEST_F(RenderTest, OrthographicConversionsRoundTrip) {
    auto& go = scene().createObject("Main Camera");
    go.transform().setPosition({3, 1, -10});
    auto& cam = go.addComponent<engine::Camera>();
    cam.isMain = true;
    EXPECT_EQ(engine::Camera::main(), &cam);
    // 16:9 at size 5: the view is 17.78 x 10 world units.
    const engine::Vector3 bl = cam.viewportToWorld({0, 0, 0});
    const engine::Vector3 tr = cam.viewportToWorld({1, 1, 0});
    // The camera sits at (3, 1), so the left edge is 3 - 8.89 = -5.89 and the top edge is 1 + 5 =
    // 6.
    EXPECT_NEAR(bl.x, 3 - 5 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(tr.y, 6, 1e-4f);
    const engine::Vector3 p{4.5f, 2.25f, 0};
    const engine::Vector3 back = cam.screenToWorld(cam.worldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(cam.viewportToScreen({1, 1, 0}).x, static_cast<float>(engine::Screen::width()), 1e-3f);
    go.setActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(RenderTest, SpriteBoundsUsePivotScaleAndPixelsPerUnit) {
    auto sprite = engine::Sprites::add({"unit", "atlas", 0, 0, 200, 100, {100, 0}});
    auto& go = scene().createObject("unit");
    go.transform().setPosition({1, 2, 0});
    go.transform().setLocalScale({2, 1, 1});
    auto& r = go.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    const engine::Bounds b = r.bounds();
    // 200 pixels at 100 per unit are 2 units, doubled by the x scale to 4, so the half-width is 2.
    // The pivot (100, 0) is the middle of the bottom edge, which puts the centre at 2 + 0.5.
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.5f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

TEST_F(RenderTest, ParticlesRunAtTheirSpeedAndRestartOnActivation) {
    auto& go = scene().createObject("dust");
    auto& p = go.addComponent<engine::ParticleSystem>();
    p.duration = 1.0f;
    EXPECT_TRUE(p.isPlaying());
    p.simulationSpeed = 0;
    frames(120);
    EXPECT_TRUE(p.isPlaying());
    p.simulationSpeed = 2;
    // 30 frames are half a second, and speed 2 turns that into the full duration of 1.
    frames(30);
    EXPECT_FALSE(p.isPlaying());
    go.setActive(false);
    go.setActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 0);
}

}  // namespace
