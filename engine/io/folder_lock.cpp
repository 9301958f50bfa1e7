/*
 * Marks a folder as in use through a non-blocking flock on a file inside it, and keeps a
 * process-wide list of the folders held. take() opens the lock file, locks it, then records the
 * folder; release() undoes this in reverse. The descriptor is the object's state: it is set only
 * once the lock is won, so a failed take() leaves nothing to undo.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "engine/io/files.h"

namespace engine {

namespace {

std::mutex& heldMutex() {
    static std::mutex mutex;
    return mutex;
}

// The folders the locks of this process hold, in normal form.
std::multiset<std::string>& heldFolders() {
    static std::multiset<std::string> folders;
    return folders;
}

void setNotice(std::string* notice, std::string text) {
    if (notice) *notice = std::move(text);
}

}  // namespace

FolderLock::~FolderLock() { release(); }

FolderLock::Outcome FolderLock::take(const std::string& folder, std::string* notice) {
    // Done before anything can fail, so the earlier folder is given up even when the new one
    // cannot be locked.
    release();
    setNotice(notice, "");
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::string movedAside;
    std::string error;
    const int fd = Files::openPlainFile(path, O_RDWR | O_CREAT, 0644, &movedAside, &error);
    if (fd < 0) {
        setNotice(notice, "the data folder '" + folder + "' cannot be locked (" + error + "); a second game on it would go unnoticed");
        return Outcome::Unavailable;
    }
    // The lock belongs to this one opening of the file, so a second FolderLock in the same process
    // is refused like another process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            setNotice(notice, "another game is running on the data folder '" + folder + "'; close it first");
            return Outcome::HeldElsewhere;
        }
        setNotice(notice, "the data folder '" + folder + "' cannot be locked (" + std::generic_category().message(err) +
                              "); a second game on it would go unnoticed");
        return Outcome::Unavailable;
    }
    fd_ = fd;
    // Stored in normal form so that isHeld() matches "saves/" with "saves".
    folder_ = Files::normalPath(folder);
    {
        std::lock_guard lock(heldMutex());
        heldFolders().insert(folder_);
    }
    // Held can come with a notice too, so a filled notice does not by itself mean failure.
    if (!movedAside.empty()) setNotice(notice, "'" + path + "' was not a plain file; it was moved aside as '" + movedAside + "'");
    return Outcome::Held;
}

void FolderLock::release() {
    // Makes a repeated release, or one with nothing taken, do nothing.
    if (fd_ < 0) return;
    {
        std::lock_guard lock(heldMutex());
        // Erasing by iterator drops a single entry, where erasing by value would drop all equal
        // ones. It happens before the close, so isHeld() does not go on naming a folder whose lock
        // is gone.
        if (auto it = heldFolders().find(folder_); it != heldFolders().end()) heldFolders().erase(it);
    }
    // Closing the only descriptor of the lock file drops the lock.
    ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

bool FolderLock::isHeld(const std::string& folder) {
    std::lock_guard lock(heldMutex());
    return heldFolders().contains(Files::normalPath(folder));
}

}  // namespace engine
