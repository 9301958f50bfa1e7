// Every sound name the game asks for is in the clip list, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/io/tsv_reader.h"
#include "support/fixture_file.h"
#include "world/world_manager.h"
#include "velor_source_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) { return test::readFixture(path); }

std::string clipList() { return readFile(fs::path(VELOR_SOURCE_DIR) / "assets/audio/clips.tsv"); }

// The names stay in file order with duplicates kept; the tests that only look names up turn them
// into a set.
std::vector<std::string> clipListNames() {
    std::vector<std::string> names;
    const std::string text = clipList();
    engine::TsvReader in("clips.tsv", text);
    while (in.next()) names.emplace_back(in.cells()[0]);
    return names;
}

TEST(AudioContentTest, ClipNamesAreUniqueWithPositiveLengths) {
    const std::string text = clipList();
    ASSERT_FALSE(text.empty());
    std::set<std::string> seen;
    engine::TsvReader in("clips.tsv", text);
    while (in.next()) {
        const std::string name(in.cells()[0]);
        SCOPED_TRACE("line " + std::to_string(in.lineNumber()));
        // This check is fatal because the length is read from the second cell below.
        ASSERT_GE(in.cells().size(), 2u) << name;
        EXPECT_TRUE(name.starts_with("fx_") || name.starts_with("bgm_")) << name;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        EXPECT_GT(std::stod(std::string(in.cells()[1])), 0.0) << name;
    }
    EXPECT_TRUE(in.errors().empty()) << in.errors().front();
}

TEST(AudioContentTest, EverySoundNameInTheCodeIsListed) {
    const std::vector<std::string> list = clipListNames();
    const std::set<std::string> listed(list.begin(), list.end());
    // Only a complete quoted literal matches, and group 1 is the name without its quotes. A bare
    // prefix such as "bgm_" does not match, since at least one more character is required, so a
    // name joined together at run time is not found by this scan.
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
    // A scan that matched nothing, for example after a change of the naming scheme, would
    // otherwise pass without having checked a single name.
    EXPECT_GT(found, 0);
}

TEST(AudioContentTest, EveryWorldHasItsMusic) {
    const std::vector<std::string> list = clipListNames();
    const std::set<std::string> listed(list.begin(), list.end());
    EXPECT_TRUE(listed.count("bgm_intro"));
    using W = WorldManager::WorldType;
    // These names come from getWorldBGMName, so they are checked by calling it rather than by
    // searching the sources. The worlds are listed by hand: a new one is covered only once it is
    // added here.
    for (W world : {W::Rirozu, W::Trabian, W::Demos, W::Florans, W::Cruzna, W::ChalangeTop, W::BossRaid}) {
        const std::string name = WorldManager::getWorldBGMName(world);
        EXPECT_TRUE(listed.count(name)) << name;
    }
}

}  // namespace
