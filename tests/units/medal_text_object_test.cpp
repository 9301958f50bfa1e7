/*
 * Spawns a medal label from its pool, binds it to a unit and checks its name, colour and place
 * over that unit.
 */
#include "modes/medal_manager.h"
#include "units/medal_text_object.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/overhead_fixture.h"
#include "units/character_object.h"

namespace {

using MedalLabelTest = test::OverheadTest;

TEST_F(MedalLabelTest, TheMedalLabelShowsTheMedalOverItsUnit) {
    pool<MedalTextObject>("UI/@MedalTextObject", 1);
    CharacterObject& hero = character("Hero");
    hero.transform().setLocalPosition({-1.0f, 0.5f, 0.0f});
    auto* medal = ObjectPool::Spawn<MedalTextObject>("@MedalTextObject", {}, &cached->nameTextParentRectTransform->gameObject());
    ASSERT_NE(medal, nullptr);
    medal->initialize(&hero, MedalManager::MedalType::Warrior);
    EXPECT_EQ(medal->medalNameText->text(), MedalManager::getMedalNameString(MedalManager::MedalType::Warrior));
    const engine::Color colour = MedalManager::getMedalNameTextColor(MedalManager::MedalType::Warrior);
    EXPECT_FLOAT_EQ(medal->medalNameText->color.r, colour.r);
    // A frame is run before the position is read, so the label has had its chance to follow the
    // unit.
    frames(1);
    EXPECT_FLOAT_EQ(medal->transform().position().x, -1.0f + medal->offset.x);
    EXPECT_FLOAT_EQ(medal->transform().position().y, 0.5f + medal->offset.y);
    // The label has a depth of its own: -1, although the unit stands at 0.
    EXPECT_FLOAT_EQ(medal->transform().position().z, -1.0f);
}

}  // namespace
