/*
 * Checks that SaveStore replaces a save without losing the previous one, and that loading a
 * damaged save keeps the damaged file and falls back to the backup. Saves are told apart by a
 * number stored in currentInventoryItemIdex. Interrupted writes are played in two ways: a fault
 * hook shared by all stores stops a write at a chosen step, and a child process running this same
 * binary is killed while it saves in a loop. The child reports each finished write through a pipe,
 * and the parent compares the last report with what is on disk. Clean-up of leftover temporaries
 * is tested separately.
 */
#include "characters/character_manager.h"
#include "data/save_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/nrbf/base64.h"
#include "core/util/util_serialize.h"
#include "data/save_fixtures.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "support/child_modes.h"
#include "support/temp_folder.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the parent's environment.
extern char** environ;

namespace {

using Store = SaveStore;
using Step = SaveStore::WriteStep;
using Fault = SaveStore::Fault;

// The marker sits in an ordinary account field, so it goes through encoding and decoding and shows
// which write a file came from.
std::shared_ptr<DataManager::GameData> accountWith(std::int64_t marker) {
    auto data = save_fixtures::smallAccount();
    data->currentInventoryItemIdex = marker;
    return data;
}

// A file that cannot be read gives the same empty string as an empty one, so tests check existence
// separately where it matters.
std::string fileText(const std::string& path) { return engine::Files::readAll(path).value_or(""); }

// Goes around SaveStore on purpose of the tests that need damaged or foreign files in place.
// Binary mode keeps the bytes exactly as given.
void writeRaw(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Sorted because directory_iterator has no defined order. Folders are listed too, but not what is
// inside them.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StaticReset::resetAll(); }
    void TearDown() override {
        // The hook is static and may hold references to a test's locals, so it must not outlive
        // the test that set it.
        SaveStore::setFaultHook(nullptr);
        engine::StaticReset::resetAll();
    }
    // Loads through a store of its own, so the answer comes from the files and not from anything
    // the fixture's store remembers. Without data it returns -1, which no test writes, so the
    // caller's comparison fails instead of dereferencing null.
    std::int64_t markerOnDisk() {
        Store reader(folder.path(), "data.tavudata");
        const Store::LoadResult r = reader.load();
        EXPECT_EQ(r.outcome, Store::LoadOutcome::Loaded) << r.error;
        return r.data ? r.data->currentInventoryItemIdex : -1;
    }

    // Has to be declared before store: members are initialised in this order, and the store's
    // initialiser asks the folder for its path.
    test::TempFolder folder;
    Store store{folder.path(), "data.tavudata"};
};

// The first write finds nothing to keep, so no backup appears; the second turns marker 1 into the
// backup. The final listing also shows that no temporary file was left.
TEST_F(SaveStoreTest, WritesReplaceTheSaveAndKeepThePreviousOneAsBackup) {
    EXPECT_EQ(store.load().outcome, Store::LoadOutcome::NoSave);
    ASSERT_TRUE(store.write(encodeSave(accountWith(1))));
    EXPECT_FALSE(engine::Files::exists(store.backupPath()));
    ASSERT_TRUE(store.write(encodeSave(accountWith(2))));
    EXPECT_EQ(markerOnDisk(), 2);
    std::string error;
    EXPECT_EQ(decodeSave(fileText(store.backupPath()), error)->currentInventoryItemIdex, 1);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"data.tavudata", "data.tavudata.bak"}));
}

// The text is refused before the backup step: the save stays the same byte for byte, and no backup
// has been made of it.
TEST_F(SaveStoreTest, ATextThatDoesNotDecodeNeverReplacesTheSave) {
    ASSERT_TRUE(store.write(encodeSave(accountWith(1))));
    const std::string before = fileText(store.savePath());
    std::string error;
    EXPECT_FALSE(store.write("bm90IGEgc2F2ZQ==", &error));
    EXPECT_NE(error.find("does not read back"), std::string::npos) << error;
    EXPECT_EQ(fileText(store.savePath()), before);
    EXPECT_FALSE(engine::Files::exists(store.backupPath()));
}

