// A start on a data folder where every simulated player's file is damaged, each in its own way
// (tests/support/damaged_player_files.h): the start loads the account and the players' files, names
// each file and its reason once, and leaves the account's save byte for byte as it was. The
// start's time is measured in bench/player_files_bench.cpp (BM_StartOnDamagedPlayerFiles); the
// game's own start on such a folder is tests/app/damaged_player_files.sh.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "support/child_modes.h"
#include "support/damaged_player_files.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

// "velor_tests --write-damaged-player-files FOLDER": FOLDER becomes such a data folder, for the
// game's start on it; each player's name and what the start tells of it go to standard output as
// "name|told" lines.
int writeDamagedPlayerFiles(const std::string& folder) {
    std::string accountText;
    for (const auto& player : damaged_player_files::make(folder, accountText)) std::printf("%s|%s\n", player.name.c_str(), player.told.c_str());
    return 0;
}

const bool writeMode = test::registerChildMode("--write-damaged-player-files", writeDamagedPlayerFiles);

// The lines of the text that hold the word.
std::vector<std::string> linesWith(const std::string& text, const std::string& word) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find(word) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class DamagedPlayerFilesStartTest : public test::HeadlessTest {
protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    test::TempFolder folder;
};

TEST_F(DamagedPlayerFilesStartTest, EachFileIsNamedOnceWithItsReasonAndTheAccountSaveStaysAsItWas) {
    std::string accountText;
    const std::vector<damaged_player_files::Player> players = damaged_player_files::make(folder.path(), accountText);
    engine::Files::setDataPath(folder.path());
    // As the game starts: the data folder's lock, then the managers.
    engine::FolderLock lock;
    ASSERT_EQ(lock.take(folder.path()), engine::FolderLock::Outcome::Held);
    testing::internal::CaptureStderr();
    scene().createObject("DataManager").addComponent<DataManager>();
    scene().createObject("AIManager").addComponent<AIManager>();
    frames(3);
    DataManager::waitForSaves();
    const std::string logged = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(AIManager::isLoadedAllUserNPCData);
    const std::string repeated = "The simulated players Astray were listed more than once: each is kept once";
    EXPECT_EQ(linesWith(logged, repeated).size(), 1u) << logged;
    for (const auto& player : players) {
        SCOPED_TRACE(player.name);
        std::vector<std::string> lines = linesWith(logged, " " + player.name + " ");
        std::erase_if(lines, [&repeated](const std::string& line) { return line.find(repeated) != std::string::npos; });
        ASSERT_EQ(lines.size(), 1u) << logged;
        EXPECT_NE(lines[0].find(player.told), std::string::npos) << lines[0];
    }
    EXPECT_EQ(linesWith(logged, "1 listed simulated player had no file").size(), 1u) << logged;
    // No other line is about a simulated player.
    EXPECT_EQ(linesWith(logged, "simulated player").size(), players.size() + 2) << logged;
    // The repaired players play; the others stay listed without a record.
    EXPECT_EQ(AIManager::totalAIPlayerData.size(), 2u);
    EXPECT_EQ(DataManager::currentGameData->totalUserNPCList->size(), players.size());

    const std::string savePath = DataManager::getGameDataPath();
    EXPECT_EQ(engine::Files::readAll(savePath).value_or(""), accountText);
    EXPECT_FALSE(std::filesystem::exists(savePath + ".bak"));
}

}  // namespace
