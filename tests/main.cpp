#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "support/child_modes.h"

int main(int argc, char** argv) {
    if (argc == 3) {
        const auto mode = test::childModes().find(argv[1]);
        if (mode != test::childModes().end()) return mode->second(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never touch the player's data folder: each run gets a fresh one.
    std::string folder = (std::filesystem::temp_directory_path() / "velor-tests-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return 2;
    // Also the default a test falls back on after setting its own folder.
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    engine::Files::setDataPath("");
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