// A write stopped before any step (failing, or dying on the spot) always leaves a save that loads:
// the old one, or the new one once the rename is done; a failed one also cleans up after itself.
TEST_F(SaveStoreTest, AWriteStoppedAtAnyStepLeavesALoadableSave) {
    for (bool withBackup : {false, true}) {
        for (Fault fault : {Fault::Fail, Fault::Crash}) {
            // Relies on the steps being numbered from 0 in the order in which a write reaches
            // them.
            for (int s = 0; s < static_cast<int>(Step::Length); ++s) {
                const Step step = static_cast<Step>(s);
                SCOPED_TRACE("backup " + std::to_string(withBackup) + " fault " + std::to_string(static_cast<int>(fault)) +
                             " step " + std::to_string(s));
                test::TempFolder here;
                Store local(here.path(), "data.tavudata");
                // With this extra write, marker 0 is already the backup when the faulty write
                // starts, so replacing an existing backup is covered as well as creating one.
                if (withBackup) {
                    ASSERT_TRUE(local.write(encodeSave(accountWith(0))));
                }
                ASSERT_TRUE(local.write(encodeSave(accountWith(1))));

                // The hook is asked before each step and answers with the fault at the chosen one
                // alone, so all earlier steps really run.
                SaveStore::setFaultHook([&](Step at) { return at == step ? fault : Fault::None; });
                const bool written = local.write(encodeSave(accountWith(2)));
                SaveStore::setFaultHook(nullptr);

                // The fault strikes before its step is carried out. Stopping at ReplaceSave thus
                // still leaves marker 1, and stopping at a later step finds marker 2 in place.
                const bool renamed = s > static_cast<int>(Step::ReplaceSave);
                // A failure after the rename still counts as written, because the new save is
                // already there. A simulated crash returns false at every step, even where the new
                // save is on disk.
                EXPECT_EQ(written, fault == Fault::Fail && renamed);
                Store reader(here.path(), "data.tavudata");
                const Store::LoadResult r = reader.load();
                ASSERT_EQ(r.outcome, Store::LoadOutcome::Loaded) << r.error;
                EXPECT_EQ(r.data->currentInventoryItemIdex, renamed ? 2 : 1);
                // A failed write gets to tidy up, but a crashed one does not, as a dead process
                // could not either. That is why leftovers are not checked for Crash.
                if (fault == Fault::Fail) {
                    EXPECT_FALSE(engine::Files::exists(local.temporaryPath()));
                    for (const std::string& name : namesIn(here.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                }
                // The backup, where there is one, is always a good save.
                if (engine::Files::exists(local.backupPath())) {
                    std::string error;
                    EXPECT_NE(decodeSave(fileText(local.backupPath()), error), nullptr) << error;
                }
                // The next write goes through and leaves the previous save as the backup.
                ASSERT_TRUE(local.write(encodeSave(accountWith(3))));
                Store again(here.path(), "data.tavudata");
                EXPECT_EQ(again.load().data->currentInventoryItemIdex, 3);
                std::string error;
                // The backup is whatever was the save just before this write: 2 if the interrupted
                // write got past the rename, otherwise 1.
                EXPECT_EQ(decodeSave(fileText(local.backupPath()), error)->currentInventoryItemIdex, renamed ? 2 : 1);
            }
        }
    }
}

TEST_F(SaveStoreTest, DamagedSavesAreKeptAsideAndTheBackupIsTried) {
    const std::string good = encodeSave(accountWith(7));
    // Proper Base64 around a properly serialized record, but the root is a character. Loading has
    // to check the type of what it decoded, not merely that decoding worked.
    const std::string otherRecord = nrbf::toBase64(Util::SerializeToStream(save_fixtures::newCharacter(
                                                                               CharacterManager::CharacterType::Archer, "Not an account"))
                                                       .toArray());
    struct Case {
        const char* what;
        std::string text;
    };
    // The cut keeps half the text, rounded down to a multiple of 4: a length of 1004 gives 502,
    // then 125 groups, then 500 characters. Base64 works in groups of four, so the text still has
    // a valid length and the damage lies in the record inside it.
    const Case cases[] = {
        {"not Base64", "this is no save!"},
        {"cut short", good.substr(0, good.size() / 2 / 4 * 4)},
        {"another record", otherRecord},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? " with backup" : " without backup"));
            test::TempFolder here;
            Store local(here.path(), "data.tavudata");
            writeRaw(local.savePath(), c.text);
            if (withBackup) writeRaw(local.backupPath(), good);

            const Store::LoadResult r = local.load();
            ASSERT_EQ(r.keptAside.size(), 1u);
            EXPECT_EQ(fileText(r.keptAside[0]), c.text);
            // The damaged file was moved, not copied, so the next write starts with the save's
            // name free.
            EXPECT_FALSE(engine::Files::exists(local.savePath()));
            if (withBackup) {
                EXPECT_EQ(r.outcome, Store::LoadOutcome::RestoredFromBackup);
                ASSERT_NE(r.data, nullptr);
                EXPECT_EQ(r.data->currentInventoryItemIdex, 7);
            } else {
                EXPECT_EQ(r.outcome, Store::LoadOutcome::Unreadable);
                EXPECT_EQ(r.data, nullptr);
            }
            // Saving afterwards never touches the file kept aside.
            ASSERT_TRUE(local.write(encodeSave(accountWith(8))));
            // The second write matters here, since it is the one that finds a previous save and
            // has to make a backup of it.
            ASSERT_TRUE(local.write(encodeSave(accountWith(9))));
            EXPECT_EQ(fileText(r.keptAside[0]), c.text);
        }
    }
}

