// Checks every skeleton file under the source folder and copies it into the resource folder.
//   skeletons <assets/skeletons> <resources/skeletons>
// A bad file stops the build with its file, line and reason.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace fs = std::filesystem;

// Walks the source tree for .skel files and parses each one purely as a check; the file itself is
// what gets copied, unchanged. A format error or failed copy is counted and the walk goes on, so
// good files are copied even when others fail, and the exit code is then 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skeletons <source folder> <output folder>\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    int failures = 0;
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(source, ec)) {
        if (!item.is_regular_file() || item.path().extension() != ".skel") continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string file = item.path().string();
        try {
            auto data = engine::SkeletonData::parse(text.str(), file);
            // "hero.skel" must hold a skeleton named "hero". Throwing the parser's own error type
            // sends a mismatch through the same report and count.
            if (data->name != item.path().stem().string()) {
                throw engine::SkeletonFormatError(file, 0, "skeleton '" + data->name + "' must be named like its file");
            }
        } catch (const engine::SkeletonFormatError& e) {
            std::cerr << e.what() << "\n";
            ++failures;
            continue;
        }
        // Keeps the subfolders: "a/b.skel" under the source lands at "a/b.skel" under the output.
        // copy_file creates no folders, so they are made first.
        const fs::path target = output / fs::relative(item.path(), source);
        fs::create_directories(target.parent_path());
        fs::copy_file(item.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << target.string() << ": " << ec.message() << "\n";
            ++failures;
        }
    }
    if (ec) {
        std::cerr << source.string() << ": " << ec.message() << "\n";
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
