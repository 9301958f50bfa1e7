#include <gtest/gtest.h>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"

namespace {

TEST(CharacterSkinManager, SkeletonSkinNames) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    using Job = CharacterManager::CharacterType;
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Warrior, Skin::Normal), "warrior01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Wizard, Skin::Normal), "wizard01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::Zeus), "zeus");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::BrokenRobot), "brokenrobot");
}

TEST(CharacterSkinManager, SkinValuesByKindAndIndex) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    struct Case {
        Skin skin;
        int index;
        double value;
    };
    for (const Case& c : {Case{Skin::Doctor, 2, 50.0}, Case{Skin::Doctor, 1, 2.0}, Case{Skin::Pirate, 2, 2.0},
                          Case{Skin::Zeus, 3, 200.0}, Case{Skin::Dino, 1, 0.05}, Case{Skin::Normal, 1, 0.0},
                          Case{Skin::None, 1, 0.0}, Case{Skin::Length, 2, 0.0}}) {
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinValue(c.skin, c.index), c.value)
            << static_cast<int>(c.skin) << " " << c.index;
    }
}

}  // namespace
