#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/plugin_manager.h"
#include "platform/url_opener.h"

namespace {

TEST(PluginManager, TheCommunityPageIsRecordedNotOpened) {
    platform::RecordingUrlOpener opener;
    platform::UrlOpener::setCurrent(&opener);
    PluginManager::openCommunity();
    platform::UrlOpener::setCurrent(nullptr);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{PluginManager::communityUrl}));
}

TEST(PluginManager, EventsGoInTheirTypesCategoryWithTextOrNumberLabels) {
    using Type = PluginManager::EventType;
    PluginManager::startEventLog();
    PluginManager::LogEvent(Type::MonterBootyMix, "Earthquake : 5500");
    PluginManager::LogEvent(Type::PetNameChange, 15.0);
    PluginManager::LogEvent(Type::ResultCharacterSkinGrade, 0.25);
    PluginManager::LogEvent(Type::ResultCharacterSkinMixGrade, 1234567.0);
    PluginManager::LogEvent(Type::None, "x");
    const std::vector<std::vector<std::string>> expected = {
        {"Gold", "MonterBootyMix", "Earthquake : 5500"},
        {"Diamond", "PetNameChange", "15"},
        {"CharacterSkinLottery", "ResultCharacterSkinGrade", "0.25"},
        {"CharacterSkinLottery", "ResultCharacterSkinMixGrade", "1234567"},
        {"None", "None", "x"},
    };
    ASSERT_EQ(PluginManager::loggedEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& event = PluginManager::loggedEvents[i];
        EXPECT_EQ((std::vector<std::string>{event.category, event.action, event.label}), expected[i]) << i;
    }
    PluginManager::stopEventLog();
}

TEST(PluginManager, EventsAreKeptOnlyWhileALogRecordsThem) {
    using Type = PluginManager::EventType;
    PluginManager::stopEventLog();
    for (int i = 0; i < 3; ++i) PluginManager::LogEvent(Type::PetNameChange, "in play");
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    PluginManager::startEventLog();
    EXPECT_TRUE(PluginManager::isLoggingEvents());
    PluginManager::LogEvent(Type::PetNameChange, "recorded");
    ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
    EXPECT_EQ(PluginManager::loggedEvents[0].label, "recorded");
    PluginManager::stopEventLog();
    EXPECT_FALSE(PluginManager::isLoggingEvents());
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    PluginManager::LogEvent(Type::PetNameChange, "in play again");
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
}

}  // namespace