TEST_F(SaveStoreTest, ABrokenBackupIsKeptAsideToo) {
    writeRaw(store.savePath(), "broken");
    writeRaw(store.backupPath(), "also broken");
    const Store::LoadResult r = store.load();
    EXPECT_EQ(r.outcome, Store::LoadOutcome::Unreadable);
    // The list follows the order of the attempts: first the save, then the backup.
    ASSERT_EQ(r.keptAside.size(), 2u);
    EXPECT_EQ(fileText(r.keptAside[0]), "broken");
    EXPECT_EQ(fileText(r.keptAside[1]), "also broken");
    EXPECT_NE(r.error.find("not Base64"), std::string::npos) << r.error;
}

TEST_F(SaveStoreTest, ABrokenSaveThatCannotBeMovedAsideBlocksEveryWrite) {
    writeRaw(store.savePath(), "broken");
    // MoveAside is the step in which load renames a damaged file. Failing it leaves the damaged
    // save under its normal name, where the next write would replace the one copy there is.
    SaveStore::setFaultHook([](Step step) { return step == Step::MoveAside ? Fault::Fail : Fault::None; });
    const Store::LoadResult r = store.load();
    SaveStore::setFaultHook(nullptr);
    EXPECT_EQ(r.outcome, Store::LoadOutcome::Unreadable);
    EXPECT_TRUE(r.keptAside.empty());
    EXPECT_NE(r.error.find("cannot move"), std::string::npos) << r.error;
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"data.tavudata"}));
    // The hook is already gone, so the refusal comes from what the store remembers of the failed
    // load. The second round shows that a refused write does not lift the block.
    for (int marker : {1, 2}) {
        std::string error;
        EXPECT_FALSE(store.write(encodeSave(accountWith(marker)), &error));
        EXPECT_NE(error.find("could not be moved aside"), std::string::npos) << error;
    }
    EXPECT_EQ(fileText(store.savePath()), "broken");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"data.tavudata"}));
}

