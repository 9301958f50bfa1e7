#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/util_serialize.h"
#include "data/save_fixtures.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "online/cloud_payload.h"
#include "online/server_manager.h"
#include "support/server_online_fixture.h"

namespace {

using APIType = ServerManager::APIType;
using DM = DataManager;
using Values = std::map<std::string, std::string>;

// A save text in three chunks under an id, cut at the given points, with its check.
Values threeChunks(const std::string& id, const std::string& text, std::size_t first, std::size_t second) {
    return {{id + "_1", "3:" + text.substr(0, first)},
            {id + "_2", "2@" + text.substr(first, second - first)},
            {id + "_3", "3@" + text.substr(second)},
            {CloudPayload::checkKey(id), CloudPayload::checkValue(text, 3)}};
}
Values threeChunks(const std::string& id, const std::string& text) { return threeChunks(id, text, text.size() / 3, 2 * text.size() / 3); }

// The server manager signed in as player-1, the backend's answers handed out by the test, and the
// live record and the save file as they were before any transfer.
class CloudTransferTest : public test::ServerOnlineTest {
protected:
    void SetUp() override {
        ServerOnlineTest::SetUp();
        startSignedIn();
        client->manualDelivery = true;
        DM::saveData(true);
        diskBefore = fileText();
        liveBefore = DM::currentGameData;
        liveTextBefore = encodeSave(DM::currentGameData);
    }
    std::string fileText() {
        DM::waitForSaves();
        return engine::Files::readAll(DM::getGameDataPath()).value_or("<no file>");
    }
    void storeAll(const Values& values) {
        for (const auto& [key, value] : values) store(key, value);
    }
    // Hands out every answer, and those they lead to; how many there were.
    std::size_t deliverAll() {
        std::size_t reads = 0;
        for (int round = 0; round < 8 && client->pendingCount() > 0; ++round) reads += client->deliver();
        return reads;
    }
    void loadOther(const std::string& uuid) {
        ServerManager::currentServerData.targetLoadOtherUserUUID = uuid;
        ServerManager::callAPIResponseToObject(APIType::GetOtherUserGameData, 1, [this](std::any a) { otherAnswers.push_back(std::move(a)); }, true);
    }
    std::shared_ptr<DM::GameData> onlyCopy() const {
        if (otherAnswers.size() != 1) return nullptr;
        const auto* copy = std::any_cast<std::shared_ptr<DM::GameData>>(&otherAnswers[0]);
        return copy != nullptr ? *copy : nullptr;
    }
    bool answeredFalseOnce() const {
        if (otherAnswers.size() != 1) return false;
        const bool* flag = std::any_cast<bool>(&otherAnswers[0]);
        return flag != nullptr && !*flag;
    }
    void expectLiveUntouched() {
        EXPECT_EQ(DM::currentGameData, liveBefore);
        EXPECT_EQ(encodeSave(DM::currentGameData), liveTextBefore);
        EXPECT_EQ(fileText(), diskBefore);
    }

