/*
 * Replaces a file by writing a uniquely named temporary file and renaming it over the target. The
 * steps run in the order create(), write() as often as needed, sync(), commit(). The object's
 * state is its descriptor and the temporary path: an open descriptor means writing, a path with no
 * descriptor means ready to rename, neither means nothing is pending. A failed write, sync or
 * commit goes through fail(), which returns the object to that last state. Separate helpers
 * recognise and remove the temporary files that dead processes left behind.
 */
#include "engine/io/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

AtomicWrite::AtomicWrite(std::string target, std::string temporaryBase, unsigned mode)
    : target_(std::move(target)), base_(std::move(temporaryBase)), mode_(mode) {}

AtomicWrite::~AtomicWrite() {
    if (fd_ >= 0) ::close(fd_);
    // After a commit, a failure or abandon() the path is empty, so only an unfinished write is
    // deleted here.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string AtomicWrite::uniqueName(const std::string& base) {
    static std::atomic<unsigned> counter{0};
    // The pid separates processes and the atomic counter separates calls and threads within one.
    return base + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool AtomicWrite::create(std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = uniqueName(base_);
        // O_EXCL makes the open fail if the name exists, even as a dangling link. The mode is
        // still narrowed by the process's umask.
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
        if (fd_ >= 0) {
            temporary_ = std::move(name);
            return true;
        }
        // Only a taken name is worth another try, as the next one has a higher counter; any other
        // error would repeat.
        if (errno != EEXIST) break;
    }
    setError(error, "cannot create a temporary file for '" + target_ + "': " + std::generic_category().message(errno));
    return false;
}

bool AtomicWrite::fail(const char* step, int err, std::string* error) {
    // The temporary file is gone afterwards, so the reason names the target: one failing file
    // gives the same text at every try.
    setError(error, std::string("cannot ") + step + " the temporary file of '" + target_ + "': " + std::generic_category().message(err));
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
}

bool AtomicWrite::write(std::string_view bytes, std::string* error) {
    // Also hit after sync() has closed the file: a late write fails and discards the temporary
    // file already finished.
    if (fd_ < 0) return fail("write", EBADF, error);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail("write", errno, error);
        }
        // write() may take fewer bytes than asked: if 4096 of 10000 are taken, the next pass
        // offers the other 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicWrite::sync(std::string* error) {
    if (fd_ < 0) return fail("sync", EBADF, error);
    if (::fsync(fd_) != 0) return fail("sync", errno, error);
    const int closed = ::close(fd_);
    // Cleared before the result is looked at, so that fail() does not close the same descriptor
    // number a second time.
    fd_ = -1;
    if (closed != 0) return fail("close", errno, error);
    return true;
}

bool AtomicWrite::commit(std::string* error) {
    // Only a temporary file that is written, synced and closed may take the target's place.
    if (fd_ >= 0 || temporary_.empty()) return fail("rename", EBADF, error);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail("rename", errno, error);
    // The name now belongs to the target; forgetting it keeps the destructor from unlinking that
    // path.
    temporary_.clear();
    return true;
}

void AtomicWrite::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temporary_.clear();
}

std::optional<AtomicWrite::TemporaryName> AtomicWrite::parseTemporaryName(std::string_view name) {
    TemporaryName parsed;
    parsed.hidden = name.starts_with('.');
    if (parsed.hidden) name.remove_prefix(1);
    // For ".save.json.tmp-4321-7" the dot is stripped and the marker found at 9, giving target
    // "save.json", writer 4321 and counter 7. Searching from the end lets the target itself
    // contain ".tmp-".
    const std::size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
    const std::string_view numbers = name.substr(tmp + 5);
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto digits = [](std::string_view text) {
        // At most nine digits, so the value fits a 32-bit pid and std::stol cannot overflow. A
        // further dash in the second number fails here as well.
        return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = numbers.substr(0, dash);
    if (!digits(pid) || !digits(numbers.substr(dash + 1))) return std::nullopt;
    parsed.target = std::string(name.substr(0, tmp));
    parsed.writer = static_cast<pid_t>(std::stol(std::string(pid)));
    return parsed;
}

std::vector<std::string> AtomicWrite::removeStaleTemporaries(const std::string& folder,
                                                             const std::function<bool(const TemporaryName&)>& isOurs) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::optional<TemporaryName> name = parseTemporaryName(entry.path().filename().string());
        // This process's own temporary files are skipped because one of its writes may still be
        // under way.
        if (!name || name->writer == ::getpid() || !isOurs(*name)) continue;
        struct stat info {};
        // lstat looks at the entry itself, so a link is removed as a link and what it points to
        // stays.
        if (::lstat(entry.path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path().string());
    }
    if (!removed.empty()) syncFolder(folder);
    return removed;
}

void AtomicWrite::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
