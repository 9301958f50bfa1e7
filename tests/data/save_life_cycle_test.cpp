/*
 * Runs the save manager through its life in a temporary data folder: first start, throttled and
 * automatic saves, damaged, newer and older files, failed writes, and the cloud copy with its
 * chunks. Three fixtures build on each other: the first sets folder and clock, the second adds a
 * local backend whose answers arrive only when the test delivers them, the third records the live
 * account and the file before a load. Most checks put a number into one field of the live record
 * and look for it on disk. Saves are written in the background, so files are read through helpers
 * that wait for the writer first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/save_fixtures.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "items/inventory_manager.h"
#include "online/cloud_payload.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "platform/local_backend_service.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using DM = DataManager;
using Clock = std::chrono::system_clock;

// Keeps the text and the translation flag of each question while still running the real dialog
// code, so tests can tell which dialogs appeared and in what order.
class RecordingSaveDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingSaveDialog)
public:
    void openDialogUI(const std::string& text, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        texts.push_back(text);
        i18n.push_back(isI18N);
        UIWindowDialog::openDialogUI(text, type, std::move(yes), std::move(no), valueType, value, isI18N);
        isOpen = false;  // free again for the next question
    }
    std::vector<std::string> texts;
    std::vector<bool> i18n;
};

// Saves are written off the frame: a file is read once the writer is done.
std::string fileText(const std::string& path) {
    DataManager::waitForSaves();
    // A file that cannot be read gives the same empty string as an empty file, so tests that care
    // about the difference ask fileExists.
    return engine::Files::readAll(path).value_or("");
}
bool fileExists(const std::string& path) {
    DataManager::waitForSaves();
    return engine::Files::exists(path);
}

class SaveLifeCycleTest : public test::HeadlessTest {
protected:
    // The data path and the clock are set before any manager exists, because creating the save
    // manager already loads from that folder.
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        setClock(save_fixtures::at(2026, 12, 26, 10));
        scene().createObject("GameManager").addComponent<GameManager>();
    }
    // The clock source captures this fixture, so it is removed before the fixture goes away. The
    // data path is reset last, so whatever the base teardown still writes lands in the temporary
    // folder.
    void TearDown() override {
        platform::BackendClient::setCurrent(nullptr);
        engine::Time::setUtcSource(nullptr);
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    // The source reads the member at each call, so time stands still between calls of setClock and
    // two saves in a row carry the same time stamp.
    void setClock(engine::DateTime t) {
        clock = t;
        engine::Time::setUtcSource([this] { return clock.toTimePoint(); });
    }
    void advance(double seconds) { setClock(clock.addSeconds(seconds)); }
    // The load happens while the component is added; the tests look at the loaded record right
    // after this call without running a frame.
    DM& createManager() { return scene().createObject("DataManager").addComponent<DM>(); }
    RecordingSaveDialog& createDialog() {
        auto& d = scene().createObject("Dialog").addComponent<RecordingSaveDialog>();
        // The dialog starts as not open so that it can be picked for the next question, and it is
        // put into the list of instances by hand.
        d.isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(&d);
        return d;
    }
    std::string savePath() const { return folder / "data/data.tavudata"; }
    // Reads the test marker from the file on disk. Without a decodable save it gives -1, which
    // lies below the markers the tests use, so "older than the current marker" also holds before
    // the first save.
    std::int64_t markerOnDisk() {
        std::string error;
        auto data = decodeSave(fileText(savePath()), error);
        return data ? data->currentInventoryItemIdex : -1;
    }
    // Puts a save in place before the manager is created, so the folder has to be made here first.
    void writeSaveFile(const std::shared_ptr<DM::GameData>& data) {
        std::filesystem::create_directories(folder / "data");
        std::ofstream(savePath(), std::ios::binary) << encodeSave(data);
    }

    test::TempFolder folder;
    engine::DateTime clock;
};

TEST_F(SaveLifeCycleTest, AFirstStartMakesANewMigratedAccountAndWritesNothingUntilAnEligibleSave) {
    DM& manager = createManager();
    EXPECT_TRUE(DM::isFirstPlay);
    EXPECT_TRUE(DM::isLoadedData);
    // The new account has gone through the migrations: a bare record would still carry INT_MIN as
    // its version.
    EXPECT_EQ(DM::currentGameData->dataVersion, 8);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
    EXPECT_EQ(DM::getGameDataPath(), folder.path() + "/data/data.tavudata");
    EXPECT_FALSE(fileExists(savePath()));

    DM::saveData(false);  // still blocked
    EXPECT_FALSE(fileExists(savePath()));
    DM::isBlockSave = false;
    DM::saveData(false);
    ASSERT_TRUE(fileExists(savePath()));
    EXPECT_EQ(manager.m_lastSavedDataAfterTime, 0.0f);
    std::string error;
    // The time stamp is inside the file, so it was set before the record was encoded and not only
    // on the live record afterwards.
    EXPECT_EQ(decodeSave(fileText(savePath()), error)->lastSaveTime, clock.ticks());
}

// Unforced saves within 5 s of the last one are skipped, forced ones always write, and a clock set
// back never holds a write back.
TEST_F(SaveLifeCycleTest, TheThrottleTable) {
    // The clock is cumulative over the rows. The forced save happens at 4.9 s, so the unforced one
    // at 9.9 s is exactly 5 s later and shows that the limit itself is enough. After the jump back
    // an hour, 1 s is too soon and 1 + 5 = 6 s is enough.
    createManager();
    DM::isBlockSave = false;
    struct Row {
        const char* what;
        double advanceSeconds;
        bool force;
        bool writes;
    };
    const Row rows[] = {
        {"first unforced", 0, false, true},
        {"unforced at once", 0, false, false},
        {"unforced after 4.9 s", 4.9, false, false},
        {"forced within 5 s", 0, true, true},
        {"unforced 5 s after the forced one", 5.0, false, true},
        {"clock set back an hour", -3600, false, true},
        {"unforced right after that", 1, false, false},
        {"unforced 6 s later", 5, false, true},
    };
    std::int64_t marker = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        advance(row.advanceSeconds);
        // Each row gets a new marker, so a file left from an earlier row cannot pass for a write
        // in this one.
        DM::currentGameData->currentInventoryItemIdex = ++marker;
        DM::saveData(row.force);
        if (row.writes) {
            EXPECT_EQ(markerOnDisk(), marker);
            EXPECT_EQ(DM::currentGameData->lastSaveTime, clock.ticks());
        } else {
            EXPECT_LT(markerOnDisk(), marker);
        }
    }
}

TEST_F(SaveLifeCycleTest, TheAutomaticSaveCountsFrameTimeAndWaitsOutTheBlock) {
    DM& manager = createManager();
    frames(1);
    GameManager::timeScale = 0.0f;  // the game clock does not matter
    DM::currentGameData->currentInventoryItemIdex = 5;
    // At 60 frames a second this is 1505 frames, a little over 25 s. The saves are still blocked,
    // so the interval passes without a file.
    frames(60 * 25 + 5);
    EXPECT_FALSE(fileExists(savePath())) << "blocked";
    EXPECT_GE(manager.m_lastSavedDataAfterTime, DM::autoSaveInterval);
    DM::isBlockSave = false;
    // The timer kept its value during the block, so one frame is enough once the block is lifted;
    // a timer reset by the blocked attempt would need another 25 s.
    frames(1);
    EXPECT_EQ(markerOnDisk(), 5);
    EXPECT_LT(manager.m_lastSavedDataAfterTime, 0.1f);
    DM::currentGameData->currentInventoryItemIdex = 6;
    // The wall clock jumps a minute and no save follows for 24 s of frames, so the automatic save
    // counts frame time. The 62 frames after that bring the total to 1502, just past the 1500 of
    // 25 s.
    advance(60);
    frames(60 * 24);
    EXPECT_EQ(markerOnDisk(), 5);
    frames(60 * 1 + 2);
    EXPECT_EQ(markerOnDisk(), 6);
    // The time scale is static and would otherwise stay at zero for the tests that follow.
    GameManager::timeScale = 1.0f;
}

TEST_F(SaveLifeCycleTest, StartEndFocusLossAndQuitSaveWithForce) {
    DM& manager = createManager();
    std::int64_t marker = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> triggers = {
        {"start", [&] { manager.startGame(); }},
        {"end", [&] { manager.endGame(); }},
        {"focus lost", [&] { manager.onFocus(false); }},
        {"quit", [&] { manager.onQuit(); }},
    };
    for (const auto& [what, trigger] : triggers) {
        SCOPED_TRACE(what);
        DM::currentGameData->currentInventoryItemIdex = ++marker;
        trigger();  // blocked and within 5 s: only a forced save writes
        EXPECT_EQ(markerOnDisk(), marker);
    }
    // Gaining focus is the counterpart that must not save: the marker is 5 by now and the disk
    // still holds the 4 written on quit.
    DM::currentGameData->currentInventoryItemIdex = ++marker;
    manager.onFocus(true);
    EXPECT_EQ(markerOnDisk(), marker - 1);
}

TEST_F(SaveLifeCycleTest, ADamagedSaveLoadsTheBackupAndTellsThePlayer) {
    auto good = save_fixtures::smallAccount();
    // The marker tells the backup's account from a new one, which would not carry 41.
    good->currentInventoryItemIdex = 41;
    writeSaveFile(good);
    std::filesystem::copy_file(savePath(), savePath() + ".bak");
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << "damaged";

    ::testing::internal::CaptureStderr();
    // The load and its message happen inside this call, so the capture starts before it and ends
    // right after it.
    createManager();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(DM::isFirstPlay);
    EXPECT_EQ(DM::currentGameData->currentInventoryItemIdex, 41);
    // A maintainer finds the restoration on standard error and in the log file of the data folder.
    EXPECT_NE(err.find("velor: error: The save was restored from its backup"), std::string::npos) << err;
    EXPECT_NE(fileText(folder / "velor.log").find("error: The save was restored from its backup"), std::string::npos);
    EXPECT_EQ(DM::pendingSaveNotice, DM::SaveNotice::RestoredFromBackup);
    // The notice waits for the dialogs, then shows once.
    RecordingSaveDialog& dialog = createDialog();
    scene().createObject("ObjectPool").addComponent<ObjectPool>();
    ObjectPool::CreatePool<UIWindowDialog>(*engine::Templates::base("UI/@Canvas (UI Dialog)"), 1, true);
    // A second frame runs after the one that may show the notice; the single recorded text proves
    // that it is not repeated.
    frames(2);
    EXPECT_EQ(dialog.texts, (std::vector<std::string>{"SAVE_RESTORED_FROM_BACKUP"}));
    EXPECT_EQ(DM::pendingSaveNotice, DM::SaveNotice::None);

    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(folder / "data"))
        if (e.path().filename().string().find(".broken-") != std::string::npos) aside.push_back(e.path().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileText(aside[0]), "damaged");
    // The next save replaces the main file with the restored account. The damaged file that was
    // set aside must keep its content, since it is the only copy of what was there.
    DM::saveData(true);
    EXPECT_EQ(markerOnDisk(), 41);
    EXPECT_EQ(fileText(aside[0]), "damaged");
}

TEST_F(SaveLifeCycleTest, WithNoGoodCopyANewAccountStartsAndTheDamagedFileStays) {
    std::filesystem::create_directories(folder / "data");
    std::ofstream(savePath(), std::ios::binary) << "QUJD";  // Base64 of three bytes, no record
    createManager();
    // The account is new, but a save file was found, so this does not count as a first play.
    EXPECT_FALSE(DM::isFirstPlay);
    EXPECT_EQ(DM::pendingSaveNotice, DM::SaveNotice::CouldNotBeRead);
    EXPECT_EQ(DM::currentGameData->dataVersion, 8);
    // Two saves follow, so the count below would catch both a damaged file that was overwritten
    // and one that was set aside again with each save.
    DM::saveData(true);
    DM::saveData(true);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "data"))
        if (e.path().filename().string().find(".broken-") != std::string::npos && fileText(e.path().string()) == "QUJD") ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(SaveLifeCycleTest, ASaveFromANewerVersionIsCopiedAsideBeforeTheFirstWrite) {
    auto newer = save_fixtures::smallAccount();
    // Version 9 is one above the 8 that a migrated account has here.
    newer->dataVersion = 9;
    writeSaveFile(newer);
    const std::string original = fileText(savePath());
    createManager();
    EXPECT_EQ(DM::currentGameData->dataVersion, 9);  // no migration runs backwards
    DM::saveData(true);
    // The names are matched by their beginning, since the part after "v9-" is not known to the
    // test.
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(folder / "data"))
        if (e.path().filename().string().rfind("data.tavudata.v9-", 0) == 0) copies.push_back(e.path().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fileText(copies[0]), original);
    // A second save must add no further copy: by now the main file is this program's own output,
    // and the original is already kept.
    DM::saveData(true);
    int after = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "data"))
        if (e.path().filename().string().rfind("data.tavudata.v9-", 0) == 0) ++after;
    EXPECT_EQ(after, 1);
}

TEST_F(SaveLifeCycleTest, AnOlderFileIsMigratedOnLoad) {
    auto older = save_fixtures::smallAccount();
    older->dataVersion = 5;
    older->isDamageTextPrintByUnit = true;
    // The slot count is noted before the migration because the check is relative: the steps from
    // version 5 to 8 together add 15 slots.
    const int slots = (*older->characterDataList)[0]->inventorySlotCount;
    writeSaveFile(older);
    createManager();
    EXPECT_EQ(DM::currentGameData->dataVersion, 8);
    EXPECT_FALSE(DM::currentGameData->isDamageTextPrintByUnit);
    EXPECT_EQ((*DM::currentGameData->characterDataList)[0]->inventorySlotCount, slots + 15);
    EXPECT_FALSE(DM::isFirstPlay);
}

TEST_F(SaveLifeCycleTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    createManager();
    DM::isBlockSave = false;
    DM::currentGameData->currentInventoryItemIdex = 1;
    DM::saveData(true);
    // The first write must be finished before the hook is set, or the hook could make that write
    // fail instead of the second one.
    DM::waitForSaves();
    SaveStore::setFaultHook([](SaveStore::WriteStep step) {
        // Only the second half of the write fails, so the attempt breaks off with part of the data
        // already written. The old file must still be whole, which means the new content cannot
        // have gone straight into it.
        return step == SaveStore::WriteStep::WriteSecondHalf ? SaveStore::Fault::Fail : SaveStore::Fault::None;
    });
    DM::currentGameData->currentInventoryItemIdex = 2;
    advance(10);
    DM::saveData(false);
    // Reading the marker waits for the writer, so the failing attempt is over before the hook is
    // removed on the next line.
    EXPECT_EQ(markerOnDisk(), 1);
    SaveStore::setFaultHook(nullptr);
    DM::saveData(false);  // not held back by the failed attempt
    EXPECT_EQ(markerOnDisk(), 2);
}

// ---- cloud copy ----

class CloudSaveTest : public SaveLifeCycleTest {
protected:
    // The backend exists before the manager, and the language is chosen before the texts are
    // loaded, since one test searches the dialog for English words. The account linked in the
    // record has to match the signed-in user, otherwise each cloud save is refused.
    void SetUp() override {
        SaveLifeCycleTest::SetUp();
        useBackend({});
        engine::Prefs::setInt("CurrentLanguage", 2);
        scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr);
        createManager();
        dialog = &createDialog();
        ServerManager::userID = "user-1";
        DM::currentGameData->linkedAccountId = "user-1";
        DM::currentGameData->currentInventoryItemIdex = 77;
    }
    // Holds one entry for each answer in order of arrival. An empty list means the callback never
    // ran, and two entries mean it ran twice.
    std::vector<bool> answers;
    std::function<void(bool)> recordAnswer() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    engine::DateTime serverNow() const { return ServerManager::now(); }
    // A fresh in-memory service holding these values, with a current client whose answers the
    // test hands out with deliver().
    void useBackend(const std::map<std::string, std::string>& values) {
        // The order matters: the client is no longer current before it is destroyed, and it is
        // destroyed before the service it was built on. Calling this during a test therefore
        // replaces the stored values and also drops pending answers and faults.
        platform::BackendClient::setCurrent(nullptr);
        client.reset();
        service = std::make_unique<platform::LocalBackendService>(":memory:");
        for (const auto& [key, value] : values) {
            std::string error;
            ASSERT_TRUE(service->put(key, value, error)) << error;
        }
        client = std::make_unique<platform::BackendClient>(*service);
        client->manualDelivery = true;
        platform::BackendClient::setCurrent(client.get());
    }
    // Every value the service holds, by key.
    std::map<std::string, std::string> storedValues() {
        // The result is sorted by key and compares as a whole, so a test can check with one
        // comparison that the service was left untouched.
        std::string error;
        std::map<std::string, std::string> values;
        for (const auto& entry : service->keys("", error).value_or(std::vector<platform::LocalBackendService::KeyEntry>{}))
            values[entry.key] = service->value(entry.key, error).value_or("");
        EXPECT_EQ(error, "");
        return values;
    }
    // Every store and load of a key starting with the prefix fails.
    void failKeys(const std::string& prefix) {
        // The match is by prefix, so "user-1_1" also covers "user-1_10" and the numbers after it.
        for (const auto operation : {platform::BackendOperation::StoreValue, platform::BackendOperation::LoadValue})
            client->faults.add({platform::BackendFaults::Kind::Fail, operation, prefix});
    }
    // The answers to every call of the operation that are due in one frame come last first.
    void reorder(platform::BackendOperation operation) { client->faults.add({platform::BackendFaults::Kind::Reorder, operation}); }

    // The client refers to the service, so it is declared after it: members are destroyed in
    // reverse order, which ends the client first.
    std::unique_ptr<platform::LocalBackendService> service;
    std::unique_ptr<platform::BackendClient> client;
    RecordingSaveDialog* dialog = nullptr;
};

TEST_F(CloudSaveTest, TheIntervalIsThirtyMinutesOfServerTime) {
    DM::currentGameData->lastCloudSavedTime = serverNow().ticks();
    // At 29 of 30 minutes the save is refused, and the dialog names the moment one minute from
    // now, down to the minute.
    advance(29 * 60);
    DM::cloudSaveData(recordAnswer());
    ASSERT_EQ(dialog->texts.size(), 1u);
    const std::string& text = dialog->texts[0];
    EXPECT_NE(text.find("30 minutes"), std::string::npos) << text;
    const engine::DateTime allowed = serverNow().addMinutes(1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d", allowed.year(), allowed.month(), allowed.day(),
                  allowed.hour(), allowed.minute());
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // The dialog receives a finished sentence with the time filled in, not a text key, so it must
    // not be translated again.
    EXPECT_FALSE(dialog->i18n[0]);
    EXPECT_TRUE(storedValues().empty());
    EXPECT_TRUE(answers.empty());

    // One more minute makes exactly 30, which is allowed. No second dialog appears, and the answer
    // comes only with the delivery.
    advance(60);
    DM::cloudSaveData(recordAnswer());
    EXPECT_EQ(dialog->texts.size(), 1u);
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(DM::currentGameData->lastCloudSavedTime, serverNow().ticks());
}

TEST_F(CloudSaveTest, TheUploadedCopyAllowsLoadingAndSuccessUnblocksTheLiveRecord) {
    // A reason that forbids loading is set first; the refusal must show its number and must not
    // run the callback.
    DM::setAvailableStateLoadFromCloud(false, DM::CloudLoadErrorType::DiamondPurchased);
    DM::cloudLoadData(recordAnswer());
    ASSERT_EQ(dialog->texts.size(), 1u);
    EXPECT_NE(dialog->texts[0].find("(Reason 4)"), std::string::npos) << dialog->texts[0];
    EXPECT_TRUE(answers.empty());

    DM::cloudSaveData(recordAnswer());
    client->deliver();
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    std::string text;
    // The pieces are joined in key order, which matches chunk order only up to nine chunks,
    // because "user-1_10" sorts before "user-1_2". This small account stays below that.
    for (const auto& [key, value] : storedValues()) text += CloudPayload::parseChunk(value).text;
    std::string error;
    auto uploaded = decodeSave(text, error);
    ASSERT_NE(uploaded, nullptr) << error;
    // The uploaded copy has to permit loading already, although the live record is changed only on
    // success. If the copy carried the old block, it could never be loaded again.
    EXPECT_TRUE(uploaded->isCanLoadFromCloud);
    EXPECT_EQ(uploaded->canNotCloudLoadReasonCode, DM::CloudLoadErrorType::None);
    EXPECT_EQ(uploaded->currentInventoryItemIdex, 77);
    EXPECT_TRUE(DM::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DM::currentGameData->canNotCloudLoadReasonCode, DM::CloudLoadErrorType::None);
    EXPECT_EQ(markerOnDisk(), 77);  // saved with force
}

TEST_F(CloudSaveTest, AFailedUploadLeavesTheLiveRecordsCloudState) {
    DM::setAvailableStateLoadFromCloud(false, DM::CloudLoadErrorType::OpenedChest);
    // With 0 as the last time, the interval cannot refuse the save, so the false answer comes from
    // the failing key. The value must stay 0 afterwards, so a failed upload does not start a new
    // waiting time.
    DM::currentGameData->lastCloudSavedTime = 0;
    failKeys("user-1_1");
    DM::cloudSaveData(recordAnswer());
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_FALSE(DM::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DM::currentGameData->canNotCloudLoadReasonCode, DM::CloudLoadErrorType::OpenedChest);
    EXPECT_EQ(DM::currentGameData->lastCloudSavedTime, 0);
}

// An item kind the save does not know: the record can be written but not read back.
struct UnknownItemData : DataManager::InventoryData {
    VELOR_RECORD(UnknownItemData, "DataManager+UnknownItemData") { VELOR_BASE(InventoryData); }
};

TEST_F(CloudSaveTest, ACopyThatCannotBeMadeIsRefusedAndTheCloudCopyStays) {
    DM::currentGameData->lastCloudSavedTime = 0;
    // A good upload comes first, so there is a cloud copy that the later attempt could destroy.
    DM::cloudSaveData(recordAnswer());
    client->deliver();
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    const auto cloudBefore = storedValues();
    DM::setAvailableStateLoadFromCloud(false, DM::CloudLoadErrorType::OpenedChest);
    const std::int64_t savedAt = DM::currentGameData->lastCloudSavedTime;
    // This passes the 30 minutes since the first upload, so the refusal below can only come from
    // the copy that cannot be made.
    advance(31 * 60);

    auto place = std::make_shared<DM::SafeData>();
    place->inventoryData = std::make_shared<UnknownItemData>();
    if (!DM::currentGameData->safeData) DM::currentGameData->safeData = DM::CharacterData::newList<DM::SafeData>();
    DM::currentGameData->safeData->push_back(place);
    // Confirms the premise: with the unknown item in the safe, the clone fails. Without this check
    // the test could pass for some other reason.
    ASSERT_EQ(DM::getTempCloneData(), nullptr);
    answers.clear();
    DM::cloudSaveData(recordAnswer());
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The whole content is compared, so writing even the first chunk before noticing the bad copy
    // would fail.
    EXPECT_EQ(storedValues(), cloudBefore);
    EXPECT_FALSE(DM::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DM::currentGameData->canNotCloudLoadReasonCode, DM::CloudLoadErrorType::OpenedChest);
    EXPECT_EQ(DM::currentGameData->lastCloudSavedTime, savedAt);
}

TEST_F(CloudSaveTest, RefusalsShowTheirDialogAndNeverCallBack) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> call;
        const char* text;
    };
    const Case cases[] = {
        {"another account", [] { ServerManager::userID = "user-2"; }, [this] { DM::cloudSaveData(recordAnswer()); },
         "CANNOT_CLOUD_SAVE_FOR_NO_LINKED_ACCOUNT"},
        {"guest save", [] { ServerManager::isGuest = true; }, [this] { DM::cloudSaveData(recordAnswer()); },
         "CANNOT_CLOUD_SAVE_FOR_NO_LINKED_ACCOUNT"},
        {"guest load", [] { ServerManager::isGuest = true; }, [this] { DM::cloudLoadData(recordAnswer()); },
         "CANNOT_SAVE_DATA_FOR_QUEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // User and guest flag are static, so each row starts again from the linked, signed-in
        // state and changes only what it tests.
        ServerManager::userID = "user-1";
        ServerManager::isGuest = false;
        dialog->texts.clear();
        c.prepare();
        c.call();
        // Delivering here would bring out the answer of a request that was sent in spite of the
        // refusal.
        client->deliver();
        EXPECT_EQ(dialog->texts, (std::vector<std::string>{c.text}));
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(storedValues().empty());
    }
    // A guest asking for the interval sees the guest notice and gets the plain interval answer.
    dialog->texts.clear();
    // The last row left the guest flag set, and this part relies on it. The time is set to now, so
    // the interval has not passed and the answer is false.
    DM::currentGameData->lastCloudSavedTime = serverNow().ticks();
    EXPECT_FALSE(DM::isCanSaveToCloud(false, true));
    EXPECT_EQ(dialog->texts, (std::vector<std::string>{"CANNOT_SAVE_DATA_FOR_QUEST"}));
}

TEST_F(CloudSaveTest, TheEmptiedMarkerGoesUnderTheBareId) {
    // This overload takes the id to write under. With no record and the last argument true it
    // stores just the marker, without the "_1" that a chunk key would carry.
    DM::cloudSaveData("old-account", nullptr, recordAnswer(), true);
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(storedValues(), (std::map<std::string, std::string>{{"old-account", "--"}}));
}

TEST_F(CloudSaveTest, ChunksSplitAtTheLimitBeforeTheirPrefixes) {
    // 65530 characters are the most one chunk holds, not counting its prefix: the stored value has
    // 65532. One more character opens a second chunk, and the first then announces "2:" while the
    // second carries its own number as "2@".
    const std::string exact(65530, 'A');
    auto one = CloudPayload::makeChunks("id", exact);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].key, "id_1");
    EXPECT_EQ(one[0].value, "1:" + exact);
    auto two = CloudPayload::makeChunks("id", exact + "B");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].value, "2:" + exact);
    EXPECT_EQ(two[1].key, "id_2");
    EXPECT_EQ(two[1].value, "2@B");

    struct Case {
        const char* value;
        CloudPayload::ChunkKind kind;
        int number;
        const char* text;
    };
    // The number before ":" is the count of chunks, the one before "@" a chunk's own number.
    // Blanks are dropped inside the text as well, so " 3:ab c " gives "abc". A count that is no
    // number, zero or far too large makes the chunk invalid, with number 0 and no text.
    const Case cases[] = {
        {" 3:ab c ", CloudPayload::ChunkKind::First, 3, "abc"}, {"2@xy", CloudPayload::ChunkKind::Next, 2, "xy"},
        {"--", CloudPayload::ChunkKind::Other, 0, ""},          {"x:ab", CloudPayload::ChunkKind::Invalid, 0, ""},
        {"0:ab", CloudPayload::ChunkKind::Invalid, 0, ""},      {"99999999:ab", CloudPayload::ChunkKind::Invalid, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const CloudPayload::Parsed p = CloudPayload::parseChunk(c.value);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(p.text, c.text);
    }
}

// A large account goes up in several chunks and comes back equal, whatever order the chunks
// arrive in; the local save is kept beside the loaded one.
TEST_F(CloudSaveTest, ARoundTripKeepsTheAccountAndTheLocalFile) {
    // A record as a load leaves it (the load repairs run on a cloud copy too), with enough
    // simulated players' names to need several chunks.
    std::string repairError;
    ASSERT_TRUE(DM::adoptCloudCopy(save_fixtures::fullAccount(), repairError)) << repairError;
    // The adopted record is now the live one, so it needs its own link to the signed-in user
    // before it can be uploaded.
    DM::currentGameData->linkedAccountId = "user-1";
    // The 4000 different names have 82,890 characters, about 110,000 in Base64, which is well over
    // the 65530 of one chunk.
    for (int i = 0; i < 4000; ++i) DM::currentGameData->totalUserNPCList->push_back("Simulated player " + std::to_string(i));
    DM::currentGameData->lastCloudSavedTime = 0;
    reorder(platform::BackendOperation::StoreValue);
    DM::cloudSaveData(recordAnswer());
    client->deliver();  // the chunks' answers, last first
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    ASSERT_GE(storedValues().size(), 2u) << "the fixture should need several chunks";
    // The expected text is taken before the marker changes below, so it stands for the account as
    // it was uploaded.
    const std::string uploaded = encodeSave(DM::getTempCloneData());

    // Play on locally, then load the cloud copy.
    DM::currentGameData->currentInventoryItemIdex = 12345;
    answers.clear();
    reorder(platform::BackendOperation::LoadValue);
    DM::cloudLoadData(recordAnswer());
    // No answer has been delivered yet, so the local save must be set aside when the load starts
    // and not only once the cloud copy has arrived.
    const std::string local = fileText(savePath() + ".before-cloudload");
    std::string error;
    ASSERT_NE(decodeSave(local, error), nullptr) << error;
    EXPECT_EQ(decodeSave(local, error)->currentInventoryItemIdex, 12345);
    client->deliver();  // the first chunk announces the rest
    client->deliver();  // the rest, last first
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    // The texts are compared, not only the values. The assembled account must encode exactly as it
    // did before the upload, although the chunks arrived in reverse order.
    EXPECT_EQ(encodeSave(DM::currentGameData), uploaded);
    EXPECT_NE(DM::currentGameData->currentInventoryItemIdex, 12345);
    EXPECT_EQ(fileText(savePath()), uploaded);  // saved with force
}

TEST_F(CloudSaveTest, ALoadThatLosesAChunkNeverAssembles) {
    DM::currentGameData->lastCloudSavedTime = 0;
    useBackend({{"user-1_1", "2:QUJD"}});
    // Holds the pointer, so the later comparison shows whether another record was put in its
    // place, even one with equal values.
    const auto before = DM::currentGameData;
    DM::cloudLoadData(recordAnswer());
    // The first delivery brings the chunk that announces two, the second brings the answer for the
    // key that has no value.
    client->deliver();
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{false}));  // chunk 2 read as empty: refused, nothing assembled
    failKeys("");
    DM::cloudLoadData(recordAnswer());
    client->deliver();
    // The second load fails at its first read, so one delivery is enough and adds exactly one more
    // false.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(DM::currentGameData, before);  // the live record was never replaced
    EXPECT_EQ(DM::currentGameData->currentInventoryItemIdex, 77);
}

// Answers that do not belong to the key asked answer the load false, within a bounded number of
// reads, and never replace the live record.
TEST_F(CloudSaveTest, MalformedChunksAnswerFalseWithinABoundedNumberOfReads) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> values;
        bool everyKeyAnnounces = false;
    };
    const std::string longPiece(CloudPayload::chunkSize + 1, 'A');
    const std::vector<Case> cases = {
        {"a count on every key", {}, true},
        {"a later chunk without its prefix", {{"user-1_1", "2:QUJD"}, {"user-1_2", "QUJD"}}},
        {"the emptied marker in a later chunk", {{"user-1_1", "2:QUJD"}, {"user-1_2", "--"}}},
        {"a chunk for another key", {{"user-1_1", "3:QU"}, {"user-1_2", "3@JD"}, {"user-1_3", "2@JD"}}},
        {"a count from a later chunk", {{"user-1_1", "2:QUJD"}, {"user-1_2", "2:QUJD"}}},
        {"a first chunk without a count", {{"user-1_1", "QUJD"}}},
        {"a piece longer than a chunk", {{"user-1_1", "2:QUJD"}, {"user-1_2", "2@" + longPiece}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        DM::currentGameData->lastCloudSavedTime = 0;
        DM::currentGameData->isCanLoadFromCloud = true;
        const auto before = DM::currentGameData;
        std::map<std::string, std::string> values = c.values;
        // The keys reach one past maxChunks and each announces more. A reader that trusted these
        // later counts would keep finding chunks and break the limit on reads checked below.
        if (c.everyKeyAnnounces)
            for (int d = 1; d <= CloudPayload::maxChunks + 1; ++d) values["user-1_" + std::to_string(d)] = "1024:QUJD";
        useBackend(values);
        DM::cloudLoadData(recordAnswer());
        std::size_t reads = 0;
        // Each delivery can lead to new requests, so the loop goes on until none are pending. The
        // limit of 8 rounds turns a load that never ends into a failed check instead of a hanging
        // test.
        for (int round = 0; round < 8 && client->pendingCount() > 0; ++round) reads += client->deliver();
        EXPECT_EQ(client->pendingCount(), 0u);
        EXPECT_LE(reads, static_cast<std::size_t>(CloudPayload::maxChunks));
        EXPECT_EQ(answers, (std::vector<bool>{false}));
        EXPECT_EQ(DM::currentGameData, before);
    }
}

}  // namespace

namespace {

// A save text in three chunks, as stored under user-1.
std::map<std::string, std::string> threeChunks(const std::string& text) {
    // The division rounds down and the last piece takes the remainder: a text of 10 characters
    // splits into 3, 3 and 4, so nothing is lost.
    const std::size_t third = text.size() / 3;
    return {{"user-1_1", "3:" + text.substr(0, third)},
            {"user-1_2", "2@" + text.substr(third, third)},
            {"user-1_3", "3@" + text.substr(2 * third)}};
}

class CloudLoadTest : public CloudSaveTest {
protected:
    void SetUp() override {
        CloudSaveTest::SetUp();
        // A forced save gives the tests a file to compare with. It is read back after the writer
        // is done, and the pointer to the live record is kept as well.
        DM::saveData(true);
        diskBefore = fileText(savePath());
        liveBefore = DM::currentGameData;
    }
    // Delivers every answer given so far, and those they lead to.
    void deliverAll() {
        // A delivered chunk can trigger further requests, hence the rounds. After 8 of them an
        // answer held back for longer is still pending, which the time limit test relies on.
        for (int round = 0; round < 8 && client->pendingCount() > 0; ++round) client->deliver();
    }
    // The live record and the save on disk are as they were before the load.
    void expectNothingChanged() {
        // Only the pointer is compared here, and liveBefore is the same object, so a change inside
        // the record would go unnoticed. The marker and the file cover part of that.
        EXPECT_EQ(DM::currentGameData, liveBefore);
        EXPECT_EQ(DM::currentGameData->currentInventoryItemIdex, 77);
        EXPECT_EQ(fileText(savePath()), diskBefore);
    }

    std::string diskBefore;
    std::shared_ptr<DM::GameData> liveBefore;
};

// A cloud copy goes through the migrations and repairs of a load from disk before it is live, and
// ends exactly as that load would leave it; a copy of a newer version is refused and changes nothing.
TEST_F(CloudLoadTest, ACopyIsRepairedAsALoadFromDiskOrRefused) {
    struct Case {
        const char* what;
        std::function<void(DM::GameData&)> damage;
        bool taken;
    };
    const Case cases[] = {
        {"negative diamonds", [](DM::GameData& d) { d.diamond = -40; }, true},
        {"no character list", [](DM::GameData& d) { d.characterDataList = nullptr; }, true},
        {"an old version", [](DM::GameData& d) { d.dataVersion = 5; }, true},
        {"a version of 2^30", [](DM::GameData& d) { d.dataVersion = 1 << 30; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        // A case that was taken has replaced both the live record and the file, so both are put
        // back. The clock has not moved, so the save carries the same time as in SetUp and the
        // text can still be compared with diskBefore.
        DM::currentGameData = liveBefore;
        DM::saveData(true);
        auto copy = save_fixtures::smallAccount();
        c.damage(*copy);
        const std::string text = encodeSave(copy);
        useBackend(threeChunks(text));
        DM::cloudLoadData(recordAnswer());
        deliverAll();
        ASSERT_EQ(answers, (std::vector<bool>{c.taken}));
        if (!c.taken) {
            expectNothingChanged();
            continue;
        }
        EXPECT_GE(DM::currentGameData->diamond, 0);
        ASSERT_NE(DM::currentGameData->characterDataList, nullptr);
        // The old copy went up as version 5 and must be at the current version once it is live.
        EXPECT_EQ(DM::currentGameData->dataVersion, DM::currentDataVersion);
        const std::string viaCloud = encodeSave(DM::currentGameData);
        EXPECT_EQ(fileText(savePath()), viaCloud);  // saved with force
        // The same copy loaded from disk.
        const std::int64_t savedAt = DM::currentGameData->lastSaveTime;
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << text;
        DM::instance()->loadData();
        // The cloud load ended with a forced save that stamped the record, while loading from disk
        // keeps the time found in the file. Copying the stamp over leaves only real differences
        // between the two ways for the comparison.
        DM::currentGameData->lastSaveTime = savedAt;
        EXPECT_EQ(encodeSave(DM::currentGameData), viaCloud);
    }
}

// A chunk that answers twice answers the load false, and the chunks after it change nothing.
TEST_F(CloudLoadTest, AChunkThatAnswersTwiceChangesNothing) {
    useBackend(threeChunks(encodeSave(save_fixtures::smallAccount())));
    // Only the middle chunk is doubled, so chunks 1 and 3 are in order and the false answer must
    // come from the repeated one.
    client->faults.add({platform::BackendFaults::Kind::Duplicate, platform::BackendOperation::LoadValue, "user-1_2"});
    DM::cloudLoadData(recordAnswer());
    deliverAll();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    expectNothingChanged();
}

// A chunk whose answer never comes ends the load false once its time is up; an answer after that
// changes nothing.
TEST_F(CloudLoadTest, ALoadWhoseChunkNeverAnswersEndsFalseInTime) {
    useBackend(threeChunks(encodeSave(save_fixtures::smallAccount())));
    constexpr int kHeldFrames = 100;
    client->faults.add(
        {platform::BackendFaults::Kind::Delay, platform::BackendOperation::LoadValue, "user-1_3", platform::BackendFaults::kEveryCall, kHeldFrames});
    DM::cloudLoadData(recordAnswer());
    // The 8 rounds fall well short of the 100 for which chunk 3 is held, so two chunks have
    // arrived and the load is still waiting.
    deliverAll();
    EXPECT_TRUE(answers.empty());
    // At 60 frames a second the test stops 10 frames before the limit with no answer yet, then
    // runs 20 more, which ends 10 frames past it.
    frames(static_cast<std::uint64_t>(ServerManager::cloudLoadTimeLimit * 60) - 10);
    EXPECT_TRUE(answers.empty());
    frames(20);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The held answer is still on its way after the load has ended. Delivering it now checks that
    // a finished load neither answers again nor takes the chunk.
    ASSERT_EQ(client->pendingCount(), 1u);
    for (int round = 0; round < kHeldFrames && client->pendingCount() > 0; ++round) client->deliver();  // the late answer
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    expectNothingChanged();
}

TEST_F(CloudSaveTest, ATransferWhoseChunksAllFailAnswersOnce) {
    // A load whose first chunk announces three, and whose other two both fail.
    DM::currentGameData->lastCloudSavedTime = 0;
    useBackend({{"user-1_1", "3:QUJD"}});
    failKeys("user-1_2");
    failKeys("user-1_3");
    DM::cloudLoadData(recordAnswer());
    client->deliver();
    // The two later chunks are requested together, so both failures arrive in the same delivery
    // and only the first may reach the callback.
    ASSERT_EQ(client->pendingCount(), 2u);
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    // A save of several chunks that all fail.
    answers.clear();
    // The replaced record needs the link and a last time of 0, or the save would be refused before
    // sending a chunk. The 400 added stacks make the text long enough for several chunks.
    DM::currentGameData = save_fixtures::fullAccount();
    DM::currentGameData->linkedAccountId = "user-1";
    DM::currentGameData->lastCloudSavedTime = 0;
    for (int i = 0; i < 400; ++i)
        (*DM::currentGameData->characterDataList)[0]->consumableInventoryData->push_back(
            std::make_shared<DM::ConsumableInventoryData>(InventoryManager::InventoryConsumableItemType::StarterHPPotion, i + 1));
    failKeys("");
    DM::cloudSaveData(recordAnswer());
    // All chunks are sent before any answer is back, so one delivery brings several failures and
    // the callback must still run just once.
    ASSERT_GE(client->pendingCount(), 2u) << "the fixture should need several chunks";
    client->deliver();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

}  // namespace
