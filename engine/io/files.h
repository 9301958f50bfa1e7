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
    // The whole file, or nothing when it cannot be read or holds more than maxBytes (then tooLarge,
    // when given, is set); the size is checked before anything is read.
    static std::optional<std::string> readAll(const std::string& path, std::size_t maxBytes = SIZE_MAX,
                                              bool* tooLarge = nullptr);
    // Replaces the file atomically (AtomicWrite's steps back to back; the temporary file is hidden).
    // On failure the old file is untouched and `error` (when given) says why.
    static bool writeAllAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Removes a file or an empty folder; true when nothing is left at the path.
    static bool remove(const std::string& path);
    // One mutex per path (after normalisation), for callers to hold while they read or replace
    // the file; the functions here do not take it themselves.
    static std::mutex& pathLock(const std::string& path);
    // A single file or folder name built from data: no separators, no "." or "..", no NUL or
    // control characters, not empty.
    static bool isSafePathComponent(std::string_view name);
    // Joins a folder and a checked component; nothing when the component is unsafe.
    static std::optional<std::string> join(const std::string& folder, std::string_view component);
};

}  // namespace engine