TEST_F(SaveStoreTest, CopyAsideKeepsTheCurrentSaveUnderASuffix) {
    // Having no save to copy counts as success, so a caller need not check for one first.
    EXPECT_TRUE(store.copyAside(".before-cloudload"));  // nothing to copy yet
    ASSERT_TRUE(store.write(encodeSave(accountWith(4))));
    ASSERT_TRUE(store.copyAside(".before-cloudload"));
    EXPECT_EQ(fileText(store.savePath() + ".before-cloudload"), fileText(store.savePath()));
}

// Temporary files that writes of other processes left (they died in the middle of a write) go at
// the start; this process's own, the save, its backup, the files kept aside and any other name stay.
TEST_F(SaveStoreTest, TheStartRemovesTheTemporariesOfInterruptedWrites) {
    ASSERT_TRUE(store.write(encodeSave(accountWith(1))));
    ASSERT_TRUE(store.write(encodeSave(accountWith(2))));
    // Names of temporaries end in the writer's process id and a number. Those with this process's
    // id stay, since they may belong to a write that is still going on.
    const std::string own = std::to_string(::getpid());
    // The removable names include temporaries made for other temporaries, with a leading dot and
    // two endings. The names to keep differ in one point each: own id, another base name, letters
    // in place of the id, or no id at all.
    const std::vector<std::string> stale = {"data.tavudata.tmp-999999-0", "data.tavudata.bak.tmp-999999-3",
                                            ".data.tavudata.bak.tmp-999999-4.tmp-999999-5", ".data.tavudata.v9-638.tmp-999999-1"};
    std::vector<std::string> kept = {"data.tavudata.tmp-" + own + "-7", "data.tavudata.broken-123", "data.tavudata.before-cloudload",
                                     "notes.tmp-999999-1",            "data.tavudata.tmp-x-1",    "data.tavudata.tmp"};
    for (const std::string& name : stale) writeRaw(folder / name, "partial");
    for (const std::string& name : kept) writeRaw(folder / name, "kept");
    // The name fits the pattern, but it is a folder, and folders are left alone.
    std::filesystem::create_directory(folder / "data.tavudata.tmp-999999-9");
    kept.insert(kept.end(), {"data.tavudata", "data.tavudata.bak", "data.tavudata.tmp-999999-9"});
    std::sort(kept.begin(), kept.end());

    // Comparing the count is enough here, because the listing that follows would show any file
    // wrongly removed or left.
    EXPECT_EQ(store.removeStaleTemporaries().size(), stale.size());
    EXPECT_EQ(namesIn(folder.path()), kept);
    EXPECT_EQ(markerOnDisk(), 2);
}

