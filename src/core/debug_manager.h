#pragma once

#include <string_view>

// Developer log points. The bodies are empty on purpose: nothing passed here is shown or stored.
class DebugManager {
public:
    DebugManager() = delete;

    // A developer note.
    static void Log(std::string_view message);
    // A developer warning.
    static void LogWarning(std::string_view message);
    // A developer error.
    static void LogError(std::string_view message);
};
