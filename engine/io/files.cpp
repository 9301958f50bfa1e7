/*
 * Finds the data folder and reads, replaces, moves and names files for the rest of the engine.
 * Reading comes in two forms that share readOpened(): readAll() follows links, while
 * readPlainFile() goes through openPlainFile(), which moves anything but a plain file out of the
 * way first. Writing hands the work to AtomicWrite and then syncs the folder. Failures come back
 * as false, -1 or an empty optional, in many calls with a reason in error. The data path and the
 * table of path locks are shared by the process, each behind its own mutex.
 */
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
    // A relative value is ignored: "/data" gives "/data/velor", but "data" falls through to the
    // home folder.
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "velor").string();
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    // An unset and an empty HOME are treated alike; the user database is asked next.
    if (homeDir.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) homeDir = entry->pw_dir;
    }
    return (fs::path(homeDir) / ".local" / "share" / "velor").string();
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Something other than a plain file (a link included) is at the path.
bool isStrayEntry(const std::string& path) {
    struct stat info {};
    // False for a missing path too, so openPlainFile() then reports the open's own error instead
    // of trying to move nothing aside.
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::string systemReason(int err) { return std::generic_category().message(err); }

// Reads an open file to its end and closes it; nothing past maxBytes (then tooLarge is set). A
// failure says why in error.
std::optional<std::string> readOpened(int fd, const std::string& path, const struct stat& info, std::size_t maxBytes, bool* tooLarge,
                                      std::string* error) {
    // Closes the descriptor, so the caller must return straight after it.
    const auto over = [&] {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        setError(error, "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    };
    // Rejects a file that is plainly too large before reading it. A reported size of 0 proves
    // nothing, so such a file goes on to the loop.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return over();
    std::string content;
    char buffer[65536];
    // The cap is checked before every read, the one that finds the end included. With maxBytes 100
    // and 150 bytes in a file reporting size 0, the first read takes all 150 and the next pass
    // refuses them. At most one buffer beyond the cap is ever held.
    for (;;) {
        // A file that grows while it is read, or reports no size, is held to the cap as well.
        if (content.size() > maxBytes) return over();
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved first because close() may change errno.
            const int err = errno;
            ::close(fd);
            setError(error, "cannot read '" + path + "': " + systemReason(err));
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace

const std::string& Files::dataPath() {
    std::lock_guard lock(dataPathMutex());
    static std::string current;
    std::string path = dataPathOverride().empty() ? defaultDataPath() : dataPathOverride();
    // Assigned only on a change, so a reference returned earlier keeps its text while the path
    // stays the same.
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
    // create_directories() also returns false when the folder was already there, so the answer
    // comes from looking afterwards.
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::readAll(const std::string& path, std::size_t maxBytes, bool* tooLarge, std::string* error) {
    if (tooLarge) *tooLarge = false;
    // Never waiting on a pipe: the open does not block, and only a plain file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open '" + path + "': " + systemReason(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        setError(error, "cannot read '" + path + "': " + systemReason(errno));
        ::close(fd);
        return std::nullopt;
    }
    // The descriptor itself is checked, not the path, so the file examined is the one that gets
    // read.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, "'" + path + "' is not a plain file");
        return std::nullopt;
    }
    return readOpened(fd, path, info, maxBytes, tooLarge, error);
}

std::optional<std::string> Files::readPlainFile(const std::string& path, std::size_t maxBytes, bool* tooLarge,
                                                std::string* movedAside, std::string* error) {
    if (tooLarge) *tooLarge = false;
    // The mode is 0 because without O_CREAT it is not used.
    const int fd = openPlainFile(path, O_RDONLY, 0, movedAside, error);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        setError(error, "cannot read '" + path + "': " + systemReason(errno));
        ::close(fd);
        return std::nullopt;
    }
    return readOpened(fd, path, info, maxBytes, tooLarge, error);
}

int Files::openPlainFile(const std::string& path, int flags, unsigned mode, std::string* movedAside, std::string* error) {
    // A link at "log" makes the first open fail through O_NOFOLLOW; it is moved to "log.stray" and
    // the second pass opens the now free name. With O_CREAT that makes a new file, without it the
    // pass reports the file as missing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
        // Kept before isStrayEntry() calls lstat, which could overwrite errno.
        const int err = errno;
        if (fd >= 0) {
            struct stat info {};
            // A pipe or a folder can open without error, so success alone does not show that this
            // is a plain file. The caller owns the returned descriptor.
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
            ::close(fd);
        } else if (!isStrayEntry(path)) {
            setError(error, "cannot open '" + path + "': " + systemReason(err));
            return -1;
        }
        if (attempt > 0) break;
        const std::optional<std::string> aside = moveAside(path, "stray", error);
        if (!aside) return -1;
        if (movedAside) *movedAside = *aside;
    }
    setError(error, "'" + path + "' is still not a plain file");
    return -1;
}

bool Files::createPlainDirectory(const std::string& path, std::string* movedAside, std::string* error) {
    struct stat info {};
    // lstat does not follow links, so a link to a folder counts as a stray entry too. Only the
    // last component is examined; links among the parents are followed.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        const std::optional<std::string> aside = moveAside(path, "stray", error);
        if (!aside) return false;
        if (movedAside) *movedAside = *aside;
    }
    // Looked at again with lstat because createDirectories() accepts a link to a folder.
    if (createDirectories(path) && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    setError(error, "cannot create the folder '" + path + "'");
    return false;
}

std::optional<std::string> Files::moveAside(const std::string& path, std::string_view tag, std::string* error) {
    const std::string base = path + "." + std::string(tag);
    std::string name = base;
    struct stat info {};
    // If "log.stray" and "log.stray-2" are taken, the result is "log.stray-3". A dangling link
    // counts as taken.
    for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), name.c_str()) != 0) {
        setError(error, "cannot move '" + path + "' aside: " + std::generic_category().message(errno));
        return std::nullopt;
    }
    const fs::path folder = fs::path(path).parent_path();
    // Old and new name share a folder, so one sync covers both. A bare file name has an empty
    // parent, which syncFolder() reads as ".".
    AtomicWrite::syncFolder(folder.string());
    return name;
}

