#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Command-line options shared by every executable that runs the engine.
struct AppOptions {
    std::optional<std::string> dataDir;   // --data-dir DIR
    std::optional<std::uint64_t> frames;  // --frames N: stop after N frames
    std::optional<std::uint32_t> seed;    // --seed N: seed the engine random
    bool headless = false;                // --headless: no window
    bool mute = false;                    // --mute: no sound
    std::optional<std::string> script;    // --script FILE: a command script to run
    std::optional<std::string> field;     // --field NAME: play on a field
    std::optional<bool> keyboard;         // --keyboard / --no-keyboard: play with the keys (default: in a window)
    bool autoPlay = false;                // --auto: the character plays by itself from the start
    std::optional<std::uint32_t> level;   // --level N: a new account's character starts at level N
    std::optional<std::string> job;       // --job NAME: a new account's character has that job
    bool help = false;                    // --help
    bool skipTutorials = false;           // --skip-tutorials: no tutorial starts in this run; the save is left as it is
    bool online = false;                  // --online: sign in and start the backend connection after play starts
    std::optional<std::string> timeServerHost;  // --time-server HOST[:PORT]: where the network time comes from
    std::uint16_t timeServerPort = 123;

    // Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace engine
