// Saves, folders and preference files as a hostile user leaves them: the game starts, writes
// nothing outside its folder, repairs what it loads and tells the player about writes that fail.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <future>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/save_fixtures.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/prefs.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "items/inventory_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "support/child_modes.h"
#include "support/headless_fixture.h"
#include "support/stray_entry.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_window_dialog.h"
#include "world/field_manager.h"

namespace {

using DM = DataManager;
namespace fs = std::filesystem;

// "velor_tests --write-hostile-saves FOLDER": one data folder per hostile case under FOLDER, for
// the smoke run that starts the game on each.
int writeHostileSaves(const std::string& root) {
    const auto folderFor = [&root](const std::string& name) {
        const std::string data = root + "/" + name + "/data";
        fs::create_directories(data);
        return data + "/data.tavudata";
    };
    const auto saveWith = [&](const std::string& name, const std::function<void(DM::GameData&)>& damage) {
        auto data = save_fixtures::smallAccount();
        damage(*data);
        std::ofstream(folderFor(name), std::ios::binary) << encodeSave(data);
    };
    saveWith("null-characters", [](DM::GameData& d) { d.characterDataList = nullptr; });
    saveWith("hostile-values", [](DM::GameData& d) {
        d.diamond = -1;
        d.usedMileage = 1 << 30;
        d.currentPlayingCharacterIndex = 77;
        (*d.characterDataList)[0]->gold = -5;
        (*d.characterDataList)[0]->characterLevel = -3;
    });
    // Enumeration values the save keeps as written, outside every enumeration.
    saveWith("raw-enumerations", [](DM::GameData& d) {
        auto& c = *(*d.characterDataList)[0];
        c.createdField = static_cast<FieldManager::FieldType>(9999);
        c.currentFieldType = static_cast<FieldManager::FieldType>(-7);
        c.bestHighFieldType = static_cast<FieldManager::FieldType>(115);
        c.targetMoveFieldType = static_cast<FieldManager::FieldType>(1 << 30);
        c.prevFieldType = static_cast<FieldManager::FieldType>(-2);
        c.characterType = static_cast<CharacterManager::CharacterType>(42);
        c.currentHPPotionType = static_cast<InventoryManager::InventoryConsumableItemType>(-1);
        c.currentManaPotionType = static_cast<InventoryManager::InventoryConsumableItemType>(5000);
        c.currentFeverType = static_cast<FeverManager::FeverType>(77);
        c.equippedPetType = static_cast<MonsterManager::MonsterType>(-100);
        c.lastStartedBossType = static_cast<MonsterManager::MonsterType>(300);
        c.originLanguageType = static_cast<I18NManager::LanguageType>(12);
    });
    const std::string linked = folderFor("temporary-links");
    std::ofstream(linked, std::ios::binary) << encodeSave(save_fixtures::smallAccount());
    for (const char* suffix : {".tmp", ".bak.tmp", ".bak"}) fs::create_symlink(root + "/outside.txt", linked + suffix);
    const std::string strays = folderFor("stray-folders");
    for (const char* suffix : {".tmp", ".bak.tmp", ".bak"}) fs::create_directories(strays + suffix);
    const std::string large = folderFor("oversized");
    std::ofstream(large) << "QUJD";
    fs::resize_file(large, std::uintmax_t{6} << 30);
    std::ofstream(root + "/oversized/prefs.txt") << "int CurrentLanguage 1\n";
    fs::resize_file(root + "/oversized/prefs.txt", std::uintmax_t{6} << 30);
    const std::string pipe = folderFor("pipe");
    ::mkfifo(pipe.c_str(), 0600);
    std::ofstream(root + "/outside.txt") << "outside";
    return 0;
}

const bool hostileMode = test::registerChildMode("--write-hostile-saves", writeHostileSaves);

// Saves are written off the frame: a file is read once the writer is done.
std::string fileText(const std::string& path) {
    DataManager::waitForSaves();
    return engine::Files::readAll(path).value_or("");
}
bool fileExists(const std::string& path) {
    DataManager::waitForSaves();
    return engine::Files::exists(path);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int countWith(const std::string& folder, const std::string& part) {
    int n = 0;
    for (const std::string& name : namesIn(folder))
        if (name.find(part) != std::string::npos) ++n;
    return n;
}

class RecordingDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingDialog)
public:
    void openDialogUI(const std::string& text, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        texts.push_back(text);
        UIWindowDialog::openDialogUI(text, type, std::move(yes), std::move(no), valueType, value, isI18N);
        isOpen = false;
    }
    std::vector<std::string> texts;
};

class HostileSaveTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        (void)hostileMode;
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        engine::Time::setUtcSource([this] { return clock.toTimePoint(); });
        scene().createObject("GameManager").addComponent<GameManager>();
        fs::create_directories(dataFolder());
    }
    void TearDown() override {
        SaveStore::setFaultHook(nullptr);
        engine::Time::setUtcSource(nullptr);
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    // A fresh start of the game on the same folder.
    void restart() {
        TearDown();
        SetUp();
    }
    std::string dataFolder() const { return folder / "data"; }
    std::string savePath() const { return folder / "data/data.tavudata"; }
    void writeSaveFile(const std::shared_ptr<DM::GameData>& data) { std::ofstream(savePath(), std::ios::binary) << encodeSave(data); }
    DM& createManager() { return scene().createObject("DataManager").addComponent<DM>(); }
    std::shared_ptr<DM::GameData> onDisk() {
        std::string error;
        auto data = decodeSave(fileText(savePath()), error);
        EXPECT_NE(data, nullptr) << error;
        return data;
    }
    RecordingDialog& createDialogs() {
        auto& d = scene().createObject("Dialog").addComponent<RecordingDialog>();
        d.isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(&d);
        scene().createObject("ObjectPool").addComponent<ObjectPool>();
        ObjectPool::CreatePool<UIWindowDialog>(*engine::Templates::base("UI/@Canvas (UI Dialog)"), 1, true);
        return d;
    }

    test::TempFolder folder;
    engine::DateTime clock = save_fixtures::at(2026, 12, 26, 10);
};

// Null collections (and null entries) that the load path walks are repaired, and a forced save
// writes the repaired record.
TEST_F(HostileSaveTest, NullCollectionsInAValidStreamAreRepairedOnLoad) {
    const std::vector<std::pair<const char*, std::function<void(DM::GameData&)>>> cases = {
        {"characterDataList", [](DM::GameData& d) { d.characterDataList = nullptr; }},
        {"a null character", [](DM::GameData& d) { (*d.characterDataList)[3] = nullptr; }},
        {"totalUserNPCList", [](DM::GameData& d) { d.totalUserNPCList = nullptr; }},
        {"character lists", [](DM::GameData& d) {
             auto& c = *(*d.characterDataList)[0];
             c.petDataList = nullptr;
             c.characterSkinDataList = nullptr;
             c.consumableInventoryData = nullptr;
             c.skillDataList = nullptr;
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        restart();
        auto data = save_fixtures::smallAccount();
        damage(*data);
        writeSaveFile(data);
        createManager();
        ASSERT_NE(DM::currentGameData->characterDataList, nullptr);
        ASSERT_NE(DM::currentGameData->totalUserNPCList, nullptr);
        EXPECT_FALSE(DM::isFirstPlay);
        DM::saveData(true);
        auto saved = onDisk();
        ASSERT_NE(saved, nullptr);
        EXPECT_NE(saved->characterDataList, nullptr);
    }
}

// Values no credit or spend path can produce are brought to the nearest valid one on load.
TEST_F(HostileSaveTest, HostileValuesAreRepairedOnLoad) {
    auto data = save_fixtures::smallAccount();
    data->diamond = -5;
    data->totalMileage = 100;
    data->usedMileage = 250;
    data->mileage = -3;
    data->currentPlayingCharacterIndex = 42;
    auto& hero = *(*data->characterDataList)[0];
    hero.gold = -1e9;
    hero.diamond = -7;
    hero.skillPoint = -2;
    hero.characterLevel = 1000000;
    auto pet = std::make_shared<DM::PetData>();
    pet->level = -4;
    hero.petDataList->push_back(pet);
    writeSaveFile(data);
    createManager();

    const DM::GameData& account = *DM::currentGameData;
    EXPECT_EQ(account.diamond, 0);
    EXPECT_EQ(account.totalMileage, 100);
    EXPECT_EQ(account.usedMileage, 100);
    EXPECT_EQ(account.mileage, 0);
    EXPECT_EQ(account.currentPlayingCharacterIndex, 0);
    const DM::CharacterData& c = *(*account.characterDataList)[0];
    EXPECT_EQ(c.gold, 0.0);
    EXPECT_EQ(c.diamond, 0);
    EXPECT_EQ(c.skillPoint, 0);
    EXPECT_EQ(c.characterLevel, 200);
    EXPECT_EQ(c.petDataList->back()->level, 1);

    // With no character left, the index names none.
    restart();
    auto empty = save_fixtures::smallAccount();
    empty->characterDataList = nullptr;
    empty->currentPlayingCharacterIndex = 3;
    writeSaveFile(empty);
    createManager();
    EXPECT_EQ(DM::currentGameData->currentPlayingCharacterIndex, -1);
}

// A link where the temporary file goes is never followed: the file it names stays as it was and the
// save is a plain file afterwards.
TEST_F(HostileSaveTest, ALinkAtATemporaryNameIsNeverFollowed) {
    test::TempFolder outside;
    const std::string victim = outside / "victim.txt";
    std::ofstream(victim) << "keep me";
    for (const std::string suffix : {".tmp", ".bak.tmp"}) {
        SCOPED_TRACE(suffix);
        fs::create_symlink(victim, savePath() + suffix);
    }
    SaveStore store(dataFolder(), "data.tavudata");
    ASSERT_TRUE(store.write(encodeSave(save_fixtures::smallAccount())));
    ASSERT_TRUE(store.write(encodeSave(save_fixtures::smallAccount())));
    EXPECT_EQ(fileText(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(savePath())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.backupPath())));
    EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"victim.txt"});
}

