/*
 * Checks file operations against a real temporary folder: atomic writes, capped reads, opening and
 * making entries, path locks and the choice of the data folder. The tests write through
 * writeAllAtomic, read back with readAll, and then list the folder with namesIn, so a leftover
 * temporary shows up as an extra name. Failures are judged by a part of the error text, which ties
 * them to the step that failed. FilesFolderTest gives a test its own folder. FilesDataPathTest
 * changes environment variables and the set data path, which the whole process shares, so it must
 * put them back.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/stray_entry.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged.h"

namespace {

using engine::Files;
namespace fs = std::filesystem;

// Names come in the order the directory iterator gives, which is unspecified. The callers compare
// with one name or with none, so nothing is sorted; a test that expects two names would have to
// sort first.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(FilesTest, PathComponentCheck) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The name with a NUL needs its length of 3: built from the bare literal it would stop at the
    // NUL and become "a", which is a good name. Bytes above 0x7f pass, while control characters
    // and 0x7f itself do not.
    const Case cases[] = {
        {"save.dat", true},  {".hidden", true},   {"...", true},       {"with space", true},
        {"\xED\x95\x9C\xEA\xB8\x80", true},       {"", false},         {".", false},
        {"..", false},       {"a/b", false},      {"/", false},        {"a\\b", false},
        {std::string("a\0b", 3), false},          {"tab\there", false}, {"line\n", false},
        {"\x1f", false},     {"del\x7f", false},  {"\x7f", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::isSafePathComponent(c.name), c.safe) << "'" << c.name << "'";
        // join must refuse the same names as the check does, so a caller may rely on either one.
        const std::optional<std::string> joined = Files::join("/data", c.name);
        EXPECT_EQ(joined.has_value(), c.safe) << "'" << c.name << "'";
        if (joined) {
            EXPECT_EQ(*joined, "/data/" + c.name);
        }
    }
}

class FilesFolderTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(FilesFolderTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    const std::string path = folder / "save.dat";
    std::string error;
    ASSERT_TRUE(Files::writeAllAtomic(path, "first", &error)) << error;
    // 15 is 6 bytes of "second", the NUL and 8 bytes of "with nul". Without the length the content
    // would end at the NUL and the test would not show that binary data survives.
    ASSERT_TRUE(Files::writeAllAtomic(path, std::string("second\0with nul", 15), &error)) << error;
    EXPECT_EQ(Files::readAll(path), std::string("second\0with nul", 15));
    // Empty content still makes a file: the read gives an empty string, not the nullopt of a
    // failed read.
    ASSERT_TRUE(Files::writeAllAtomic(path, "", &error)) << error;
    EXPECT_EQ(Files::readAll(path), "");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesFolderTest, WriteIntoAMissingOrBlockedFolderFailsWithTheReason) {
    // This plain file stands where the second case needs a folder, and the end of the test checks
    // that it was not harmed. Leaving out the error pointer is allowed.
    ASSERT_TRUE(Files::writeAllAtomic(folder / "file", "x"));
    struct Case {
        std::string path;
        std::string reason;
    };
    // The first two reasons are the system's own words; the third is the refusal of a path that
    // ends in a slash and so names no file.
    const Case cases[] = {
        {folder / "missing/save.dat", "No such file or directory"},
        {folder / "file/save.dat", "Not a directory"},
        {folder.path() + "/", "not a file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Files::writeAllAtomic(c.path, "data", &error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Files::readAll(folder / "file"), "x");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"file"});
}

TEST_F(FilesFolderTest, FailedRenameOverAFolderKeepsTheFolderAndRemovesTheTemporary) {
    const std::string target = folder / "target";
    // A file cannot be renamed over a folder, so the write gets as far as its last step and fails
    // there. The inner folder shows afterwards that the target was not replaced or emptied.
    ASSERT_TRUE(Files::createDirectories(target + "/inside"));
    std::string error;
    EXPECT_FALSE(Files::writeAllAtomic(target, "data", &error));
    // The word "rename" proves that the failure came after the temporary was written, which makes
    // the listing below a real test of the cleanup.
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_TRUE(Files::directoryExists(target + "/inside"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"target"});
}

TEST_F(FilesFolderTest, WriteFailingHalfwayKeepsTheOldFile) {
    const std::string path = folder / "save.dat";
    ASSERT_TRUE(Files::writeAllAtomic(path, "old content"));
    // A file size limit makes the write of the temporary fail after a part is written.
    std::string error;
    // Starts as true, so the check below passes only if the call itself returned false.
    bool written = true;
    {
        // The limit is 1024 bytes and the content 8192, so the write can't complete. The inner
        // block ends the limit before the results are checked, since it would also bind other
        // files this process writes.
        test::FileSizeLimit limit(1024);
        written = Files::writeAllAtomic(path, std::string(8192, 'n'), &error);
    }

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(Files::readAll(path), "old content");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"save.dat"});
}

// nullopt keeps a failed read apart from a file that is empty, which reads as "".
TEST_F(FilesFolderTest, ReadAllOfMissingFileOrFolderIsEmpty) {
    EXPECT_EQ(Files::readAll(folder / "missing"), std::nullopt);
    EXPECT_EQ(Files::readAll(folder.path()), std::nullopt);
}

// A read reads a plain file only (a pipe is never waited on, a device never read) and says why it
// could not, with the system's reason; readPlainFile likewise.
TEST_F(FilesFolderTest, AReadSaysWhyItFailedAndReadsOnlyAPlainFile) {
    // One read that must fail: reason is a part of the expected message, and tooLarge tells
    // whether the cap was the cause.
    struct Case {
        const char* what;
        std::string path;
        std::size_t maxBytes;
        const char* reason;
        bool tooLarge;
    };
    const std::string text = folder / "text";
    ASSERT_TRUE(Files::writeAllAtomic(text, "twelve bytes"));
    const std::string locked = folder / "locked";
    ASSERT_TRUE(Files::writeAllAtomic(locked, "x"));
    ::chmod(locked.c_str(), 0);
    // Nobody opens the other end of this pipe, so a read that waited for a writer would hang the
    // test instead of failing it.
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The text file holds 12 bytes against a cap of 5. The device would supply bytes without end,
    // so it has to be refused by its type and not by its size.
    std::vector<Case> cases = {
        {"a missing file", folder / "missing", 100, "No such file or directory", false},
        {"a folder", folder.path(), 100, "is not a plain file", false},
        {"a pipe", pipe, 100, "is not a plain file", false},
        {"a device", "/dev/zero", 100, "is not a plain file", false},
        {"a file past the cap", text, 5, "is larger than 5 bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool tooLarge = false;
        std::string error;
        EXPECT_EQ(Files::readAll(c.path, c.maxBytes, &tooLarge, &error), std::nullopt);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        // The flag is raised for the cap alone, so a caller can tell a file that is too big from
        // one that can't be read.
        EXPECT_EQ(tooLarge, c.tooLarge);
    }
    std::string error;
    EXPECT_EQ(Files::readPlainFile(folder / "missing", 100, nullptr, nullptr, &error), std::nullopt);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // With room for its 12 bytes the same file reads whole, so the refusal above came from the
    // cap.
    EXPECT_EQ(Files::readAll(text, 100, nullptr, &error), "twelve bytes");

    // A file its mode keeps closed (the superuser opens any, so the read runs without its rights).
    std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec | std::filesystem::perms::group_exec,
                                 std::filesystem::perm_options::add);
    std::string why;
    // The child must be able to pass through the temporary folder, which is why group and others
    // got the exec bit above; the denial is then about the file's own mode. Its answer comes back
    // as one string, and an empty optional means the child itself failed, with the cause in why.
    const std::optional<std::string> said = test::inUnprivilegedChild(
        [&locked] {
            std::string error;
            std::string plainError;
            // The second read runs only if the first one failed. A success of either puts "read"
            // in front of the answer, so the comparison below fails.
            const bool read = Files::readAll(locked, 100, nullptr, &error) || Files::readPlainFile(locked, 100, nullptr, nullptr, &plainError);
            return std::string(read ? "read\n" : "") + error + "\n" + plainError;
        },
        why);
    ASSERT_TRUE(said) << why;
    const std::string denied = "cannot open '" + locked + "': Permission denied";
    EXPECT_EQ(*said, denied + "\n" + denied);
}

// A file the game keeps in its folder is opened only as a plain file: a link is never followed and
// a pipe never waited on; either is moved aside unopened, and a file opened to be written is
// then made new in its place.
TEST_F(FilesFolderTest, OpenPlainFileMovesAsideAnythingButAPlainFile) {
    test::TempFolder outside;
    const std::string target = outside / "target.txt";
    ASSERT_TRUE(Files::writeAllAtomic(target, "outside"));
    // Each kind of entry is tried twice, because a stray in the way has two outcomes: opened to
    // read, the call fails; opened to append with O_CREAT, a new file takes its place.
    for (const test::StrayKind kind : test::kStrayKinds) {
        for (const bool creating : {false, true}) {
            SCOPED_TRACE(std::string(test::strayName(kind)) + (creating ? ", opened to append" : ", opened to read"));
            test::TempFolder here;
            const std::string path = here / "velor.log";
            test::makeStray(kind, path, target);
            std::string aside;
            std::string error;
            // The conditional binds more loosely than the bars, so this picks either all three
            // write flags or O_RDONLY.
            const int fd = Files::openPlainFile(path, creating ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY, 0644, &aside, &error);
            // An open descriptor belongs to the caller, who has to close it.
            if (fd >= 0) {
                if (creating) {
                    EXPECT_EQ(::write(fd, "x", 1), 1);
                }
                ::close(fd);
            }
            const bool plain = kind == test::StrayKind::PlainFile;
            // For example, a pipe opened to read gives no descriptor and leaves the path empty;
            // opened to append it gives a descriptor on a new plain file. In both cases the pipe
            // ends up under ".stray".
            EXPECT_EQ(fd >= 0, plain || creating) << error;
            EXPECT_EQ(aside, plain ? "" : path + ".stray");
            if (!plain) {
                // The entry that was moved keeps its type, so what stands aside is the stray
                // itself and not a copy of what it led to.
                EXPECT_NE(test::entryType(aside), fs::file_type::regular);
            }
            EXPECT_EQ(test::entryType(path), plain || creating ? fs::file_type::regular : fs::file_type::not_found);
            // Had a link been followed, the byte written above would have made this "outsidex".
            EXPECT_EQ(Files::readAll(target), "outside");
        }
    }
    // A second stray gets a name of its own.
    test::TempFolder here;
    // Each move frees the name again, so the next round can make a new folder there. The first
    // stray gets the bare suffix and numbering starts at 2, which leaves earlier strays in place.
    for (const char* expected : {".stray", ".stray-2", ".stray-3"}) {
        ASSERT_TRUE(Files::createDirectories(here / "prefs.txt"));
        EXPECT_EQ(Files::moveAside(here / "prefs.txt", "stray"), here / "prefs.txt" + expected);
    }
    std::string error;
    EXPECT_EQ(Files::moveAside(here / "missing", "stray", &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// A folder the game keeps is a folder of its own: a link to one elsewhere, a pipe or a file in its
// place is moved aside and a new folder made.
TEST_F(FilesFolderTest, CreatePlainDirectoryMovesAsideAnythingButAFolder) {
    test::TempFolder outside;
    for (const test::StrayKind kind : test::kStrayKinds) {
        SCOPED_TRACE(test::strayName(kind));
        test::TempFolder here;
        const std::string path = here / "data";
        // Here the link leads to a folder, the case that could pass for a good data folder if
        // links were followed.
        test::makeStray(kind, path, outside.path());
        std::string aside;
        std::string error;
        ASSERT_TRUE(Files::createPlainDirectory(path, &aside, &error)) << error;
        EXPECT_EQ(test::entryType(path), fs::file_type::directory);
        // An existing folder is kept as it is, and an empty aside reports that nothing was moved.
        EXPECT_EQ(aside, kind == test::StrayKind::Folder ? "" : path + ".stray");
        EXPECT_TRUE(namesIn(outside.path()).empty());
    }
    std::string error;
    ASSERT_TRUE(Files::writeAllAtomic(folder / "file", "x"));
    // Only the last part of the path may be moved aside. A plain file standing in for the parent
    // makes the call fail, and the null pointer shows that aside is optional.
    EXPECT_FALSE(Files::createPlainDirectory(folder / "file/data", nullptr, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(FilesFolderTest, CreateDirectoriesExistsAndRemove) {
    const std::string nested = folder / "a/b/c";
    EXPECT_TRUE(Files::createDirectories(nested));
    // Making a folder that is already there counts as success.
    EXPECT_TRUE(Files::createDirectories(nested));
    EXPECT_TRUE(Files::directoryExists(nested));
    EXPECT_TRUE(Files::exists(nested));

    const std::string file = nested + "/f";
    ASSERT_TRUE(Files::writeAllAtomic(file, "x"));
    EXPECT_TRUE(Files::exists(file));
    EXPECT_FALSE(Files::directoryExists(file));
    // A plain file can't have folders beneath it, so the call fails rather than replace the file.
    EXPECT_FALSE(Files::createDirectories(file + "/d"));

    // remove is not recursive: a folder that still holds a file is refused, and goes once the file
    // is gone.
    EXPECT_FALSE(Files::remove(nested));
    EXPECT_TRUE(Files::remove(file));
    EXPECT_FALSE(Files::exists(file));
    // Removing what is already gone is a success, so callers need no check beforehand.
    EXPECT_TRUE(Files::remove(file));
    EXPECT_TRUE(Files::remove(nested));
    EXPECT_FALSE(Files::exists(nested));
}

TEST_F(FilesFolderTest, PathLockIsOnePerNormalisedPath) {
    const std::string path = folder / "save.dat";
    // Locks are told apart by their address, and none is taken here. Two spellings of one path
    // must give the same mutex, or two writers could enter at the same time.
    std::mutex& lock = Files::pathLock(path);
    // The folder x does not exist, so the spelling has to be resolved without it.
    for (const std::string& same : {folder / "./save.dat", folder / "x/../save.dat", folder.path() + "//save.dat"}) {
        EXPECT_EQ(&Files::pathLock(same), &lock) << same;
    }
    EXPECT_EQ(&Files::pathLock(folder.path() + "/"), &Files::pathLock(folder.path()));
    EXPECT_NE(&Files::pathLock(folder / "other.dat"), &lock);

    const fs::path saved = fs::current_path();
    // A relative path is resolved against the current folder, which belongs to the process. The
    // check below doesn't end the test when it fails, so the old folder is restored either way.
    fs::current_path(folder.path());
    EXPECT_EQ(&Files::pathLock("save.dat"), &lock);
    fs::current_path(saved);
}

// Keeps the data folder settings of the process and puts them back afterwards.
class FilesDataPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        save("XDG_DATA_HOME", xdg);
        save("HOME", home);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg);
        restore("HOME", home);
        Files::setDataPath("");
    }

    // An unset variable leaves the slot empty, unlike one set to "". The value is copied, because
    // a later setenv may invalidate the pointer from getenv.
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = getenv(name)) slot = v;
    }
    // An empty slot removes the variable; setting it to "" instead would leave a different
    // environment behind.
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) setenv(name, slot->c_str(), 1);
        else unsetenv(name);
    }

    std::optional<std::string> xdg;
    std::optional<std::string> home;
};

TEST_F(FilesDataPathTest, SetPathWinsThenXdgThenHome) {
    struct Case {
        const char* set;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The XDG value counts only if it is an absolute path: unset, empty and relative ones all fall
    // through to HOME. The path set by hand is used as given, while the others get "velor"
    // appended.
    const Case cases[] = {
        {"/given", "/xdg", "/home/u", "/given"},
        {"", "/xdg", "/home/u", "/xdg/velor"},
        {"", nullptr, "/home/u", "/home/u/.local/share/velor"},
        {"", "", "/home/u", "/home/u/.local/share/velor"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/velor"},
    };
    for (const Case& c : cases) {
        // Each row sets or clears all three sources, so nothing carries over from the row before.
        Files::setDataPath(c.set);
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(Files::dataPath(), c.expected) << c.set << " / " << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
