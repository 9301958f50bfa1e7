#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent data folder and whole-file access inside it.
class Files {
public:
    // The data folder: set by --data-dir, else $XDG_DATA_HOME/velor, else ~/.local/share/velor.
    static const std::string& dataPath();
    // Sets the data folder; an empty path goes back to the default.
    static void setDataPath(std::string path);

    // True when something (a file or a folder) exists at the path.
    static bool exists(const std::string& path);
    // True when the path is a folder.
    static bool directoryExists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);
    // The whole file (through a link), or nothing when it cannot be read, is not a plain file (a
    // folder, a pipe, a device) or holds more than maxBytes (then tooLarge, when given, is set);
    // the size is checked before anything is read, and the open never waits on a pipe. error, when
    // given, gets why, with the system's reason.
    static std::optional<std::string> readAll(const std::string& path, std::size_t maxBytes = SIZE_MAX,
                                              bool* tooLarge = nullptr, std::string* error = nullptr);
    // Replaces the file atomically (AtomicWrite's steps back to back; the temporary file is hidden).
    // On failure the old file is untouched and `error` (when given) says why.
    static bool writeAllAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Removes a file or an empty folder; true when nothing is left at the path.
    static bool remove(const std::string& path);

    // Opens a file the game keeps in its own folder (the log, the preferences, the lock file) with
    // the open flags given: never through a link and never waiting on a pipe or a device. Anything
    // there that is not a plain file (a link, a folder, a pipe...) is moved aside (moveAside, tag
    // "stray") and the open tried once more; movedAside, when given, gets its new name. -1 when it
    // fails, with the reason in error (also for a missing file opened without O_CREAT).
    static int openPlainFile(const std::string& path, int flags, unsigned mode, std::string* movedAside, std::string* error);
    // readAll of a file opened by openPlainFile (read only, never created); error, when given,
    // gets why it could not be read.
    static std::optional<std::string> readPlainFile(const std::string& path, std::size_t maxBytes, bool* tooLarge,
                                                    std::string* movedAside, std::string* error = nullptr);
    // Makes sure a folder, not a link to one, is at the path (creating it and its parents):
    // anything else there is moved aside first (tag "stray"), its new name in movedAside. False
    // with the reason in error when no folder is there afterwards.
    static bool createPlainDirectory(const std::string& path, std::string* movedAside, std::string* error);
    // Renames what is at the path (a link itself, not what it names) to "<path>.<tag>", or to
    // "<path>.<tag>-2", "-3"... when that name is taken, and syncs the folder; the new name, or
    // nothing with the reason in error.
    static std::optional<std::string> moveAside(const std::string& path, std::string_view tag, std::string* error = nullptr);
    // One mutex per path (after normalisation), for callers to hold while they read or replace
    // the file; the functions here do not take it themselves.
    static std::mutex& pathLock(const std::string& path);
    // The absolute, lexically normal form of a path, without a trailing separator.
    static std::string normalPath(const std::string& path);
    // A single file or folder name built from data: no separators, no "." or "..", no NUL or
    // control characters, not empty.
    static bool isSafePathComponent(std::string_view name);
    // Joins a folder and a checked component; nothing when the component is unsafe.
    static std::optional<std::string> join(const std::string& folder, std::string_view component);
};

}  // namespace engine
