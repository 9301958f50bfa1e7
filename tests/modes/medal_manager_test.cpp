/*
 * Checks the tier and name colour of medals, and the lookup of the equipped medal in the game
 * data, which is static and so is reset around that test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/medal_manager.h"

namespace {

TEST(MedalManager, MedalNamesAndColoursFollowTheirTier) {
    using Medal = MedalManager::MedalType;
    struct Case {
        Medal medal;
        int tier;
        engine::Color colour;
    };
    const engine::Color white{};
    // Shared by the two medals of tier 4, as the colour follows the tier and not the medal.
    const engine::Color diamond{255 / 255.0f, 88 / 255.0f, 116 / 255.0f, 1.0f};
    // None has tier -1 yet the same white as tier 0, so the colour lookup must cope with a
    // negative tier.
    for (const Case& c : {
             Case{Medal::Supporters, 0, white},
             Case{Medal::Warrior, 1, {253 / 255.0f, 213 / 255.0f, 1.0f, 1.0f}},
             Case{Medal::SuperStar, 2, {151 / 255.0f, 1.0f, 64 / 255.0f, 1.0f}},
             Case{Medal::CheatUser, 3, {1.0f, 188 / 255.0f, 119 / 255.0f, 1.0f}},
             Case{Medal::Brannoc, 4, diamond},
             Case{Medal::BlackSmith, 4, diamond},
             Case{Medal::None, -1, white},
         }) {
        EXPECT_EQ(MedalManager::getMedalTier(c.medal), c.tier) << static_cast<int>(c.medal);
        EXPECT_EQ(MedalManager::getMedalNameTextColor(c.medal), c.colour) << static_cast<int>(c.medal);
    }
}

TEST(MedalManager, TheEquippedMedalIsTheFirstMarkedOne) {
    // Clears what earlier tests left in the static data, so the lookup starts with no equipped
    // medal and must give null.
    engine::StaticReset::resetAll();
    EXPECT_EQ(MedalManager::getEquippedMedalData(), nullptr);
    auto& medals = DataManager::currentGameData->totalMedalList;
    medals = DataManager::CharacterData::newList<DataManager::MedalData>();
    // The unmarked medal comes first, so a lookup that merely took the front of the list would
    // fail.
    for (const auto& [type, equipped] : {std::pair{MedalManager::MedalType::Premium, false},
                                         std::pair{MedalManager::MedalType::Mastery, true}}) {
        auto medal = std::make_shared<DataManager::MedalData>();
        medal->medalType = type;
        medal->isEquipped = equipped;
        medals->push_back(medal);
    }
    ASSERT_NE(MedalManager::getEquippedMedalData(), nullptr);
    EXPECT_EQ(MedalManager::getEquippedMedalData()->medalType, MedalManager::MedalType::Mastery);
    engine::StaticReset::resetAll();
}

}  // namespace
