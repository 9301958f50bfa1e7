#pragma once

#include <string>
#include <string_view>

namespace engine {

// The persisted preference store: int, float and string values by key, kept in "prefs.txt" in the
// data folder. The file is read on first use; save() writes it back when something changed. A key
// holds one type at a time: reading it as another type gives the default. Main thread only.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.txt";

    // The int stored under `key`, or `fallback` when there is none or it is not an int.
    static int getInt(std::string_view key, int fallback = 0);
    // The float stored under `key`, or `fallback` when there is none or it is not a float.
    static float getFloat(std::string_view key, float fallback = 0.0f);
    // The string stored under `key`, or `fallback` when there is none or it is not a string.
    static std::string getString(std::string_view key, std::string_view fallback = "");
    // Stores an int under `key`, replacing any value of any type.
    static void setInt(std::string_view key, int value);
    // Stores a float under `key`, replacing any value of any type.
    static void setFloat(std::string_view key, float value);
    // Stores a string under `key`, replacing any value of any type.
    static void setString(std::string_view key, std::string_view value);
    // True when a value of any type is stored under `key`.
    static bool hasKey(std::string_view key);
    // Forgets the value under `key`.
    static void deleteKey(std::string_view key);
    // Forgets every value.
    static void deleteAll();
    // Writes the store to its file when it changed since the last load or save; on failure it
    // stays changed, and `error` (when given) says why.
    static bool save(std::string* error = nullptr);
    // Replaces the values in memory by those of the file; lines that cannot be read are skipped.
    static void load();
};

}  // namespace engine
