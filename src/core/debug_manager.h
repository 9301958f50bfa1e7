#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Developer log points. Notes stay silent; warnings and errors go to standard error and to a small
// log file in the data folder ("velor.log"), so that a player or maintainer can find out what
// happened. The file is kept below kMaxLogFileSize: a full file moves to "velor.log.1" (replacing the
// older one) and a new one starts.
class DebugManager {
public:
    DebugManager() = delete;

    static constexpr const char* kLogFileName = "velor.log";
    static constexpr std::size_t kMaxLogFileSize = 256 * 1024;

    // A developer note; shown nowhere.
    static void Log(std::string_view message);
    // A developer warning.
    static void LogWarning(std::string_view message);
    // A developer error.
    static void LogError(std::string_view message);

    // The log file in the current data folder.
    static std::string logFilePath();
};
