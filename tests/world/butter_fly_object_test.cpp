/*
 * Checks how a butterfly sends its picture to random points around a fixed anchor, lets it rest
 * there and sends it off again. The anchor holds the logic and stays put, while a separate object
 * carries the sprite, the movement and the animation. Tests build such a pair, let frames pass and
 * compare the picture's position with the target kept by the anchor.
 */
#include "world/butter_fly_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/sprite_animation.h"
#include "core/sprite_animation_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "support/headless_fixture.h"
#include "units/moving_object.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class ButterFlyObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& managers = scene().createObject("Managers");
        // Kept inactive until the sprite list is filled, so that the managers start up with the
        // sprites already there.
        managers.setActive(false);
        managers.addComponent<GameManager>();
        auto& frames = managers.addComponent<SpriteAnimationManager>();
        for (const char* name : {"ButterFly-Butterfly1_1", "ButterFly-Butterfly1_2", "ButterFly-Butterfly0_1"})
            frames.totalSpriteList.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{name, "", 0, 0, 30, 30, {15, 15}}));
        managers.setActive(true);
        // The local reference named frames hides the fixture's method, so this-> is needed to
        // reach it.
        this->frames(1);
    }

    // A butterfly anchored at `at`, its picture starting there.
    ButterFlyObject& butterfly(Vector3 at, bool withAnimation = true) {
        auto& picture = scene().createObject("ButterFlyImage");
        picture.transform().setPosition(at);
        picture.addComponent<engine::SpriteRenderer>();
        image = &picture.addComponent<MovingObject>();
        animation = &picture.addComponent<SpriteAnimation>();
        animation->isPlayOnActivate = false;
        animation->animationPrefix = "ButterFly";
        animation->resetTargets();
        auto& anchor = scene().createObject("ButterFly");
        // The butterfly starts on activation, so the anchor stays inactive until its picture,
        // animation and index are set.
        anchor.setActive(false);
        anchor.transform().setPosition(at);
        auto& b = anchor.addComponent<ButterFlyObject>();
        b.butterFlyImage = image;
        if (withAnimation) b.cachedSpriteAnimation = animation;
        b.index = 1;
        anchor.setActive(true);
        return b;
    }

    // Both are replaced by each butterfly() call and belong to the scene, so they are good only
    // until that picture is destroyed.
    MovingObject* image = nullptr;
    SpriteAnimation* animation = nullptr;
};

TEST_F(ButterFlyObjectTest, WithoutAnAnimationItStaysPut) {
    butterfly({2, -2, 0}, false);
    frames(30);
    EXPECT_FALSE(image->isMoving);
    EXPECT_FLOAT_EQ(image->transform().position().x, 2.0f);
}

TEST_F(ButterFlyObjectTest, FliesToAPointAboveItsAnchorAndSetsOffAgainAfterARest) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The seed must be set before the butterfly is made, because the first target is drawn on
        // activation, before a frame has passed.
        engine::Random::setSeed(seed);
        ButterFlyObject& b = butterfly({2, -2, 0});
        EXPECT_TRUE(animation->isPlaying);
        EXPECT_EQ(animation->animationName, "Butterfly1");
        EXPECT_TRUE(animation->isLoop);
        EXPECT_TRUE(image->isMoving);
        EXPECT_GE(b.m_targetPosition.x, 0.5f);
        EXPECT_LE(b.m_targetPosition.x, 3.5f);
        EXPECT_GE(b.m_targetPosition.y, -2.0f + 0.32f);
        EXPECT_LE(b.m_targetPosition.y, -2.0f + 0.95f);
        // At most about 2.5 units at 0.3 a second: arrived within 10 s, then it rests.
        int frame = 0;
        while (image->isMoving && frame < 600) {
            frames(1);
            ++frame;
        }
        ASSERT_FALSE(image->isMoving);
        EXPECT_NEAR(image->transform().position().x, b.m_targetPosition.x, 1e-3f);
        EXPECT_NEAR(image->transform().position().y, b.m_targetPosition.y, 1e-3f);
        frames(60);  // the rest lasts at least 1.3 s
        EXPECT_FALSE(image->isMoving);
        const Vector2 first = b.m_targetPosition;
        frames(60 * 4);
        // Five seconds after landing the picture is either under way or has already landed at a
        // new target, so one of the two signs is enough.
        EXPECT_TRUE(image->isMoving || b.m_targetPosition.x != first.x) << "never set off again";
        // Each new target is again around the fixed anchor, not around the picture.
        EXPECT_LE(std::fabs(b.m_targetPosition.x - 2.0f), 1.5f);
        // Anchor and picture are separate objects, so both are destroyed. A butterfly left over
        // would go on drawing from the shared random numbers during the next seed.
        engine::GameObject::destroy(&b.gameObject());
        engine::GameObject::destroy(&image->gameObject());
        frames(1);
    }
}

// The picture is switched off after its first landing. Five seconds are enough for an active one
// to set off again, so an unchanged target shows that none was chosen.
TEST_F(ButterFlyObjectTest, AnInactivePictureIsNotSentAgain) {
    ButterFlyObject& b = butterfly({0, 0, 0});
    int frame = 0;
    while (image->isMoving && frame < 600) {
        frames(1);
        ++frame;
    }
    const Vector2 first = b.m_targetPosition;
    image->gameObject().setActive(false);
    frames(60 * 5);
    EXPECT_EQ(b.m_targetPosition.x, first.x);
    EXPECT_EQ(b.m_targetPosition.y, first.y);
}

}  // namespace
