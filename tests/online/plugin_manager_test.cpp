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

}  // namespace