    std::string diskBefore;
    std::string liveTextBefore;
    std::shared_ptr<DM::GameData> liveBefore;
    std::vector<std::any> otherAnswers;
    std::vector<bool> answers;
    std::function<void(bool)> record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

const std::string kOther = Util::ToBase64UTF8("player-2");

// Another account's copy is untrusted bytes: read whole, refused on any fault, never live.
TEST_F(CloudTransferTest, AnotherAccountsCopyIsReadOrRefusedWithoutTouchingTheOwnSave) {
    auto other = save_fixtures::smallAccount();
    other->dataVersion = 5;  // an older copy goes through the migrations, on its own record
    const std::string text = encodeSave(other);
    Values truncated = {{kOther + "_1", "1:" + text.substr(0, text.size() - 40)}};
    Values missing = threeChunks(kOther, text);
    missing.erase(kOther + "_3");
    struct Row {
        const char* what;
        std::string uuid;
        Values values;
        bool reorder;
        bool taken;
        std::size_t mostReads;
    };
    const std::vector<Row> rows = {
        {"three chunks answered last first", kOther, threeChunks(kOther, text), true, true, 4},
        {"a missing chunk", kOther, missing, false, false, 4},
        {"a count of 999999999", kOther, {{kOther + "_1", "999999999:QUJD"}}, false, false, 2},
        {"a count of 0", kOther, {{kOther + "_1", "0:QUJD"}}, false, false, 2},
        {"a count of -1", kOther, {{kOther + "_1", "-1:QUJD"}}, false, false, 2},
        {"a count that is no number", kOther, {{kOther + "_1", "x:QUJD"}}, false, false, 2},
        {"a truncated image", kOther, truncated, false, false, 2},
        {"an id leading out of its keys", "QUJD/../QUJD", threeChunks("QUJD/../QUJD", text), false, false, 0},
        {"an id of 300 characters", std::string(300, 'A'), {}, false, false, 0},
        {"an empty id", "", {}, false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        otherAnswers.clear();
        service = std::make_unique<platform::LocalBackendService>(":memory:");
        client = std::make_unique<platform::BackendClient>(*service);
        client->manualDelivery = true;
        platform::BackendClient::setCurrent(client.get());
        storeAll(row.values);
        if (row.reorder) client->faults.add({platform::BackendFaults::Kind::Reorder, platform::BackendOperation::LoadValue});
        loadOther(row.uuid);
        EXPECT_LE(deliverAll(), row.mostReads);
        frames(1);
        EXPECT_FALSE(overlayOpen());
        if (row.taken) {
            const auto copy = onlyCopy();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->dataVersion, DM::currentDataVersion);
            const auto& hero = (*copy->characterDataList)[0];
            EXPECT_EQ(hero->characterName, "Hero");
            EXPECT_FALSE(hero->isMine);
            EXPECT_TRUE(hero->isOtherUser);
        } else {
            EXPECT_TRUE(answeredFalseOnce());
        }
        expectLiveUntouched();
    }
}

// Mixed chunks of two saves of one account are refused, even when they would decode.
TEST_F(CloudTransferTest, AChunkFromAnOlderSaveIsRefused) {
    auto older = save_fixtures::smallAccount();
    auto newer = save_fixtures::smallAccount();
    (*older->characterDataList)[0]->gold = 100;
    (*newer->characterDataList)[0]->gold = 999;
    const std::string olderText = encodeSave(older);
    const std::string newerText = encodeSave(newer);
    ASSERT_EQ(olderText.size(), newerText.size());
    // Chunk 2 holds every place where the two differ, so the mixture is the older text itself.
    std::size_t first = 0;
    while (olderText[first] == newerText[first]) ++first;
    std::size_t last = olderText.size() - 1;
    while (olderText[last] == newerText[last]) --last;
    Values mixed = threeChunks(ServerManager::userID, newerText, first, last + 1);
    mixed[ServerManager::userID + "_2"] = threeChunks(ServerManager::userID, olderText, first, last + 1)[ServerManager::userID + "_2"];
    storeAll(mixed);
    DM::cloudLoadData(record());
    deliverAll();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(DM::currentGameData, liveBefore);  // the load saved it first, so only its identity is compared

    // The same chunks of one save load.
    answers.clear();
    storeAll(threeChunks(ServerManager::userID, newerText, first, last + 1));
    DM::cloudLoadData(record());
    deliverAll();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ((*DM::currentGameData->characterDataList)[0]->gold, 999);
}

TEST_F(CloudTransferTest, ASecondSaveAnswersTheFirstFalseAndItselfOnlyOnceAllItsValuesAreStored) {
    const std::string id = ServerManager::userID;
    const auto copy = save_fixtures::smallAccount();
    std::vector<bool> first;
    ServerManager::callAPI(APIType::CloudSave, ServerManager::CloudSaveParameter{id, copy}, [&first](bool ok) { first.push_back(ok); }, true);
    // The second save's chunk waits two frames longer than its check.
    client->faults.add({platform::BackendFaults::Kind::Delay, platform::BackendOperation::StoreValue, id + "_1", 1, 2});
    ServerManager::callAPI(APIType::CloudSave, ServerManager::CloudSaveParameter{id, copy}, record(), true);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(ServerManager::currentServerData.currentSavingCount, 2);
    client->deliver();  // the first save's values and the second's check
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(ServerManager::currentServerData.currentSavingCount, 1);
    deliverAll();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ServerManager::currentServerData.currentSavingCount, 0);
}

TEST_F(CloudTransferTest, DuplicatedAnswersChangeNothing) {
    const std::string id = ServerManager::userID;
    client->faults.add({platform::BackendFaults::Kind::Duplicate, platform::BackendOperation::StoreValue, id + "_1"});
    client->faults.add({platform::BackendFaults::Kind::Delay, platform::BackendOperation::StoreValue, CloudPayload::checkKey(id), 1, 2});
    ServerManager::callAPI(APIType::CloudSave, ServerManager::CloudSaveParameter{id, save_fixtures::smallAccount()}, record(), true);
    client->deliver();  // the chunk, twice: the check is still out
    EXPECT_TRUE(answers.empty());
    deliverAll();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The stored copy loads as another account's; a chunk answering again after the copy is
    // assembled changes nothing.
    client->faults.add({platform::BackendFaults::Kind::Duplicate, platform::BackendOperation::LoadValue, id + "_1"});
    loadOther(id);
    deliverAll();
    ASSERT_NE(onlyCopy(), nullptr);
    expectLiveUntouched();
}

TEST_F(CloudTransferTest, AnotherAccountsLoadLeavesTheOwnLoadsPiecesAlone) {
    auto own = save_fixtures::smallAccount();
    (*own->characterDataList)[0]->characterName = "Mine";
    const std::string ownText = encodeSave(own);
    const std::string otherText = encodeSave(save_fixtures::smallAccount());
    storeAll(threeChunks(ServerManager::userID, ownText));
    storeAll(threeChunks(kOther, otherText));
    DM::cloudLoadData(record());
    client->deliver();  // the own count: its other chunks are asked
    loadOther(kOther);
    deliverAll();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ((*DM::currentGameData->characterDataList)[0]->characterName, "Mine");
    const auto copy = onlyCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ((*copy->characterDataList)[0]->characterName, "Hero");
    // The record shows the latest transfer: the other account's pieces.
    std::string shown;
    for (const std::string& piece : ServerManager::currentServerData.totalLoadedString) shown += piece;
    EXPECT_EQ(shown, otherText);
    EXPECT_EQ(ServerManager::currentServerData.targetLoadCount, 0);
}

// A load asks each later chunk with its own overlay, closed by each answer.
TEST_F(CloudTransferTest, EveryChunkRequestOpensTheOverlayAndEveryAnswerClosesIt) {
    storeAll(threeChunks(kOther, encodeSave(save_fixtures::smallAccount())));
    client->faults.add({platform::BackendFaults::Kind::Delay, platform::BackendOperation::LoadValue, kOther + "_3", 1, 1});
    loadOther(kOther);
    EXPECT_TRUE(overlayOpen());
    client->deliver();  // the count and the check: chunks 2 and 3 are asked
    EXPECT_TRUE(overlayOpen());
    client->deliver();  // chunk 2
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(otherAnswers.empty());
    client->deliver();  // chunk 3
    EXPECT_NE(onlyCopy(), nullptr);
    EXPECT_FALSE(overlayOpen());
}

}  // namespace
