/*
 * Checks the sprite animation sheet from both ends: its rows can be looked up with their frames in
 * order, and pooled effects that play from it run from first to last frame and return to the pool.
 * The fixture puts the game manager, the pool and the animation manager into a headless scene; the
 * tests then spawn effects through the pool's static calls and advance the scene with frames(). An
 * effect counts as finished once the pool no longer lists it as out.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/sprite_animation.h"
#include "core/sprite_animation_manager.h"
#include "core/sprite_animation_sheet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "support/headless_fixture.h"

namespace {

class SpriteAnimationContentTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& managers = scene().createObject("Managers");
        // The object stays inactive until all three components are on it and the sprite list is
        // loaded, so whatever they run on becoming active finds the others in place.
        managers.setActive(false);
        managers.addComponent<GameManager>();
        pool = &managers.addComponent<ObjectPool>();
        manager = &managers.addComponent<SpriteAnimationManager>();
        manager->loadSpriteList();
        managers.setActive(true);
    }
    // The name of the sprite the effect shows.
    static std::string shown(engine::GameObject& effect) {
        // An effect in a window draws through an Image, one in the field through a SpriteRenderer.
        // The two fallback texts make a failed comparison say which part was absent.
        SpriteAnimation* a = effect.getComponent<SpriteAnimation>();
        if (a == nullptr) return "no animation";
        const auto& sprite = a->isUIAnimation() ? a->cachedImage->sprite() : a->cachedSpriteRenderer->sprite();
        return sprite ? sprite->name : "-";
    }

    ObjectPool* pool = nullptr;
    SpriteAnimationManager* manager = nullptr;
};

TEST_F(SpriteAnimationContentTest, EverySheetRowIsIndexed) {
    ASSERT_EQ(SpriteAnimationSheet::loadError(), "");
    const auto& rows = SpriteAnimationSheet::rows();
    ASSERT_FALSE(rows.empty()) << "the build did not compile the sprite animation sheet";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.object + "-" + row.animation);
        auto animations = SpriteAnimationManager::getAnimationSpriteDictionary(row.object);
        ASSERT_TRUE(animations);
        ASSERT_TRUE(animations->count(row.animation));
        const auto& frames = animations->at(row.animation);
        ASSERT_EQ(static_cast<int>(frames.size()), row.frames);
        // Frame names count from 1 while the vector counts from 0. The size check above must come
        // first, as it keeps this index in range.
        for (int i = 0; i < row.frames; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)]->name, SpriteAnimationSheet::frameName(row, i + 1));
    }
    // What the arrow tower and the butterflies of the scenery will play.
    for (const char* name : {"Idle", "Attack"}) EXPECT_TRUE(SpriteAnimationSheet::find("Tower", name)) << name;
    EXPECT_TRUE(SpriteAnimationSheet::find("ButterFly", "Butterfly0"));
}

TEST_F(SpriteAnimationContentTest, PooledEffectsPlayOnceAndGoBack) {
    struct Case {
        const char* templateName;
        const char* poolName;
        const char* firstFrame;
        const char* lastFrame;
    };
    for (const Case& c : {Case{"UI/@UIEffect_Success", "@UIEffect_Success", "Success-Burst_1", "Success-Burst_8"},
                          Case{"Ingame/Effects/@Effect_MonsterSpawn", "@Effect_MonsterSpawn", "MonsterSpawn-Spawn_1", "MonsterSpawn-Spawn_6"},
                          Case{"Ingame/Effects/@Effect_Teleport_In", "@Effect_Teleport_In", "Teleport-In_1", "Teleport-In_6"},
                          Case{"Ingame/Effects/@Effect_Teleport_Out", "@Effect_Teleport_Out", "Teleport-Out_1", "Teleport-Out_6"}}) {
        SCOPED_TRACE(c.templateName);
        ASSERT_TRUE(engine::Templates::exists(c.templateName));
        EXPECT_FALSE(engine::Templates::isPlaceholder(c.templateName));
        ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base(c.templateName), 1, false);
        // The second round shows that a returned effect starts again from its first frame.
        for (int use = 0; use < 2; ++use) {
            engine::GameObject* effect = ObjectPool::Spawn<engine::GameObject>(c.poolName);
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(shown(*effect), c.firstFrame);
            std::string last;
            for (int frame = 0; frame < 120 && ObjectPool::IsExistCurrentPool(effect); ++frame) {
                // Read before the frame runs, so when the effect goes back during that frame, last
                // still holds the picture it showed just before.
                last = shown(*effect);
                frames(1);
            }
            EXPECT_FALSE(ObjectPool::IsExistCurrentPool(effect)) << "still out after 2 s";
            EXPECT_EQ(last, c.lastFrame);
            // Still one copy after the second round means the returned one was reused and no other
            // was made.
            EXPECT_EQ(pool->copyCount(c.poolName), 1u);
        }
    }
}

TEST_F(SpriteAnimationContentTest, TheWindowEffectRunsWhileTheGameIsStopped) {
    GameManager::timeScale = 0.0f;
    ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base("UI/@UIEffect_Success"), 1, false);
    engine::GameObject* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success");
    ASSERT_NE(effect, nullptr);
    frames(60);
    EXPECT_FALSE(ObjectPool::IsExistCurrentPool(effect));
}

}  // namespace
