#include "core/debug_manager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace {

std::mutex& logLock() {
    static std::mutex m;
    return m;
}

// One line per message: control characters (a line break inside a message) become blanks.
std::string oneLine(std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return line;
}

void appendToFile(const std::string& path, const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size + line.size() > DebugManager::kMaxLogFileSize) std::filesystem::rename(path, path + ".1", ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line;
}

void write(const char* level, std::string_view message) {
    const std::string text = oneLine(message);
    const std::string stamp =
        engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).toString().substr(0, 19);
    const std::string line = stamp + " " + level + ": " + text + "\n";
    std::lock_guard<std::mutex> lock(logLock());
    std::fprintf(stderr, "velor: %s: %s\n", level, text.c_str());
    std::fflush(stderr);
    // A log that cannot be written is given up silently: there is nowhere left to report it.
    appendToFile(DebugManager::logFilePath(), line);
}

}  // namespace

std::string DebugManager::logFilePath() { return engine::Files::dataPath() + "/" + kLogFileName; }

void DebugManager::Log(std::string_view /*message*/) {}

void DebugManager::LogWarning(std::string_view message) { write("warning", message); }

void DebugManager::LogError(std::string_view message) { write("error", message); }
