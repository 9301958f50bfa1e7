#pragma once

#include <string>

namespace engine {

// An advisory lock on a folder, held while the object lives: an flock on a lock file inside it, so
// that two games never write one data folder at once. The kernel lets the lock go when the process
// ends, however it ends, so a game that was killed never blocks the next one.
class FolderLock {
public:
    static constexpr const char* kFileName = "velor.lock";

    // How take() ended.
    enum class Outcome {
        // This object holds the folder.
        Held,
        // Another process, or another lock of this one, holds the folder.
        HeldElsewhere,
        // The lock file cannot be made or locked (a folder that cannot be written); nothing is held.
        Unavailable,
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder's lock without waiting (letting go of any folder held before). notice, when
    // given, gets what to tell: who holds the folder, why it cannot be locked, or the entry that
    // was moved aside from the lock file's place; empty when there is nothing to tell.
    Outcome take(const std::string& folder, std::string* notice = nullptr);
    // Lets the folder go; the destructor does it too.
    void release();
    bool held() const { return fd_ >= 0; }

    // True while a lock of this process holds the folder.
    static bool isHeld(const std::string& folder);

private:
    int fd_ = -1;
    std::string folder_;
};

}  // namespace engine
