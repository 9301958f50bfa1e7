/*
 * Drives AIManager against real files in a temporary save folder: the account's list of names says
 * which player files to expect, and a load turns the usable ones into shared records, dropping,
 * repairing or setting aside the rest. The helpers write files directly, while saves under test go
 * through a writer that works off the frame, so a test waits for that writer before it reads a
 * file back. Records, lists, flags and hooks are static and outlive a test body, which is why
 * set-up, tear-down and the loops reset them. Warnings are checked through captured standard
 * error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/nrbf/base64.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "data/save_writer.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "support/file_size_limit.h"
#include "support/fixture_file.h"
#include "support/headless_fixture.h"
#include "support/stray_entry.h"
#include "support/temp_folder.h"
#include "velor_source_dir.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Field = FieldManagerTypes::FieldType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;

// Simulated players' files in a save folder of the test's own, under an account with no characters.
class AIPlayerFilesTest : public test::HeadlessTest {
protected:
    // The folder is swapped in before anything is loaded or saved, and the old path is kept for
    // TearDown. The record types must be registered with the game's registry before a record can
    // be written or read as text.
    void SetUp() override {
        HeadlessTest::SetUp();
        dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
        DataManager::registerSaveRecords(nrbf::Registry::game());
        ai = &scene().createObject("AI").addComponent<AIManager>();
    }
    // The hook and the path are static, so both are put back here; a hook left set would hold
    // references to the locals of a finished test.
    void TearDown() override {
        AIManager::setWriteFaultHook(nullptr);
        DataManager::persistentDataPath = dataPath;
        HeadlessTest::TearDown();
    }

    static DataManager::GameData& account() { return *DataManager::currentGameData; }
    static std::shared_ptr<DataManager::CharacterData> player(const std::string& name, Field field = Field::Field1_3) {
        auto record = std::make_shared<DataManager::CharacterData>(Job::Archer, name);
        record->currentFieldType = field;
        return record;
    }
    // Lists the names and writes a file for each record.
    static void listed(const std::vector<std::string>& names, const std::vector<std::shared_ptr<DataManager::CharacterData>>& files) {
        *account().totalUserNPCList = names;
        engine::Files::createDirectories(DataManager::getDataFolderPath());
        for (const auto& record : files) writeFile(record->characterName, Util::SerializeToText(record));
    }
    // Writes at once, past the save writer, so the file is there when the call returns. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void writeFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::writeAllAtomic(AIManager::getGameDataPath(name), text));
    }
    static void befriend(const std::vector<std::string>& names) {
        for (const auto& name : names)
            account().friendList->push_back(std::make_shared<DataManager::FriendData>(DataManager::FriendData{name}));
    }
    static std::vector<std::string> friendNames() {
        std::vector<std::string> names;
        for (const auto& f : *account().friendList) names.push_back(f->userName.value_or(""));
        return names;
    }
    // The Jewelry of each post, in order.
    static std::vector<double> refunds() {
        std::vector<double> amounts;
        if (account().totalPostBoxDataList == nullptr) return amounts;
        for (const auto& post : *account().totalPostBoxDataList) {
            EXPECT_EQ(post->rewardData->etcType, InventoryManagerTypes::InventoryEtcItemType::Jewelry);
            amounts.push_back(post->rewardData->itemValue());
        }
        return amounts;
    }
    // Every entry under the test's folder, relative to it, once the writes handed over are done.
    std::vector<std::string> entries() const {
        DataManager::waitForSaves();
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
            all.push_back(std::filesystem::relative(e.path(), folder.path()).string());
        // Directory iteration has no fixed order; sorting makes the exact comparisons possible.
        std::sort(all.begin(), all.end());
        return all;
    }
    // The files are written off the frame: one is read once the writer is done.
    static std::string fileText(const std::string& name) {
        DataManager::waitForSaves();
        // A missing file reads as empty text, the same as an empty one, so a test that needs the
        // file to exist checks that separately.
        return engine::Files::readAll(AIManager::getGameDataPath(name)).value_or("");
    }

    test::TempFolder folder;
    std::string dataPath;
    AIManager* ai = nullptr;
};

// Parses the text with setFixedSkinData() and compares what was kept. Only a carriage return ends
// a line: in the LF case the fourth part of the single line is "Normal", a newline and "Brin",
// which names no skin, so Aren gets Skin::None and Brin is lost. An unknown job gives Job::None
// without dropping the line, the first line for a field wins, and a name unfit for a file is
// skipped.
TEST_F(AIPlayerFilesTest, TheFixedListIsCutAtCarriageReturnsAndKeepsOnePlayerAField) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<AIManager::FixedAIData> expected;
    };
    for (const Case& c : {
             Case{"CR LF lines", "Aren:Field1_3:Archer:Normal\r\n  Brin:Field2_1:Wizard:Zeus\r\n\r\n",
                  {{"Aren", Field::Field1_3, Job::Archer, Skin::Normal}, {"Brin", Field::Field2_1, Job::Wizard, Skin::Zeus}}},
             Case{"LF lines are one line", "Aren:Field1_3:Archer:Normal\nBrin:Field2_1:Wizard:Zeus\n",
                  {{"Aren", Field::Field1_3, Job::Archer, Skin::None}}},
             Case{"a misspelt job", "Aren:Field1_3:archer:Normal\r\n", {{"Aren", Field::Field1_3, Job::None, Skin::Normal}}},
             Case{"a second line for a field", "Aren:Field1_3:Archer:Normal\r\nBrin:Field1_3:Wizard:Zeus\r\n",
                  {{"Aren", Field::Field1_3, Job::Archer, Skin::Normal}}},
             Case{"a name that is no file name", "../Aren:Field1_3:Archer:Normal\r\nBrin:Field2_1:Wizard:Zeus\r\n",
                  {{"Brin", Field::Field2_1, Job::Wizard, Skin::Zeus}}},
         }) {
        SCOPED_TRACE(c.name);
        AIManager::totalFixedAIDataList.clear();
        engine::Resources::setOverride("FixedAINameList", c.text);
        ai->setFixedSkinData();
        std::vector<AIManager::FixedAIData> read;
        for (const auto& [field, fixed] : AIManager::totalFixedAIDataList) {
            EXPECT_EQ(field, fixed.fieldType);
            read.push_back(fixed);
        }
        ASSERT_EQ(read.size(), c.expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, c.expected[i].name);
            EXPECT_EQ(read[i].fieldType, c.expected[i].fieldType);
            EXPECT_EQ(read[i].characterType, c.expected[i].characterType);
            EXPECT_EQ(read[i].skinType, c.expected[i].skinType);
        }
    }
}

// A missing file drops its name; a missing friend is removed and refunded by one mail; the later
// clearBrokenAIData() removes every friend left and refunds each of them.
TEST_F(AIPlayerFilesTest, MissingFilesDropTheirNamesAndMissingFriendsAreRefunded) {
    // Lost and Gone have no file, and only Gone is also a friend, so the load takes two names off
    // the list but sends one refund.
    listed({"Aren", "Lost", "Brin", "Gone"}, {player("Aren", Field::Field1_3), player("Brin", Field::Field2_1)});
    befriend({"Gone", "Brin", "Aren"});
    AIManager::loadAllAIPlayerData();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Aren", "Brin"}));
    EXPECT_EQ(AIManager::totalAIPlayerData.size(), 2u);
    ASSERT_TRUE(AIManager::getAIPlayerData("Brin"));
    EXPECT_FALSE(AIManager::getAIPlayerData("Brin")->isMine);
    EXPECT_EQ(AIManager::fieldStayingData[Field::Field2_1], (std::vector{AIManager::getAIPlayerData("Brin")}));
    // The dropped names stay here in list order. That this list is not empty is what lets the next
    // clearBrokenAIData() clear the friends.
    EXPECT_EQ(AIManager::m_removeTargetAIList, (std::vector<std::string>{"Lost", "Gone"}));
    EXPECT_EQ(friendNames(), (std::vector<std::string>{"Brin", "Aren"}));
    EXPECT_EQ(refunds(), (std::vector<double>{1.0}));

    AIManager::clearBrokenAIData();
    EXPECT_TRUE(friendNames().empty());
    // One mail carries the whole count: Brin and Aren leave together, so the second post holds 2.
    EXPECT_EQ(refunds(), (std::vector<double>{1.0, 2.0}));
}

// Without a missing file the call that takes no name does nothing. With a name it removes that
// friend even so, and a refund is posted only if a friend was in fact removed.
TEST_F(AIPlayerFilesTest, FriendsStayWhileNoFileWasMissingAndOneRemovedFriendIsRefundedOnce) {
    listed({"Aren"}, {player("Aren")});
    befriend({"Aren"});
    AIManager::loadAllAIPlayerData();
    AIManager::clearBrokenAIData();
    EXPECT_EQ(friendNames(), (std::vector<std::string>{"Aren"}));
    EXPECT_TRUE(refunds().empty());

    AIManager::clearBrokenAIData("Nobody");
    EXPECT_TRUE(refunds().empty()) << "no friend removed, no Jewelry";
    AIManager::clearBrokenAIData("Aren");
    EXPECT_TRUE(friendNames().empty());
    EXPECT_EQ(refunds(), (std::vector<double>{1.0}));
}

// A damaged file leaves its name listed without a record; it is moved aside and never written over,
// and a friend of that name stays a friend (nothing is refunded).
TEST_F(AIPlayerFilesTest, ADamagedFileIsMovedAsideAndItsNameStaysWithoutARecord) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The last two cases hold well-formed data and are still refused: one is the record of Cora
    // under the name Bad, the other a record of the wrong type.
    for (const Case& c : {
             Case{"not Base64", "*** not Base64 ***"},
             Case{"Base64 of garbage", nrbf::toBase64(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9})},
             Case{"another player's record", Util::SerializeToText(player("Cora"))},
             Case{"an account record", encodeSave(std::make_shared<DataManager::GameData>())},
         }) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(DataManager::getDataFolderPath());
        listed({"Aren", "Bad"}, {player("Aren")});
        account().friendList->clear();
        befriend({"Bad"});
        writeFile("Bad", c.text);
        AIManager::loadAllAIPlayerData();
        EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Aren", "Bad"}));
        EXPECT_EQ(friendNames(), (std::vector<std::string>{"Bad"}));
        EXPECT_TRUE(refunds().empty());
        EXPECT_EQ(AIManager::getAIPlayerData("Bad"), nullptr);
        EXPECT_TRUE(AIManager::getAIPlayerData("Aren"));
        EXPECT_FALSE(engine::Files::exists(AIManager::getGameDataPath("Bad")));
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(DataManager::getDataFolderPath()))
            if (e.path().filename().string().starts_with("ai_userBad.tavudata.broken-")) aside.push_back(e.path().string());
        ASSERT_EQ(aside.size(), 1u);

        // A save of all players must not put a new file in Bad's place: the name is listed, but
        // there is no record to write.
        AIManager::saveAllAIPlayerData();
        DataManager::waitForSaves();
        EXPECT_FALSE(engine::Files::exists(AIManager::getGameDataPath("Bad")));
        EXPECT_EQ(engine::Files::readAll(aside[0]).value_or(""), c.text);
    }
}

// Goes there and back twice: first through the decoder alone, then through a full load. Values
// that are not whole, such as 12345.5 and 31.25, show that numbers survive the text exactly.
TEST_F(AIPlayerFilesTest, ALoneRecordRoundTripsThroughItsFileUnchanged) {
    auto record = player("Aren", Field::Field4_7);
    record->characterLevel = 57;
    record->gold = 12345.5;
    record->huntTime = 31.25f;
    record->targetMoveFieldType = Field::Field4_8;
    DataManager::refreshCharacterData(*record);
    AIManager::totalAIPlayerData["Aren"] = record;
    AIManager::saveAIPlayerData(*record);
    const std::string text = fileText("Aren");
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line";

    std::string error;
    const auto back = Util::DeserializeFromText<DataManager::CharacterData>(text, "not a character", error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(record::equals(*back, *record));

    *account().totalUserNPCList = {"Aren"};
    AIManager::loadAllAIPlayerData();
    ASSERT_TRUE(AIManager::getAIPlayerData("Aren"));
    // Another object, so the comparison below is not the record measured against itself: the load
    // replaced the entry made above.
    EXPECT_NE(AIManager::getAIPlayerData("Aren"), record);
    EXPECT_TRUE(record::equals(*AIManager::getAIPlayerData("Aren"), *record));
}

TEST_F(AIPlayerFilesTest, SavingAnUnknownOrUnsafeNameWritesNothing) {
    // The last name needs its explicit length; built from the literal alone, it would end at the
    // null character and be a plain "x".
    const std::vector<std::string> unsafe = {"../Evil", "a/b", "..", ".", "", std::string("x\0y", 3)};
    // These names are known to the manager, so only the check of the name can stop their save.
    // Nobody is the reverse: a usable name with no record.
    for (const std::string& name : unsafe) AIManager::totalAIPlayerData[name] = player(name);
    std::vector<std::string> names = unsafe;
    names.push_back("Nobody");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AIManager::getGameDataPath(name).empty(), name != "Nobody");
        AIManager::saveAIPlayerData(name);
    }
    EXPECT_TRUE(entries().empty());

    // Listed unsafe names are never read: they stay listed without a record.
    *account().totalUserNPCList = {"../Evil", ".."};
    // An unsafe name is not treated as a missing file, which would have taken it off the list.
    AIManager::loadAllAIPlayerData();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"../Evil", ".."}));
    EXPECT_TRUE(AIManager::totalAIPlayerData.empty());
}

// The hook stands in for a failing disk: it is asked with the target path, and true makes the
// write fail. The record in memory keeps its new level, so the next save, with the hook gone,
// brings the file up to date.
TEST_F(AIPlayerFilesTest, AFailedWriteKeepsTheOldFileUntilTheNextWrite) {
    auto record = player("Aren");
    AIManager::totalAIPlayerData["Aren"] = record;
    AIManager::saveAIPlayerData("Aren");
    const std::string old = fileText("Aren");
    ASSERT_FALSE(old.empty());

    record->characterLevel = 99;
    std::vector<std::string> failed;
    AIManager::setWriteFaultHook([&failed](const std::string& path) {
        failed.push_back(path);
        return true;
    });
    AIManager::saveAIPlayerData("Aren");
    EXPECT_EQ(failed, (std::vector<std::string>{AIManager::getGameDataPath("Aren")}));
    EXPECT_EQ(fileText("Aren"), old);

    AIManager::setWriteFaultHook(nullptr);
    AIManager::saveAIPlayerData("Aren");
    EXPECT_NE(fileText("Aren"), old);
    EXPECT_EQ(entries(), (std::vector<std::string>{"data", "data/ai_userAren.tavudata"}));
}

// A write that the file system stops halfway (here a file size limit) leaves the old file whole and
// no temporary file beside it.
TEST_F(AIPlayerFilesTest, AWriteStoppedHalfwayKeepsTheOldFileAndLeavesNoTemporaryBehind) {
    auto record = player("Aren");
    AIManager::totalAIPlayerData["Aren"] = record;
    AIManager::saveAIPlayerData("Aren");
    const std::string old = fileText("Aren");
    // A record's text must be longer than the 64-byte limit, or the write below would simply
    // succeed.
    ASSERT_GT(old.size(), 64u);

    record->characterLevel = 99;
    {
        // The limit holds for this block only. The wait belongs inside it: the write happens off
        // the frame, and once the limit is lifted it could go through.
        test::FileSizeLimit limit(64);
        AIManager::saveAIPlayerData("Aren");
        DataManager::waitForSaves();
    }
    EXPECT_EQ(fileText("Aren"), old);
    EXPECT_EQ(entries(), (std::vector<std::string>{"data", "data/ai_userAren.tavudata"}));
}

// Each step of the rolling save takes the next listed player; past the last one a step only resets
// the index. A failed write is tried again at the player's next turn.
TEST_F(AIPlayerFilesTest, TheRollingSaveVisitsEachPlayerInTurnThenResets) {
    std::vector<std::shared_ptr<DataManager::CharacterData>> players;
    for (const char* name : {"P0", "P1", "P2", "P3", "P4"}) players.push_back(player(name));
    listed({"P0", "P1", "P2", "P3", "P4"}, players);
    AIManager::loadAllAIPlayerData();
    // Read before the first step; P1's failed write must leave exactly this text and its later one
    // must change it.
    const std::string p1 = fileText("P1");
    BalanceManager::isLoaded = true;
    DataManager::isLoadedData = true;
    AIManager::isLoadedAllUserNPCData = true;

    std::vector<std::string> written;
    // Called once for each attempted write, so the size after the push counts attempts: only the
    // second, P1's first, fails.
    AIManager::setWriteFaultHook([&written](const std::string& path) {
        written.push_back(std::filesystem::path(path).filename().string());
        return written.size() == 2;  // P1's first write fails
    });
    const auto step = [this] {
        // A full interval on the timer makes the next frame take a step, without waiting the time
        // out.
        ai->m_timerForSaveAIPlayerData = AIManager::autoSaveIntervalTime;
        ai->onFrame();
        return account().lastSavedAIPlayerIndex;
    };
    std::vector<int> indexes;
    // Eight steps over five players: steps 1 to 5 handle P0 to P4 and leave the index at 1 to 5,
    // step 6 finds 5 past the end, writes nothing and resets to 0, and steps 7 and 8 take P0 and
    // P1 again. That makes seven attempted writes.
    for (int i = 0; i < 8; ++i) {
        indexes.push_back(step());
        if (i == 1) {
            EXPECT_EQ(fileText("P1"), p1) << "the failed write kept the old file";
        }
    }
    EXPECT_NE(fileText("P1"), p1) << "written again at its next turn";
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2}));
    EXPECT_EQ(written, (std::vector<std::string>{"ai_userP0.tavudata", "ai_userP1.tavudata", "ai_userP2.tavudata",
                                                 "ai_userP3.tavudata", "ai_userP4.tavudata", "ai_userP0.tavudata",
                                                 "ai_userP1.tavudata"}));

    // A paused game takes no step even with a full timer: the index stays at 2.
    GameManager::isPause = true;
    EXPECT_EQ(step(), 2) << "paused";
    GameManager::isPause = false;
    BalanceManager::isLoaded = false;
    DataManager::isLoadedData = false;
}

// The data folder of the headless run (tests/app/ai_players.sh): an account listing Aren, Brin,
// Cora and Dax with Brin and Dax as friends, good files of Aren and Brin (records as made, before
// the load's repairs), a damaged one of Cora and none of Dax. VELOR_UPDATE_GOLDEN=1 writes it.
TEST_F(AIPlayerFilesTest, TheHeadlessRunsFolderHoldsTwoGoodFilesADamagedOneAndAMissingFriend) {
    const std::string fixture = std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/ai_players/data";
    // The expected contents are built in memory on every run; the variable only decides whether
    // they are also written. The stored records are then checked by decoded content, not byte for
    // byte.
    auto data = std::make_shared<DataManager::GameData>();
    data->dataVersion = DataManager::currentDataVersion;
    *data->totalUserNPCList = {"Aren", "Brin", "Cora", "Dax"};
    for (const char* name : {"Brin", "Dax"})
        data->friendList->push_back(std::make_shared<DataManager::FriendData>(DataManager::FriendData{name}));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"data.tavudata", encodeSave(data)},
        {"ai_userAren.tavudata", Util::SerializeToText(player("Aren", Field::World_1))},
        {"ai_userBrin.tavudata", Util::SerializeToText(player("Brin", Field::Field1_2))},
        {"ai_userCora.tavudata", "damaged"},
    };
    if (std::getenv("VELOR_UPDATE_GOLDEN")) {
        engine::Files::createDirectories(fixture);
        for (const auto& [name, text] : files) ASSERT_TRUE(engine::Files::writeAllAtomic(fixture + "/" + name, text));
    }
    std::string error;
    const auto saved = decodeSave(test::readFixture(fixture + "/data.tavudata"), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved->totalUserNPCList, *data->totalUserNPCList);
    ASSERT_EQ(saved->friendList->size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(fixture + "/ai_userDax.tavudata"));
    for (const char* name : {"Aren", "Brin"}) {
        const auto record = Util::DeserializeFromText<DataManager::CharacterData>(
            test::readFixture(fixture + "/ai_user" + name + ".tavudata"), "not a character", error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->characterName, name);
    }
    EXPECT_EQ(test::readFixture(fixture + "/ai_userCora.tavudata"), "damaged");
}

// Lines of standard error that name the text.
int linesNaming(const std::string& logged, const std::string& text) {
    // A line counts once however often it holds the text, and the last one counts without a
    // closing newline: find() then gives npos, which min() cuts to the length. For the two lines
    // "a x" and "b x" and the text "x", the ends are 3 and 7 and the result is 2.
    int count = 0;
    std::size_t start = 0;
    while (start < logged.size()) {
        const std::size_t end = std::min(logged.find('\n', start), logged.size());
        if (logged.substr(start, end - start).find(text) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// A player's save hands its record to the save writer: nothing is written on the frame, the
// newest state of the file wins, and the quit waits for it as for the account save.
TEST_F(AIPlayerFilesTest, APlayersFileIsWrittenOffTheFrameAndTheQuitWaitsForIt) {
    engine::Files::setDataPath(folder.path());
    auto& manager = scene().createObject("DataManager").addComponent<DataManager>();
    auto record = player("Aren");
    AIManager::totalAIPlayerData["Aren"] = record;
    // Set and read on two threads; the test waits for begun, so that the slow job holds the writer
    // before the first player's save is handed over.
    std::atomic<bool> begun{false};
    std::atomic<bool> release{false};
    // Keeps the writer busy until released, so the saves that follow stay queued and can be
    // observed before anything reaches the disk.
    DataManager::saveWriter().submit("something slow", [&](std::string&) {
        begun = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    while (!begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string path = AIManager::getGameDataPath("Aren");
    // Three saves of one file while the writer is held; a newer state replaces the pending one, so
    // level 30 is what arrives.
    for (int level : {10, 20, 30}) {
        record->characterLevel = level;
        AIManager::saveAIPlayerData("Aren");
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "written on the frame";
    EXPECT_TRUE(AIManager::checkDataPath("Aren")) << "a file on its way is there";
    // onQuit() blocks until the writer is done, and the writer waits for release, so another
    // thread has to set it; the main thread would wait for ever.
    std::thread releaser([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    manager.onQuit();
    releaser.join();
    std::string error;
    const auto saved = AIManager::decodePlayerFile(engine::Files::readAll(path).value_or(""), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->characterLevel, 30);
    engine::Files::setDataPath("");
}

// A save listing many players without files loads in one pass; the names are dropped and counted
// in one line (the time of 200,000 names is in bench/player_files_bench.cpp).
TEST_F(AIPlayerFilesTest, ManyListedPlayersWithoutFilesAreDroppedAndCountedInOneLine) {
    std::vector<std::string> names;
    // Of the 200000 names only Ghost7 has a file, which leaves 199999 to drop; the single survivor
    // shows that a name with a file is kept amid the rest.
    for (int i = 0; i < 200000; ++i) names.push_back("Ghost" + std::to_string(i));
    listed(names, {player("Ghost7")});
    testing::internal::CaptureStderr();
    AIManager::loadAllAIPlayerData();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Ghost7"}));
    EXPECT_EQ(AIManager::m_removeTargetAIList.size(), 199999u);
    EXPECT_EQ(linesNaming(logged, "velor: warning: 199999 listed simulated players had no file: their names were dropped from the list"), 1)
        << logged;
    EXPECT_EQ(linesNaming(logged, "Ghost"), 0) << "no word for each name";
}

// A name listed again is dropped: its player is loaded once and stands once on its field.
TEST_F(AIPlayerFilesTest, ANameListedMoreThanOnceIsLoadedOnceAndTold) {
    // Aren is listed three times and Brin twice, which leaves two records on Field2_4, not five.
    // Cora is listed once without a file, so the missing names are counted apart from the repeated
    // ones, and the warning takes its singular form.
    listed({"Aren", "Brin", "Aren", "Aren", "Cora", "Brin"}, {player("Aren", Field::Field2_4), player("Brin", Field::Field2_4)});
    testing::internal::CaptureStderr();
    AIManager::loadAllAIPlayerData();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Aren", "Brin"}));
    EXPECT_EQ(AIManager::fieldStayingData[Field::Field2_4].size(), 2u);
    EXPECT_EQ(linesNaming(logged, "The simulated players Aren, Brin were listed more than once: each is kept once"), 1) << logged;
    EXPECT_EQ(linesNaming(logged, "1 listed simulated player had no file: its name was dropped from the list"), 1) << logged;
}

// Fields outside the table in a player's file are brought back: its place to the field it was
// made for, else to the first hunting field of its best field's world (of the first world when
// that is unknown too); its best field to its place; a trip or a way back to none. One word a file.
TEST_F(AIPlayerFilesTest, FieldsOutsideTheTableAreRepairedAndTold) {
    struct Case {
        int current;
        int created;
        int best;
        Field wantCurrent;
        Field wantBest;
        const char* told;
    };
    const auto none = static_cast<int>(Field::None);
    // Shows the fallbacks in order. 9999 goes to the created field, Field2_5. With no created
    // field, -7 goes to Field3_1, the first hunting field of Field3_4's world. With the created
    // and best fields unusable too, 115 ends on Field1_1, and the best field follows it there. In
    // the last case the place is good and only the best field is taken from it.
    for (const Case& c : {
             Case{9999, static_cast<int>(Field::Field2_5), static_cast<int>(Field::Field3_4), Field::Field2_5, Field::Field3_4, "currentFieldType 9999"},
             Case{-7, none, static_cast<int>(Field::Field3_4), Field::Field3_1, Field::Field3_4, "currentFieldType -7"},
             Case{115, 9999, -9, Field::Field1_1, Field::Field1_1, "currentFieldType 115, bestHighFieldType -9"},
             Case{static_cast<int>(Field::Field1_3), none, -9, Field::Field1_3, Field::Field1_3, "bestHighFieldType -9"},
         }) {
        SCOPED_TRACE(c.told);
        std::filesystem::remove_all(DataManager::getDataFolderPath());
        auto record = player("Aren");
        record->currentFieldType = static_cast<Field>(c.current);
        record->createdField = static_cast<Field>(c.created);
        record->bestHighFieldType = static_cast<Field>(c.best);
        // Both are out of range in all four cases and come back as Field::None; the warning does
        // not mention them.
        record->prevFieldType = static_cast<Field>(-3);
        record->targetMoveFieldType = static_cast<Field>(500);
        listed({"Aren"}, {record});
        // Static, so the record of the case before could still stand on its field and break the
        // exact comparison.
        AIManager::fieldStayingData.clear();
        testing::internal::CaptureStderr();
        AIManager::loadAllAIPlayerData();
        const std::string logged = testing::internal::GetCapturedStderr();
        const auto loaded = AIManager::getAIPlayerData("Aren");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->currentFieldType, c.wantCurrent);
        EXPECT_EQ(loaded->bestHighFieldType, c.wantBest);
        EXPECT_EQ(loaded->prevFieldType, Field::None);
        EXPECT_EQ(loaded->targetMoveFieldType, Field::None);
        EXPECT_EQ(AIManager::fieldStayingData[c.wantCurrent], (std::vector{loaded}));
        EXPECT_EQ(linesNaming(logged, "Aren"), 1) << logged;
        EXPECT_EQ(linesNaming(logged, std::string("holds ") + c.told + ": brought back into range, it stands on " +
                                          std::string(record::enumName(c.wantCurrent))),
                  1)
            << logged;
    }
}

// Skin counts from a file come back inside 1..the bound as the load's other counts do, with a word.
TEST_F(AIPlayerFilesTest, SkinCountsOutOfBoundsAreBoundedOnLoad) {
    struct Case {
        int count;
        int loaded;
    };
    const int most = DataManager::CharacterSkinData::maxCount;
    // Values below 1 come up to 1 and values above the bound come down to it; 5 and the bound
    // itself pass unchanged, and only a changed count is told.
    for (const Case& c : {Case{INT_MAX, most}, Case{INT_MIN, 1}, Case{0, 1}, Case{-1, 1}, Case{most + 1, most}, Case{5, 5}, Case{most, most}}) {
        SCOPED_TRACE(c.count);
        std::filesystem::remove_all(DataManager::getDataFolderPath());
        auto record = player("Aren");
        // Gives the record an entry for the skin first; the count is then overwritten directly, so
        // that the file can hold a value outside the bounds.
        CharacterSkinManager::obtainCharacterSkin(*record, Skin::Zeus, Job::Archer, 1, false);
        CharacterSkinManager::getCharacterSkinData(*record, Skin::Zeus, Job::Archer)->count = c.count;
        listed({"Aren"}, {record});
        testing::internal::CaptureStderr();
        AIManager::loadAllAIPlayerData();
        const std::string logged = testing::internal::GetCapturedStderr();
        const auto loaded = AIManager::getAIPlayerData("Aren");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*loaded, Skin::Zeus, Job::Archer)->count, c.loaded);
        const bool outOfBounds = c.count != c.loaded;
        EXPECT_EQ(linesNaming(logged, "holds a skin count of " + std::to_string(c.count)), outOfBounds ? 1 : 0) << logged;
    }
}

// Anything but a plain file at a player's place (a link, to nothing or to a file, a folder, a
// pipe) and a file that cannot be opened are moved aside and told in one line with the reason; the
// name stays listed without a record, as for a damaged file.
TEST_F(AIPlayerFilesTest, AnythingButAReadablePlainFileIsMovedAsideAndToldOnceWithItsReason) {
    // make builds the entry under test at the player's path, with outside as the target for a
    // link; aside is the start of the suffix given to the moved entry, and reason a part of the
    // expected line.
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const std::string& outside)> make;
        const char* aside;
        const char* reason;
    };
    // Two suffixes tell the cases apart: what is not a plain file becomes .stray, while a plain
    // file that cannot be read becomes .broken-, as a damaged one does.
    const std::vector<Case> cases = {
        {"a link to nothing", [](const std::string& path, const std::string& outside) { std::filesystem::create_symlink(outside + ".gone", path); },
         ".stray", "a link to nothing, not a plain file"},
        {"a link to a good file", [](const std::string& path, const std::string& outside) { std::filesystem::create_symlink(outside, path); },
         ".stray", "a link, not a plain file"},
        {"a folder", [](const std::string& path, const std::string& outside) { test::makeStray(test::StrayKind::Folder, path, outside); },
         ".stray", "a folder, not a plain file"},
        {"a pipe", [](const std::string& path, const std::string& outside) { test::makeStray(test::StrayKind::Pipe, path, outside); },
         ".stray", "a pipe, not a plain file"},
        {"a file that cannot be opened",
         [](const std::string& path, const std::string&) {
             // A good record with its permissions taken away, so only the opening can fail, not
             // the decoding.
             writeFile("Bad", Util::SerializeToText(player("Bad")));
             ::chmod(path.c_str(), 0);
         },
         ".broken-", "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The superuser opens any file.
        if (std::string(c.aside) == ".broken-" && ::geteuid() == 0) continue;
        std::filesystem::remove_all(DataManager::getDataFolderPath());
        listed({"Aren", "Bad"}, {player("Aren")});
        const std::string path = AIManager::getGameDataPath("Bad");
        // Lies beside the data folder, not in it, and holds a good record of Bad: following the
        // link would load it, so a null record shows that the link was refused.
        const std::string outside = folder / "outside.tavudata";
        std::filesystem::remove(outside);
        ASSERT_TRUE(engine::Files::writeAllAtomic(outside, Util::SerializeToText(player("Bad"))));
        c.make(path, outside);
        testing::internal::CaptureStderr();
        AIManager::loadAllAIPlayerData();
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Aren", "Bad"}));
        EXPECT_EQ(AIManager::getAIPlayerData("Bad"), nullptr);
        // std::filesystem::exists() follows links and calls a link to nothing absent while it
        // still stands; the type of the entry itself tells the two apart.
        EXPECT_EQ(test::entryType(path), std::filesystem::file_type::not_found);
        EXPECT_EQ(linesNaming(logged, "Bad"), 1) << logged;
        EXPECT_EQ(linesNaming(logged, "The unreadable file of the simulated player Bad was kept as " + path + c.aside), 1) << logged;
        EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
        EXPECT_EQ(engine::Files::readAll(outside).value_or(""), Util::SerializeToText(player("Bad"))) << "the link's file is untouched";
        for (const auto& e : std::filesystem::directory_iterator(DataManager::getDataFolderPath())) ::chmod(e.path().c_str(), 0700);
    }
}

}  // namespace
