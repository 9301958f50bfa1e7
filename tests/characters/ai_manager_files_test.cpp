#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "core/game_manager.h"
#include "core/nrbf/base64.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "support/file_size_limit.h"
#include "support/fixture_file.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "velor_source_dir.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Field = FieldManagerTypes::FieldType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;

// Simulated players' files in a save folder of the test's own, under an account with no characters.
class AIPlayerFilesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
        DataManager::registerSaveRecords(nrbf::Registry::game());
        ai = &scene().createObject("AI").addComponent<AIManager>();
    }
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
    // Every entry under the test's folder, relative to it.
    std::vector<std::string> entries() const {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
            all.push_back(std::filesystem::relative(e.path(), folder.path()).string());
        std::sort(all.begin(), all.end());
        return all;
    }
    static std::string fileText(const std::string& name) { return engine::Files::readAll(AIManager::getGameDataPath(name)).value_or(""); }

    test::TempFolder folder;
    std::string dataPath;
    AIManager* ai = nullptr;
};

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
    listed({"Aren", "Lost", "Brin", "Gone"}, {player("Aren", Field::Field1_3), player("Brin", Field::Field2_1)});
    befriend({"Gone", "Brin", "Aren"});
    AIManager::loadAllAIPlayerData();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"Aren", "Brin"}));
    EXPECT_EQ(AIManager::totalAIPlayerData.size(), 2u);
    ASSERT_TRUE(AIManager::getAIPlayerData("Brin"));
    EXPECT_FALSE(AIManager::getAIPlayerData("Brin")->isMine);
    EXPECT_EQ(AIManager::fieldStayingData[Field::Field2_1], (std::vector{AIManager::getAIPlayerData("Brin")}));
    EXPECT_EQ(AIManager::m_removeTargetAIList, (std::vector<std::string>{"Lost", "Gone"}));
    EXPECT_EQ(friendNames(), (std::vector<std::string>{"Brin", "Aren"}));
    EXPECT_EQ(refunds(), (std::vector<double>{1.0}));

    AIManager::clearBrokenAIData();
    EXPECT_TRUE(friendNames().empty());
    EXPECT_EQ(refunds(), (std::vector<double>{1.0, 2.0}));
}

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

        AIManager::saveAllAIPlayerData();
        EXPECT_FALSE(engine::Files::exists(AIManager::getGameDataPath("Bad")));
        EXPECT_EQ(engine::Files::readAll(aside[0]).value_or(""), c.text);
    }
}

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
    EXPECT_NE(AIManager::getAIPlayerData("Aren"), record);
    EXPECT_TRUE(record::equals(*AIManager::getAIPlayerData("Aren"), *record));
}

TEST_F(AIPlayerFilesTest, SavingAnUnknownOrUnsafeNameWritesNothing) {
    const std::vector<std::string> unsafe = {"../Evil", "a/b", "..", ".", "", std::string("x\0y", 3)};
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
    AIManager::loadAllAIPlayerData();
    EXPECT_EQ(*account().totalUserNPCList, (std::vector<std::string>{"../Evil", ".."}));
    EXPECT_TRUE(AIManager::totalAIPlayerData.empty());
}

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
    ASSERT_GT(old.size(), 64u);

    record->characterLevel = 99;
    {
        test::FileSizeLimit limit(64);
        AIManager::saveAIPlayerData("Aren");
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
    const std::string p1 = fileText("P1");
    BalanceManager::isLoaded = true;
    DataManager::isLoadedData = true;
    AIManager::isLoadedAllUserNPCData = true;

    std::vector<std::string> written;
    AIManager::setWriteFaultHook([&written](const std::string& path) {
        written.push_back(std::filesystem::path(path).filename().string());
        return written.size() == 2;  // P1's first write fails
    });
    const auto step = [this] {
        ai->m_timerForSaveAIPlayerData = AIManager::autoSaveIntervalTime;
        ai->onFrame();
        return account().lastSavedAIPlayerIndex;
    };
    std::vector<int> indexes;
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

}  // namespace
