#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only resources that ship with the game ("BalanceData", "I18NData", sheets, lists), looked up
// by name in the resource folder that the build fills. Names may contain '/' between checked
// components; an unsafe name finds nothing.
class Resources {
public:
    // The resource folder: set by setRoot, else $VELOR_RESOURCES, else the build's own folder.
    static const std::string& root();
    static void setRoot(std::string folder);

    // The resource's bytes: an in-memory override first, else root/name, else root/name.txt.
    static std::optional<std::string> loadText(std::string_view name);
    static bool exists(std::string_view name);

    // Replaces a resource in memory (tests, tools); cleared by StaticReset.
    static void setOverride(std::string name, std::string content);
    static void clearOverrides();
};

}  // namespace engine
