// The effects of a character's death and of its rising again, from the in-game scene's pools.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object_pool.h"
#include "core/state_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/ingame_scene.h"
#include "support/ingame_scene_fixture.h"
#include "ui/windows/ui_window_die.h"
#include "units/character_object.h"
#include "units/moving_object.h"
#include "world/field_manager.h"

namespace {

// Plays the in-game scene on Field1_2 with a hero in it, so the effects come from the scene's own
// pools and not from copies built by a test.
class DeathEffectTemplatesTest : public test::IngameSceneTest {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        // The game loads the atlas at its start; the effects take their pictures from it.
        std::string error;
        ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
        frames(1);
        IngameScene::playField(FieldManager::FieldType::Field1_2, parts);
        ASSERT_NE(hero(), nullptr);
        frames(2);
    }
    static std::size_t inUse(const char* pool) { return ObjectPool::instance()->usingCount(pool); }
    // The copies of the pool in use, as scene objects.
    std::vector<engine::GameObject*> copiesInUse(const char* pool) {
        // The name alone is not enough: a copy is returned only if ObjectPool also reports it
        // through IsExistCurrentPool. Copies without a MovingObject component are not found by
        // this search.
        std::vector<engine::GameObject*> out;
        for (MovingObject* m : scene().findAll<MovingObject>(false))
            if (m->gameObject().name() == pool && ObjectPool::IsExistCurrentPool(m)) out.push_back(&m->gameObject());
        return out;
    }
};

TEST_F(DeathEffectTemplatesTest, EachEffectDrawsItsPictureAndOnlyTheRebirthGoesBackByItself) {
    struct Case {
        const char* pool;
        const char* sprite;
        std::size_t inUseTwoSecondsLater;
    };
    for (const Case& c : {Case{"@Effect_Die", "Effect_Die", 1}, Case{"@Effect_Rebirth", "Effect_Rebirth", 0}}) {
        SCOPED_TRACE(c.pool);
        engine::Object* spawned = ObjectPool::instance()->spawn(c.pool, {3.0f, -2.8f, 0.0f}, {}, engine::Vector3::one(), nullptr,
                                                                [](engine::Object*) { return true; });
        ASSERT_NE(spawned, nullptr);
        ObjectPool::PoolObject* record = ObjectPool::poolRecordOf(spawned);
        ASSERT_NE(record, nullptr);
        const auto pictures = record->gameObject().getComponentsInChildren<engine::SpriteRenderer>(false);
        // Exactly one picture is required before front() is read, so an effect without a
        // SpriteRenderer fails here instead of reading an empty list.
        ASSERT_EQ(pictures.size(), 1u);
        ASSERT_NE(pictures.front()->sprite(), nullptr);
        EXPECT_EQ(pictures.front()->sprite()->name, c.sprite);
        EXPECT_TRUE(pictures.front()->isActiveAndEnabled());
        frames(120);
        // By now the rebirth effect has left use without a call from the test, while the death
        // effect still counts as one.
        EXPECT_EQ(inUse(c.pool), c.inUseTwoSecondsLater);
        ObjectPool::Recycle(spawned);
    }
}

TEST_F(DeathEffectTemplatesTest, TheDeathEffectStaysWhereTheCharacterFellUntilItRisesAgain) {
    CharacterObject* character = hero();
    character->transform().setPosition({2.0f, character->transform().position().y, 0.0f});
    // Taken before the blow, so the effect is compared with the place of death and not with
    // wherever the character is later.
    const engine::Vector3 fell = character->transform().position();
    // Ten times the maximum plus a million exceeds the maximum even when that is 0.
    character->decreaseHP(character->maxHP * 10.0 + 1e6, 0.0, nullptr, false, false, 1.0f, true, true);
    ASSERT_EQ(character->currentState, StateManager::State::Die);
    frames(120);
    const auto effects = copiesInUse("@Effect_Die");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front()->transform().position(), fell);

    UIWindowDie::instance()->rebirthEvent(false);
    // Waiting ends when the flag clears or after 600 frames, so a field change that never finishes
    // cannot hang the test.
    for (int n = 0; FieldManager::isFieldChanging && n < 600; ++n) frames(1);
    frames(2);
    // hero() is asked afresh, so this check does not rest on the pointer taken before the field
    // change.
    EXPECT_EQ(hero()->currentState, StateManager::State::Idle);
    EXPECT_EQ(inUse("@Effect_Die"), 0u);
}

}  // namespace
