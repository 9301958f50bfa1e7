/*
 * Checks that a data folder has one holder at a time and that the lock ends with release or with
 * the holder's death. Each test takes the lock on a temporary folder and compares the Outcome with
 * the notice meant for the player. Rivals are a second object in the same process and a forked
 * child, so exclusion must work both within a process and between processes.
 */
#include "engine/io/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "tests/support/stray_entry.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::FolderLock;
using Outcome = engine::FolderLock::Outcome;
namespace fs = std::filesystem;

TEST(FolderLockTest, OneHolderAtATime) {
    test::TempFolder folder;
    FolderLock first;
    FolderLock second;
    EXPECT_EQ(first.take(folder.path()), Outcome::Held);
    // The trailing slash must not make it another folder.
    EXPECT_TRUE(FolderLock::isHeld(folder.path() + "/"));
    std::string notice;
    EXPECT_EQ(second.take(folder.path(), &notice), Outcome::HeldElsewhere);
    EXPECT_FALSE(second.held());
    EXPECT_NE(notice.find("another game is running on the data folder"), std::string::npos) << notice;
    first.release();
    EXPECT_FALSE(FolderLock::isHeld(folder.path()));
    EXPECT_EQ(second.take(folder.path(), &notice), Outcome::Held);
    // The notice still held the refusal from the earlier take, so a take that succeeds has to
    // clear it.
    EXPECT_EQ(notice, "");
    EXPECT_EQ(test::entryType(folder / FolderLock::kFileName), fs::file_type::regular);
}

// The kernel drops the lock of a process that dies, however it dies.
TEST(FolderLockTest, AKilledHolderNeverBlocks) {
    test::TempFolder folder;
    // The child reports through this pipe once it has tried the lock, so the parent can't run
    // ahead of it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock;
        const char held = lock.take(folder.path()) == Outcome::Held ? 'y' : 'n';
        // _exit leaves without running the test framework's exit work a second time in the child.
        if (::write(ready[1], &held, 1) != 1) ::_exit(2);
        // Keeps the lock held until the signal comes, so no destructor or release takes part in
        // freeing it.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    // The parent closed its write end first: if the child dies early, this read returns 0 instead
    // of waiting for ever.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    FolderLock lock;
    EXPECT_EQ(lock.take(folder.path()), Outcome::HeldElsewhere);
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its descriptors are closed. Without the wait, the next take could
    // run while the lock is still held.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(lock.take(folder.path()), Outcome::Held);
}

// Whatever stands where the lock file goes is moved aside and told; nothing outside is touched.
TEST(FolderLockTest, AnythingButAPlainFileAtTheLockIsMovedAside) {
    test::TempFolder outside;
    const std::string target = outside / "target.txt";
    ASSERT_TRUE(engine::Files::writeAllAtomic(target, "outside"));
    for (const test::StrayKind kind : test::kStrayKinds) {
        SCOPED_TRACE(test::strayName(kind));
        test::TempFolder folder;
        const std::string path = folder / FolderLock::kFileName;
        test::makeStray(kind, path, target);
        FolderLock lock;
        std::string notice;
        EXPECT_EQ(lock.take(folder.path(), &notice), Outcome::Held);
        EXPECT_EQ(test::entryType(path), fs::file_type::regular);
        // A plain file left from an earlier run is normal and is used without a word.
        if (kind == test::StrayKind::PlainFile) {
            EXPECT_EQ(notice, "");
        } else {
            EXPECT_NE(notice.find("moved aside as '" + path + ".stray'"), std::string::npos) << notice;
        }
        EXPECT_EQ(engine::Files::readAll(target), "outside");
    }
}

TEST(FolderLockTest, AFolderThatCannotHoldTheLockFileIsUnavailable) {
    test::TempFolder folder;
    FolderLock lock;
    std::string notice;
    // A missing folder is told apart from a busy one, so the player is not told of another game
    // that isn't there.
    EXPECT_EQ(lock.take(folder / "missing", &notice), Outcome::Unavailable);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(notice.find("cannot be locked"), std::string::npos) << notice;
}

}  // namespace
