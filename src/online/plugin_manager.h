#pragma once

#include <string>

#include "core/singleton.h"

// The outside services around play: analytics, the offer wall and the community page.
class PluginManager : public Singleton<PluginManager> {
    VELOR_CLASS(PluginManager)
public:
    // The community service's home page (a setting).
    static inline std::string communityUrl = "https://community.velor.invalid/";

    // Hands the community page to the URL opener; headless runs and tests only record it.
    static void openCommunity();
};
