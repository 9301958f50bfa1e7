#include "engine/io/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "engine/io/atomic_write.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex& dataPathMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& dataPathOverride() {
    static std::string path;
    return path;
}

// The data folder when none was set, from the environment as it is now.
std::string defaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "velor").string();
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    if (homeDir.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) homeDir = entry->pw_dir;
    }
    return (fs::path(homeDir) / ".local" / "share" / "velor").string();
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

const std::string& Files::dataPath() {
    std::lock_guard lock(dataPathMutex());
    static std::string current;
    std::string path = dataPathOverride().empty() ? defaultDataPath() : dataPathOverride();
    if (path != current) current = std::move(path);
    return current;
}

void Files::setDataPath(std::string path) {
    std::lock_guard lock(dataPathMutex());
    dataPathOverride() = std::move(path);
}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::readAll(const std::string& path, std::size_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const auto over = [&] {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return over();
    std::string content;
    char buffer[65536];
    for (;;) {
        // A file that grows while it is read, or reports no size, is held to the cap as well.
        if (content.size() > maxBytes) return over();
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

bool Files::writeAllAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    const fs::path target(path);
    if (target.filename().empty()) {
        setError(error, "cannot write '" + path + "': not a file name");
        return false;
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Appended rather than "." + name: GCC 12 at -O3 reports a false overlap for that temporary.
    std::string temporaryName = ".";
    temporaryName += target.filename().string();
    temporaryName += ".tmp";
    AtomicWrite write(path, (folder / temporaryName).string());
    if (!write.create(error) || !write.write(bytes, error) || !write.sync(error) || !write.commit(error)) return false;
    AtomicWrite::syncFolder(folder.string());
    return true;
}

bool Files::remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

std::mutex& Files::pathLock(const std::string& path) {
    static std::mutex mapMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::error_code ec;
    fs::path normal = fs::absolute(path, ec).lexically_normal();
    if (ec) normal = fs::path(path).lexically_normal();
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
    std::lock_guard lock(mapMutex);
    auto& slot = locks[normal.string()];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

bool Files::isSafePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> Files::join(const std::string& folder, std::string_view component) {
    if (!isSafePathComponent(component)) return std::nullopt;
    return (fs::path(folder) / fs::path(component)).string();
}

}  // namespace engine
