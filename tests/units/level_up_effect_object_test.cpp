/*
 * Spawns one level-up effect as the player's own and one as another's, and checks that the title
 * object is active only on the other's.
 */
#include "units/level_up_effect_object.h"

#include <gtest/gtest.h>

#include "support/overhead_fixture.h"
#include "units/character_object.h"

namespace {

using LevelUpEffectTest = test::OverheadTest;

TEST_F(LevelUpEffectTest, TheOwnLevelUpShowsTheEffectWithoutItsTitle) {
    pool<LevelUpEffectObject>("Ingame/Effects/@Effect_LevelUp", 2);
    CharacterObject& hero = character("Hero");
    for (bool isMine : {true, false}) {
        // Neither copy is given back, so the second pass needs a copy of its own.
        auto* effect = ObjectPool::Spawn<LevelUpEffectObject>("@Effect_LevelUp", {0.0f, 0.35f, 0.0f}, &hero.gameObject());
        ASSERT_NE(effect, nullptr);
        effect->initLevelUpText(isMine);
        EXPECT_EQ(effect->levelUpTitleTextObject->activeSelf(), !isMine);
    }
}

}  // namespace
