#include "online/plugin_manager.h"

#include "platform/url_opener.h"

void PluginManager::openCommunity() {
    platform::UrlOpener::current().open(communityUrl);
}
