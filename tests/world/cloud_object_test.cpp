/*
 * Checks the life of a cloud over a field: it fades in, drifts towards a random target, fades out
 * once it is past that target and fully visible, and then starts again. Tests let initCloud make
 * its random choices and then, where a fixed course is needed, overwrite direction, target and
 * speed. The fade runs beside the movement, so its alpha is held by hand to separate the two
 * conditions for disappearing.
 */
#include "world/cloud_object.h"

#include <gtest/gtest.h>

#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "support/headless_fixture.h"
#include "world/field_object.h"
#include "world/world_manager.h"

namespace {

using World = WorldManager::WorldType;
using Direction = MovingObject::Direction;

class CloudObjectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Deferred waits are hosted on the game manager.
        scene().createObject("GameManager").addComponent<GameManager>();
        field = &scene().createObject("Field").addComponent<FieldObject>();
        // A width of 30 puts the field's edges at -15 and 15, the range in which the targets must
        // lie.
        field->fieldArea = {30, 12};
        field->worldType = World::Rirozu;
        frames(1);
    }

    // A cloud at (x, y) over the field, set going.
    CloudObject& cloud(float x = 0, float y = 10) {
        auto& o = scene().createObject("Cloud");
        o.transform().setPosition({x, y, 0});
        renderer = &o.addComponent<engine::SpriteRenderer>();
        fade = &o.addComponent<FadeUI>();
        fade->targetSpriteRenderer = renderer;
        auto& c = o.addComponent<CloudObject>();
        // initCloud draws its values from the field, so the field and the fade must be set before
        // it is called.
        c.parentField = field;
        c.cachedFadeUI = fade;
        c.initCloud();
        return c;
    }
    // Stops the fade in at an alpha.
    void holdAlpha(float alpha) {
        // The running fade has to be stopped first, or it would change the alpha again on the next
        // frame.
        fade->stopFadeRoutine();
        fade->setAlpha(alpha);
    }

    // The renderer and the fade are those of the cloud made last, so holdAlpha acts on that one
    // alone.
    FieldObject* field = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    FadeUI* fade = nullptr;
};

TEST_F(CloudObjectTest, StartsTransparentWithATargetSpeedAndDrawOrderOfItsField) {
    for (World w : {World::Rirozu, World::Trabian, World::Cruzna}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << record::enumName(w) << " seed " << seed);
            engine::Random::setSeed(seed);
            field->worldType = w;
            CloudObject& c = cloud(3, 10);
            // The fade in takes its first step at once (at most 1.5 a second).
            EXPECT_LE(fade->currentAlpha(), 1.5f / 60.0f + 1e-5f);
            EXPECT_TRUE(fade->isFading());
            EXPECT_GE(c.m_targetXPos, -15.0f);
            EXPECT_LE(c.m_targetXPos, 15.0f);
            EXPECT_GE(c.m_randomSpeed, 0.2f);
            EXPECT_LE(c.m_randomSpeed, 0.9f);
            EXPECT_TRUE(c.m_targetDirection == Direction::Left || c.m_targetDirection == Direction::Right);
            EXPECT_EQ(c.currentDirection, c.m_targetDirection);
            EXPECT_FALSE(c.m_isDisappear);
            // The cloud itself stays where it was.
            EXPECT_FLOAT_EQ(c.transform().position().x, 3.0f);
            // Cruzna has one fixed draw order, while the other two worlds tried here pick between
            // -4 and -5.
            if (w == World::Cruzna)
                EXPECT_EQ(renderer->sortingOrder, -6);
            else
                EXPECT_TRUE(renderer->sortingOrder == -4 || renderer->sortingOrder == -5) << renderer->sortingOrder;
        }
    }
}

TEST_F(CloudObjectTest, WithoutAFieldNothingIsSet) {
    auto& o = scene().createObject("Cloud");
    auto& f = o.addComponent<FadeUI>();
    auto& c = o.addComponent<CloudObject>();
    c.cachedFadeUI = &f;
    c.initCloud();
    EXPECT_EQ(c.m_targetDirection, Direction::None);
    EXPECT_FALSE(f.isFading());
    // It does not move either.
    frames(3);
    EXPECT_FLOAT_EQ(c.transform().position().x, 0.0f);
}

// One frame at speed 0.6 moves the cloud by 0.6 / 60 = 0.01. The height stays, and the depth is
// the height divided by 30: 9 / 30 = 0.3.
TEST_F(CloudObjectTest, DriftsTowardItsTargetWithDepthFromHeight) {
    CloudObject& c = cloud(0, 9);
    c.m_targetDirection = Direction::Left;
    c.m_targetXPos = -10;
    c.m_randomSpeed = 0.6f;
    frames(1);
    EXPECT_NEAR(c.transform().localPosition().x, -0.6f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.transform().localPosition().y, 9.0f);
    EXPECT_FLOAT_EQ(c.transform().localPosition().z, 9.0f / 30.0f);
}

// The target is behind the cloud from the start, so the alpha alone decides: 0.99 holds the cloud
// back, 1.0 lets it fade out. The second cloud has full alpha but its target still ahead, and must
// not disappear.
TEST_F(CloudObjectTest, DoesNotDisappearBeforeFullAlpha) {
    CloudObject& c = cloud(0, 10);
    c.m_targetDirection = Direction::Right;
    c.m_targetXPos = -5;  // already passed
    holdAlpha(0.99f);
    frames(1);
    EXPECT_FALSE(c.m_isDisappear);
    EXPECT_FALSE(fade->isFading());
    holdAlpha(1.0f);
    frames(1);
    EXPECT_TRUE(c.m_isDisappear);
    EXPECT_TRUE(fade->isFading());
    // Not before the target either: going left, a target to its left is still ahead.
    CloudObject& other = cloud(0, 10);
    other.m_targetDirection = Direction::Left;
    other.m_targetXPos = -5;
    holdAlpha(1.0f);
    frames(1);
    EXPECT_FALSE(other.m_isDisappear);
}

TEST_F(CloudObjectTest, FadesOutWhileDriftingThenStartsAgain) {
    engine::Random::setSeed(7);
    CloudObject& c = cloud(0, 10);
    c.m_targetDirection = Direction::Right;
    c.m_targetXPos = -5;
    c.m_randomSpeed = 0.5f;
    holdAlpha(1.0f);
    frames(1);
    ASSERT_TRUE(c.m_isDisappear);
    const float x = c.transform().position().x;
    // The cloud keeps moving while it fades: 30 frames at 0.5 a second are about 0.25 units.
    frames(30);
    EXPECT_GT(c.transform().position().x, x);
    EXPECT_LT(fade->currentAlpha(), 1.0f);
    // A fade out of at most 10 s and a wait of at most 1.5 s.
    int frame = 0;
    // 12 seconds leave some room above the longest fade and wait together, 11.5.
    while (c.m_isDisappear && frame < 60 * 12) {
        frames(1);
        ++frame;
    }
    ASSERT_FALSE(c.m_isDisappear) << "never started again";
    // A low alpha with a running fade marks a new start, not a cloud that has merely stopped
    // disappearing.
    EXPECT_LT(fade->currentAlpha(), 0.1f);
    EXPECT_TRUE(fade->isFading());
}

}  // namespace
