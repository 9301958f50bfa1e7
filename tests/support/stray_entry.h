#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// What a hostile user leaves where the game keeps one of its own files or folders.
enum class StrayKind { LinkOut, Pipe, Folder, PlainFile };

inline constexpr StrayKind kStrayKinds[] = {StrayKind::LinkOut, StrayKind::Pipe, StrayKind::Folder, StrayKind::PlainFile};

inline const char* strayName(StrayKind kind) {
    switch (kind) {
        case StrayKind::LinkOut: return "a link out of the folder";
        case StrayKind::Pipe: return "a pipe";
        case StrayKind::Folder: return "a folder";
        case StrayKind::PlainFile: return "a plain file";
    }
    return "?";
}

// Puts an entry of that kind at path; the link names `outside`, something out of the game's folder.
inline void makeStray(StrayKind kind, const std::string& path, const std::string& outside) {
    switch (kind) {
        case StrayKind::LinkOut: std::filesystem::create_symlink(outside, path); break;
        case StrayKind::Pipe: ::mkfifo(path.c_str(), 0600); break;
        case StrayKind::Folder: std::filesystem::create_directories(path + "/inside"); break;
        case StrayKind::PlainFile: std::ofstream(path, std::ios::binary) << "plain\n"; break;
    }
}

// The kind of what is at path, seen without following a link.
inline std::filesystem::file_type entryType(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type();
}

}  // namespace test
