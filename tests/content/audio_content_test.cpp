// Every sound name the game asks for is in the clip list, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/fixture_file.h"
#include "world/world_manager.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) { return test::readFixture(path); }

std::vector<std::string> clipListNames() {
    std::vector<std::string> names;
    std::istringstream in(readFile(fs::path(VELOR_SOURCE_DIR) / "assets/audio/clips.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line.substr(0, line.find('\t')));
    }
    return names;
}

TEST(AudioContentTest, ClipNamesAreUniqueWithPositiveLengths) {
    std::ifstream in(fs::path(VELOR_SOURCE_DIR) / "assets/audio/clips.tsv");
    ASSERT_TRUE(in.good());
    std::set<std::string> seen;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        std::string length;
        std::getline(fields, name, '\t');
        std::getline(fields, length, '\t');
        SCOPED_TRACE("line " + std::to_string(lineNumber));
        EXPECT_TRUE(name.starts_with("fx_") || name.starts_with("bgm_")) << name;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        EXPECT_GT(std::stod(length), 0.0) << name;
    }
}

TEST(AudioContentTest, EverySoundNameInTheCodeIsListed) {
    const std::vector<std::string> list = clipListNames();
    const std::set<std::string> listed(list.begin(), list.end());
    const std::regex literal("\"((fx|bgm)_[a-z0-9_]+)\"");
    int found = 0;
    for (const char* folder : {"src", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELOR_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = readFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                ++found;
                EXPECT_TRUE(listed.count((*it)[1].str())) << (*it)[1].str() << " in " << entry.path();
            }
        }
    }
    EXPECT_GT(found, 0);
}

TEST(AudioContentTest, EveryWorldHasItsMusic) {
    const std::vector<std::string> list = clipListNames();
    const std::set<std::string> listed(list.begin(), list.end());
    EXPECT_TRUE(listed.count("bgm_intro"));
    using W = WorldManager::WorldType;
    for (W world : {W::Rirozu, W::Trabian, W::Demos, W::Florans, W::Cruzna, W::ChalangeTop, W::BossRaid}) {
        const std::string name = WorldManager::getWorldBGMName(world);
        EXPECT_TRUE(listed.count(name)) << name;
    }
}

}  // namespace