// A link or a folder at the save or the backup is moved aside and the write goes through; folders
// at the temporary names are left alone.
TEST_F(HostileSaveTest, StrayEntriesWhereTheStoreWritesNeverStopTheSaves) {
    const std::vector<std::string> suffixes = {"", ".bak", ".tmp", ".bak.tmp"};
    for (const std::string& suffix : suffixes) {
        for (bool link : {false, true}) {
            SCOPED_TRACE(suffix + (link ? " link" : " folder"));
            test::TempFolder here;
            SaveStore store(here.path(), "data.tavudata");
            if (!suffix.empty()) {
                ASSERT_TRUE(store.write(encodeSave(save_fixtures::smallAccount())));
            }
            const std::string path = store.savePath() + suffix;
            fs::remove(path);
            if (link) {
                fs::create_symlink(here / "nowhere", path);
            } else {
                fs::create_directories(path + "/inner");
            }
            std::string error;
            EXPECT_TRUE(store.write(encodeSave(save_fixtures::smallAccount()), &error)) << error;
            EXPECT_TRUE(store.write(encodeSave(save_fixtures::smallAccount()), &error)) << error;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.savePath())));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store.backupPath())));
            EXPECT_EQ(store.load().outcome, SaveStore::LoadOutcome::Loaded);
        }
    }
}

// A pipe at the save is never opened (it would block the start): it is moved aside.
TEST_F(HostileSaveTest, APipeAtTheSaveIsMovedAsideUnread) {
    ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);
    SaveStore store(dataFolder(), "data.tavudata");
    const SaveStore::LoadResult r = store.load();
    EXPECT_EQ(r.outcome, SaveStore::LoadOutcome::Unreadable);
    EXPECT_EQ(r.keptAside.size(), 1u);
    EXPECT_TRUE(store.write(encodeSave(save_fixtures::smallAccount())));
    EXPECT_EQ(store.load().outcome, SaveStore::LoadOutcome::Loaded);
}

