/*
 * Walks an atomic file write through its steps: create a temporary file, write to it, sync it,
 * then commit by renaming it over the target. The tests read both files between the steps and stop
 * the sequence at different points, to show that the target holds either the old or the new
 * content. The fixture starts each test with a target that contains "old".
 */
#include "engine/io/atomic_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::AtomicWrite;
using engine::Files;
namespace fs = std::filesystem;

// Sorted, because a directory iterator gives its entries in no particular order.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Files::writeAllAtomic(target, "old")); }
    test::TempFolder folder;
    // Built from the folder, so it has to be declared after it.
    const std::string target = folder / "save.dat";
};

TEST_F(AtomicWriteTest, StepsReplaceTheFileUnderItsTemporaryName) {
    AtomicWrite write(target, target + ".tmp");
    ASSERT_TRUE(write.create());
    const std::string temporary = write.temporaryPath();
    // Finding the prefix at position 0 means that the name starts with it; what follows the dash
    // is chosen by the class.
    EXPECT_EQ(temporary.rfind(target + ".tmp-", 0), 0u) << temporary;
    ASSERT_TRUE(write.write("ne"));
    ASSERT_TRUE(write.write("w"));
    ASSERT_TRUE(write.sync());
    // The two writes are joined in the temporary file while the target is still unchanged.
    EXPECT_EQ(Files::readAll(temporary), "new");
    EXPECT_EQ(Files::readAll(target), "old");
    ASSERT_TRUE(write.commit());
    // After the commit the temporary name is gone, both from the object and from the folder.
    EXPECT_TRUE(write.temporaryPath().empty());
    EXPECT_EQ(Files::readAll(target), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.dat"});
}

// A write dropped after any step, or taken out of order, leaves the old file and no temporary;
// abandon() leaves the temporary where it is, as a process dying there would.
TEST_F(AtomicWriteTest, AWriteThatStopsEarlyLeavesTheOldFile) {
    enum class Stop { BeforeCreate, AfterCreate, AfterWrite, AfterSync, CommitUnsynced, WriteAfterSync, Abandon };
    for (Stop stop : {Stop::BeforeCreate, Stop::AfterCreate, Stop::AfterWrite, Stop::AfterSync, Stop::CommitUnsynced,
                      Stop::WriteAfterSync, Stop::Abandon}) {
        SCOPED_TRACE(static_cast<int>(stop));
        // Runs the steps up to the stop; the write is dropped on return.
        const auto run = [&] {
            AtomicWrite write(target, target + ".tmp");
            if (stop == Stop::BeforeCreate) {
                EXPECT_FALSE(write.commit());
                return;
            }
            ASSERT_TRUE(write.create());
            if (stop == Stop::AfterCreate) return;
            ASSERT_TRUE(write.write("new"));
            // Content that was written but not synced must not replace the target, so the commit
            // refuses to rename.
            if (stop == Stop::CommitUnsynced) {
                std::string error;
                EXPECT_FALSE(write.commit(&error));
                EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
                return;
            }
            if (stop == Stop::Abandon) return write.abandon();
            if (stop == Stop::AfterWrite) return;
            ASSERT_TRUE(write.sync());
            if (stop == Stop::WriteAfterSync) {
                // Writing after the sync is refused, and it also spoils the commit that would
                // otherwise have been allowed.
                EXPECT_FALSE(write.write("more"));
                EXPECT_FALSE(write.commit());
            }
        };
        run();
        EXPECT_EQ(Files::readAll(target), "old");
        const std::vector<std::string> names = namesIn(folder.path());
        if (stop == Stop::Abandon) {
            ASSERT_EQ(names.size(), 2u);
            // "save.dat" is a prefix of the temporary's name and sorts first, so the temporary is
            // the second entry.
            EXPECT_EQ(Files::readAll(folder / names[1]), "new");
            fs::remove(folder / names[1]);
        } else {
            EXPECT_EQ(names, std::vector<std::string>{"save.dat"});
        }
    }
}

TEST_F(AtomicWriteTest, TemporaryNamesAreNeverReusedAndAFailedCreateSaysWhy) {
    EXPECT_NE(AtomicWrite::uniqueName("a"), AtomicWrite::uniqueName("a"));
    // The parent folder does not exist, so creation fails. The error must hold both what was tried
    // and the system's own reason.
    AtomicWrite write(folder / "missing/save.dat", folder / "missing/save.dat.tmp");
    std::string error;
    EXPECT_FALSE(write.create(&error));
    EXPECT_NE(error.find("cannot create a temporary file for"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