// Every writer's temporaries in the data folder go at the start, each name checked to be one of
// the game's: the save's and its copies' and the simulated players' files' in the save folder, the
// preferences' beside it. Look-alikes, this process's own, folders and every other name stay, and
// nothing goes without the folder's lock.
TEST(DataFolderTemporaries, EveryWritersStaleTemporariesGoAndNoOtherName) {
    test::TempFolder folder;
    // removeStaleTemporaries() works on this global path, so it is pointed at the test folder. The
    // old value is put back on the last line, as there is no fixture to do it.
    const std::string saved = std::exchange(DataManager::persistentDataPath, folder.path());
    std::filesystem::create_directories(folder / "data");
    const std::string own = std::to_string(::getpid());
    // One of these names process 1, which is always running on Linux, and it is still removed.
    // What counts is that the id is not this process's own, not whether its owner is alive; the
    // folder's lock is what keeps other writers out.
    const std::vector<std::string> stale = {
        "data/data.tavudata.tmp-999999-0",       "data/data.tavudata.bak.tmp-999999-1",   "data/.data.tavudata.before-cloudload.tmp-999999-2",
        "data/.ai_userAren.tavudata.tmp-999999-3", "data/.ai_userTraveler12.tavudata.tmp-1-4", ".prefs.txt.tmp-999999-5",
    };
    // Each name misses the pattern in one respect, for example no leading dot, nothing after
    // ai_user, another extension, or the right name in the wrong folder, such as the preferences'
    // temporary inside data.
    std::vector<std::string> kept = {
        "data/ai_userAren.tavudata.tmp-999999-3",  "data/.ai_user.tavudata.tmp-999999-3", "data/.ai_userAren.txt.tmp-999999-3",
        "data/.notes.txt.tmp-999999-1",            "data/.prefs.txt.tmp-999999-6",        "prefs.txt.tmp-999999-7",
        ".velor.log.tmp-999999-8",                 ".data.tavudata.tmp-999999-9",         "data/.ai_userAren.tavudata.tmp-" + own + "-1",
        "data/.ai_userAren.tavudata.tmp-12x-1",    "data/ai_userAren.tavudata",           "prefs.txt",
    };
    for (const std::string& name : stale) writeRaw(folder / name, "partial");
    for (const std::string& name : kept) writeRaw(folder / name, "kept");
    std::filesystem::create_directory(folder / "data/.ai_userBrin.tavudata.tmp-999999-1");
    // The recursive listing also reports the data folder itself and the lock file, which exists
    // once the lock has been taken.
    kept.insert(kept.end(), {"data", "data/.ai_userBrin.tavudata.tmp-999999-1", engine::FolderLock::kFileName});
    std::sort(kept.begin(), kept.end());

    // Runs while all the stale files are present, so an empty result means that the call declined
    // and not that it found nothing.
    EXPECT_TRUE(DataManager::removeStaleTemporaries().empty()) << "without the folder's lock";
    engine::FolderLock lock;
    ASSERT_EQ(lock.take(folder.path()), engine::FolderLock::Outcome::Held);
    std::vector<std::string> removed = DataManager::removeStaleTemporaries();
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> wanted;
    // The function returns full paths, while the lists here are relative to the folder.
    for (const std::string& name : stale) wanted.push_back(folder / name);
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(removed, wanted);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
        left.push_back(std::filesystem::relative(e.path(), folder.path()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, kept);
    DataManager::persistentDataPath = saved;
}

// "velor_tests --save-once FOLDER": one write of a save (the system call order test traces it).
int saveOnce(const std::string& folderPath) {
    Store once(folderPath, "data.tavudata");
    std::string error;
    if (once.write(encodeSave(accountWith(1)), &error)) return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

// Registration is a side effect of initialising this constant, which happens before main gets to
// look at its arguments.
const bool saveOnceMode = test::registerChildMode("--save-once", saveOnce);

// The child side of the kill test: starts as the game does (the folder's lock, then the
// temporaries of killed writers removed), then saves with a rising marker and reports each
// completed write.
int saveLoop(const std::string& folderPath) {
    engine::FolderLock lock;
    // Each way of failing has its own exit status: 5 for the lock, 4 for a refused write and 3 for
    // a broken pipe to the parent.
    if (lock.take(folderPath) != engine::FolderLock::Outcome::Held) return 5;
    Store loop(folderPath, "data.tavudata");
    loop.removeStaleTemporaries();
    const Store::LoadResult start = loop.load();
    // Carries on from the marker on disk, so the numbers keep rising from round to round and the
    // parent can compare them across kills.
    std::int64_t marker = start.data ? start.data->currentInventoryItemIdex : 0;
    auto data = accountWith(marker);
    // Uses the system call and not stdio, because text in a stdio buffer would be lost with the
    // kill. Once write returns, the line is in the pipe and the parent can still read it after the
    // child is dead.
    const auto say = [](const std::string& line) {
        const std::string text = line + "\n";
        if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(3);
    };
    say("ready");
    for (;;) {
        // The report follows the finished write, so every marker the parent reads was on disk. A
        // kill between the two lines leaves the disk one ahead of the report.
        data->currentInventoryItemIdex = ++marker;
        if (!loop.write(encodeSave(data))) std::_Exit(4);
        say("saved " + std::to_string(marker));
    }
}

const bool registered = test::registerChildMode("--save-loop", saveLoop);

// Reads what the child printed until it is killed after `killAfterMs`; the last completed marker.
std::int64_t runAndKill(const std::string& folderPath, int killAfterMs) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. The parent closes its own
    // copy of that end after the spawn, as otherwise it would never see the end of the file.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // On Linux this link points at the running program, so the child is this same test binary
    // started in another mode.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string mode = "--save-loop";
    std::string dir = folderPath;
    // posix_spawn wants pointers to non-const char and a null at the end, hence the local strings.
    char* argv[] = {self.data(), mode.data(), dir.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return -1;
    }
    std::string text;
    bool ready = false;
    // False covers a timeout, the end of the pipe and an error alike; callers that must tell them
    // apart look at the text collected so far.
    const auto readSome = [&](int timeoutMs) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // Wait (bounded) for the child to reach its loop, then let it save for a while.
    for (int i = 0; i < 300 && !ready; ++i) {
        // At most 300 waits of 100 ms, about 30 seconds. If the child exits early, reads return at
        // once and the loop ends much sooner.
        readSome(100);
        ready = text.find("ready\n") != std::string::npos;
    }
    // The clock starts after the child is ready, so a slow start does not use up the saving time.
    // Reading goes on meanwhile, because a full pipe would block the child in its report.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    while (std::chrono::steady_clock::now() < until) readSome(5);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child is gone, but its last lines may still be in the pipe, and missing them would make
    // the reported marker too low.
    while (readSome(0)) {
    }
    ::close(out[0]);
    std::int64_t last = 0;
    std::size_t at = 0;
    while ((at = text.find("saved ", at)) != std::string::npos) {
        // A line without its newline was cut off and is skipped, as its number may be incomplete.
        // For "saved 12" at position 0 the newline is at 8, so the number starts at 6 and is 8 - 0
        // - 6 = 2 characters long.
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        last = std::stoll(text.substr(at + 6, end - at - 6));
        at = end;
    }
    return ready ? last : -1;
}

TEST_F(SaveStoreTest, AProcessKilledWhileSavingAlwaysLeavesTheLastCompletedSave) {
    ASSERT_TRUE(registered);
    ASSERT_TRUE(saveOnceMode);
    // A fixed seed gives the same series of delays on each run with the same library.
    std::mt19937 random(20261226);
    std::int64_t previous = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int64_t completed = runAndKill(folder.path(), std::uniform_int_distribution<int>(20, 250)(random));
        ASSERT_GE(completed, 0) << "the child did not start";
        Store reader(folder.path(), "data.tavudata");
        const Store::LoadResult r = reader.load();
        // Before anything has ever been saved there may be no file at all, so the outcome is then
        // compared with itself and any value passes. From the first known save on, it has to be
        // Loaded, and RestoredFromBackup would fail.
        ASSERT_EQ(r.outcome, completed == 0 && previous == 0 ? r.outcome : Store::LoadOutcome::Loaded) << r.error;
        if (completed == 0 && previous == 0) continue;
        // The kill may land after a rename but before the child reported it: one more at most.
        const std::int64_t onDisk = r.data->currentInventoryItemIdex;
        // A child killed before its first report gives 0, so the earlier marker is the lower
        // bound. With previous at 40 and a last report of 55, the disk may hold 55 or 56; with no
        // report, 40 or 41.
        EXPECT_GE(onDisk, std::max(completed, previous));
        EXPECT_LE(onDisk, std::max(completed, previous) + 1);
        // Taken from the disk and not from the report, since that is where the next child resumes.
        previous = onDisk;
    }
    EXPECT_GT(previous, 0) << "no save completed in any round";
    // The next start is not held back by the killed writer's lock and leaves only the save, its
    // backup and the lock file.
    engine::FolderLock lock;
    ASSERT_EQ(lock.take(folder.path()), engine::FolderLock::Outcome::Held);
    store.removeStaleTemporaries();
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"data.tavudata", "data.tavudata.bak", engine::FolderLock::kFileName}));
}

}  // namespace