// Files far larger than any save or preference file are never read into memory: the save is
// moved aside and the backup read, the preferences are kept aside and the defaults hold.
TEST_F(HostileSaveTest, OversizedFilesAreSetAsideUnread) {
    auto good = save_fixtures::smallAccount();
    good->currentInventoryItemIdex = 41;
    writeSaveFile(good);
    fs::copy_file(savePath(), savePath() + ".bak");
    // Sparse: the size is there, the disk space is not.
    fs::resize_file(savePath(), std::uintmax_t{8} << 30);
    const std::string prefs = folder / "prefs.txt";
    std::ofstream(prefs) << "int CurrentLanguage 1\n";
    fs::resize_file(prefs, std::uintmax_t{8} << 30);

    createManager();
    EXPECT_EQ(DM::currentGameData->currentInventoryItemIdex, 41);
    EXPECT_EQ(DM::pendingSaveNotice, DM::SaveNotice::RestoredFromBackup);
    EXPECT_EQ(countWith(dataFolder(), ".broken-"), 1);
    EXPECT_EQ(engine::Prefs::getInt("CurrentLanguage", 7), 7);
    EXPECT_FALSE(engine::Files::exists(prefs));
    EXPECT_EQ(countWith(folder.path(), "prefs.txt.too-large-"), 1);

    bool tooLarge = false;
    EXPECT_FALSE(engine::Files::readAll(savePath() + ".bak", 16, &tooLarge));
    EXPECT_TRUE(tooLarge);
    EXPECT_TRUE(engine::Files::readAll(savePath() + ".bak", SIZE_MAX, &tooLarge));
    EXPECT_FALSE(tooLarge);
}

// A write that keeps failing tells the player once, in a dialog, and goes on trying; a success
// ends the run, so a later run of failures is told again.
TEST_F(HostileSaveTest, AWriteThatKeepsFailingIsToldOnceAndRetried) {
    createManager();
    RecordingDialog& dialog = createDialogs();
    DM::isBlockSave = false;
    SaveStore::setFaultHook([](SaveStore::WriteStep) { return SaveStore::Fault::Fail; });
    // Each save waits for the writer, so none is dropped for a newer one and every one fails.
    for (int i = 0; i < 6; ++i) {
        DM::saveData(true);
        DM::waitForSaves();
        frames(1);
        // The first failure is told at once.
        EXPECT_EQ(dialog.texts, std::vector<std::string>{"SAVE_COULD_NOT_BE_WRITTEN"}) << "after failure " << i + 1;
    }
    EXPECT_EQ(dialog.texts, std::vector<std::string>{"SAVE_COULD_NOT_BE_WRITTEN"});
    EXPECT_FALSE(fileExists(savePath()));
    SaveStore::setFaultHook(nullptr);
    DM::saveData(true);
    EXPECT_TRUE(fileExists(savePath()));
    SaveStore::setFaultHook([](SaveStore::WriteStep) { return SaveStore::Fault::Fail; });
    for (int i = 0; i < 3; ++i) {
        DM::saveData(true);
        DM::waitForSaves();
    }
    frames(1);
    EXPECT_EQ(dialog.texts.size(), 2u);
}

// The log tells each cause of a failing save once, until a write succeeds; after that a failure is
// told anew. The player's notice comes once for each run of failures, as before.
TEST_F(HostileSaveTest, AFailingSaveIsLoggedOnceForEachCauseUntilItIsWrittenAgain) {
    using Step = SaveStore::WriteStep;
    struct Try {
        std::optional<Step> failAt;  // none: the write succeeds
        bool logged;
        std::size_t notices;  // the player's notices so far
    };
    const Try tries[] = {
        {Step::Verify, true, 1},          {Step::Verify, false, 1}, {Step::WriteSecondHalf, true, 1},
        {Step::Verify, false, 1},         {std::nullopt, false, 1}, {Step::Verify, true, 2},
        {Step::WriteSecondHalf, true, 2}, {Step::Verify, false, 2},
    };
    createManager();
    RecordingDialog& dialog = createDialogs();
    for (const Try& t : tries) {
        SCOPED_TRACE(t.failAt ? "failing at step " + std::to_string(static_cast<int>(*t.failAt)) : std::string("written"));
        SaveStore::setFaultHook([&t](Step step) { return step == t.failAt ? SaveStore::Fault::Fail : SaveStore::Fault::None; });
        ::testing::internal::CaptureStderr();
        DM::saveData(true);
        DM::waitForSaves();
        frames(1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("velor: error: The save could not be written") != std::string::npos, t.logged) << err;
        EXPECT_EQ(dialog.texts.size(), t.notices);
    }
}

