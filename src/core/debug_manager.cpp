#include "core/debug_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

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

std::string stamped(const char* level, const std::string& text) {
    const std::string stamp =
        engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).toString().substr(0, 19);
    return stamp + " " + level + ": " + text + "\n";
}

std::string movedAsideNotice(const std::string& path, const std::string& aside) {
    return "'" + path + "' was not a plain file; it was moved aside as '" + aside + "'";
}

// Opens the log for appending `adding` bytes: a full log moves to "<log>.1" first. What stands where
// the log or its older half goes (a link, a folder, a pipe) is moved aside and told in `notices`.
int openLog(const std::string& path, std::size_t adding, std::vector<std::string>& notices) {
    const auto open = [&] {
        std::string aside;
        const int fd = engine::Files::openPlainFile(path, O_WRONLY | O_APPEND | O_CREAT, 0644, &aside, nullptr);
        if (!aside.empty()) notices.push_back(movedAsideNotice(path, aside));
        return fd;
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int fd = open();
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) + adding <= DebugManager::kMaxLogFileSize) return fd;
    ::close(fd);
    const std::string older = path + ".1";
    if (::rename(path.c_str(), older.c_str()) != 0 && std::filesystem::is_directory(std::filesystem::symlink_status(older, ec))) {
        // A folder there would stop every rotation and let the log grow without bound.
        if (const auto aside = engine::Files::moveAside(older, "stray")) {
            notices.push_back(movedAsideNotice(older, *aside));
            ::rename(path.c_str(), older.c_str());
        }
    }
    return open();
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void write(const char* level, std::string_view message) {
    const std::string text = oneLine(message);
    const std::string line = stamped(level, text);
    std::lock_guard<std::mutex> lock(logLock());
    std::fprintf(stderr, "velor: %s: %s\n", level, text.c_str());
    std::vector<std::string> notices;
    // A log that cannot be written is given up silently: there is nowhere left to report it.
    const int fd = openLog(DebugManager::logFilePath(), line.size(), notices);
    for (const std::string& notice : notices) std::fprintf(stderr, "velor: warning: %s\n", notice.c_str());
    std::fflush(stderr);
    if (fd < 0) return;
    for (const std::string& notice : notices) writeAll(fd, stamped("warning", notice));
    writeAll(fd, line);
    ::close(fd);
}

}  // namespace

std::string DebugManager::logFilePath() { return engine::Files::dataPath() + "/" + kLogFileName; }

void DebugManager::Log(std::string_view /*message*/) {}

void DebugManager::LogWarning(std::string_view message) { write("warning", message); }

void DebugManager::LogError(std::string_view message) { write("error", message); }