bool Files::writeAllAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    const fs::path target(path);
    // A path such as "saves/" ends in a separator and names no file to replace.
    if (target.filename().empty()) {
        setError(error, "cannot write '" + path + "': not a file name");
        return false;
    }
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems. For "saves/a.json" the base is "saves/.a.json.tmp", to which AtomicWrite adds pid
    // and counter.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Appended rather than "." + name: GCC 12 at -O3 reports a false overlap for that temporary.
    std::string temporaryName = ".";
    temporaryName += target.filename().string();
    temporaryName += ".tmp";
    AtomicWrite write(path, (folder / temporaryName).string());
    // Stops at the first step that fails, which has already filled error; the destructor clears up
    // whatever is left.
    if (!write.create(error) || !write.write(bytes, error) || !write.sync(error) || !write.commit(error)) return false;
    AtomicWrite::syncFolder(folder.string());
    return true;
}

bool Files::remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // A path that was already missing is no error, so it gives true; a folder with entries in it
    // gives false.
    return !ec;
}

std::mutex& Files::pathLock(const std::string& path) {
    static std::mutex mapMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    const std::string normal = normalPath(path);
    std::lock_guard lock(mapMutex);
    // Entries are never erased and each mutex has its own allocation, so the returned reference
    // stays valid as the map grows. Links are not resolved: two paths to one file through a link
    // get different mutexes.
    auto& slot = locks[normal];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

std::string Files::normalPath(const std::string& path) {
    std::error_code ec;
    fs::path normal = fs::absolute(path, ec).lexically_normal();
    // The absolute form needs the current folder; when that cannot be read, the path is only
    // tidied and may stay relative.
    if (ec) normal = fs::path(path).lexically_normal();
    // "/data/saves/" normalises with its separator kept and an empty file name, so the parent
    // "/data/saves" is taken. The root "/" has no relative part and stays as it is.
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
    return normal.string();
}

bool Files::isSafePathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::optional<std::string> Files::join(const std::string& folder, std::string_view component) {
    // Must come before the join: the path operator / drops the folder when the right side is
    // absolute, and refusing '/' rules that out.
    if (!isSafePathComponent(component)) return std::nullopt;
    return (fs::path(folder) / fs::path(component)).string();
}

}  // namespace engine