// A link, a pipe or a file where the save folder goes is moved aside and said; the saves then go
// into a folder of their own inside the data folder, never through the link.
TEST_F(HostileSaveTest, WhatStandsWhereTheSaveFolderGoesIsMovedAside) {
    test::TempFolder outside;
    for (const test::StrayKind kind : test::kStrayKinds) {
        SCOPED_TRACE(test::strayName(kind));
        restart();
        fs::remove_all(dataFolder());
        test::makeStray(kind, dataFolder(), outside.path());
        ::testing::internal::CaptureStderr();
        createManager();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const bool moved = kind != test::StrayKind::Folder;
        EXPECT_EQ(err.find("it was moved aside as " + dataFolder() + ".stray") != std::string::npos, moved) << err;
        EXPECT_EQ(test::entryType(dataFolder()), fs::file_type::directory);
        DM::saveData(true);
        DM::waitForSaves();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(savePath())));
        EXPECT_TRUE(namesIn(outside.path()).empty());
    }
}

// Only the holder of the data folder's lock removes what killed writers left: without the lock
// another game may be writing there.
TEST_F(HostileSaveTest, TheLockHolderRemovesTheTemporariesOfKilledWriters) {
    const std::string stale = savePath() + ".tmp-999999-0";
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "not locked");
        restart();
        std::ofstream(stale) << "partial";
        engine::FolderLock lock;
        if (locked) {
            ASSERT_EQ(lock.take(folder.path()), engine::FolderLock::Outcome::Held);
        }
        createManager();
        EXPECT_EQ(fs::exists(stale), !locked);
    }
}

// A save of a newer version is copied aside once: what this game writes over it afterwards keeps
// the newer number but is its own, and is not copied again at the next start.
TEST_F(HostileSaveTest, ANewerSaveIsCopiedAsideOnceAcrossStarts) {
    auto newer = save_fixtures::smallAccount();
    newer->dataVersion = 9;
    writeSaveFile(newer);
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start > 0) restart();
        createManager();
        clock = clock.addSeconds(60);
        DM::saveData(true);
        EXPECT_EQ(countWith(dataFolder(), "data.tavudata.v9-"), 1);
        // The preferences are saved when the game quits or loses the focus.
        ASSERT_TRUE(engine::Prefs::save());
    }
    // The newer game writes again: that save is kept aside too.
    restart();
    newer->lastSaveTime = clock.addSeconds(5).ticks();
    writeSaveFile(newer);
    clock = clock.addSeconds(60);
    createManager();
    DM::saveData(true);
    EXPECT_EQ(countWith(dataFolder(), "data.tavudata.v9-"), 2);
}

// Quitting waits a bounded time for the last save; a save still being written then is said on
// standard error and in the log, and the game ends with a failure.
TEST_F(HostileSaveTest, QuittingBeforeTheLastSaveIsOnDiskIsSaid) {
    DM& manager = createManager();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SaveStore::setFaultHook([released](SaveStore::WriteStep step) {
        if (step == SaveStore::WriteStep::Verify) released.wait();
        return SaveStore::Fault::None;
    });
    ::testing::internal::CaptureStderr();
    manager.onQuit();
    const std::string err = ::testing::internal::GetCapturedStderr();
    release.set_value();
    DM::waitForSaves();
    EXPECT_TRUE(DM::isSaveUnfinishedOnQuit);
    EXPECT_NE(err.find("velor: error: The game quits before its last save is on disk"), std::string::npos) << err;
    EXPECT_NE(fileText(folder / "velor.log").find("error: The game quits before its last save is on disk"), std::string::npos);
}

// A read-only save folder fails the write with a reason; a file-size limit fails it too instead of
// ending the process.
TEST_F(HostileSaveTest, AFolderThatCannotBeWrittenAndAFileSizeLimitFailTheWrite) {
    SaveStore store(dataFolder(), "data.tavudata");
    ASSERT_TRUE(store.write(encodeSave(save_fixtures::smallAccount())));
    if (::geteuid() != 0) {
        fs::permissions(dataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
        std::string error;
        EXPECT_FALSE(store.write(encodeSave(save_fixtures::smallAccount()), &error));
        EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
        fs::permissions(dataFolder(), fs::perms::owner_all);
    }
    const std::string text = encodeSave(save_fixtures::smallAccount());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveStore limited(dataFolder(), "data.tavudata");
        ::_exit(limited.write(text) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(store.load().outcome, SaveStore::LoadOutcome::Loaded);
}

}  // namespace
