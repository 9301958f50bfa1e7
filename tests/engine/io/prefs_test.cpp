/*
 * Checks the preference store by setting values, saving them and reading them back from prefs.txt
 * in a temporary data folder. The store is static and loads on first access, so
 * StaticReset::resetAll is what makes a test read the file again. A test therefore puts the data
 * path and the file in place, resets if the store was already loaded, and only then reads. Other
 * tests damage, block or replace the file to show that bad content costs no more than its own
 * lines and that failed saves lose nothing.
 */
#include "engine/io/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "tests/support/stray_entry.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Files;
using engine::Prefs;

// Each test starts with an empty store kept in its own data folder.
class PrefsTest : public ::testing::Test {
protected:
    // The reset drops what an earlier test left in the static store. The next access then loads
    // from the folder set here.
    void SetUp() override {
        Files::setDataPath(folder.path());
        engine::StaticReset::resetAll();
    }
    // The store is dropped too, so values from this folder can't reach a later test.
    void TearDown() override {
        engine::StaticReset::resetAll();
        Files::setDataPath("");
    }

    // Saves and forgets the store, so the next access reads the file.
    void saveAndReload() {
        std::string error;
        // A failed assertion leaves only this helper, before the reset, and the calling test runs
        // on with the values still in memory.
        ASSERT_TRUE(Prefs::save(&error)) << error;
        engine::StaticReset::resetAll();
    }

    std::string file() const { return folder / "prefs.txt"; }

    test::TempFolder folder;
};

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveSaveAndReload) {
    // These values show lost digits or range: 0.1f and a third have no exact decimal form of a few
    // digits, FLT_TRUE_MIN is subnormal, and 16777215 needs all 24 bits of the mantissa.
    const float floats[] = {0.1f, 1.0f / 3.0f, -2.5f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777215.0f, -0.0f};
    for (int i = 0; i < 8; ++i) Prefs::setFloat("f" + std::to_string(i), floats[i]);
    Prefs::setInt("IsLowModeOn", 1);
    Prefs::setInt("min", INT_MIN);
    Prefs::setString("name", "\xED\x95\x9C\xEA\xB8\x80 text");
    Prefs::setString("empty", "");
    saveAndReload();

    for (int i = 0; i < 8; ++i) {
        // The fallback of 99 is not among the values, so a key that was lost can't pass.
        const float read = Prefs::getFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]) << i;
        // -0.0f equals 0.0f in a comparison, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(Prefs::getInt("IsLowModeOn"), 1);
    EXPECT_EQ(Prefs::getInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::getString("name"), "\xED\x95\x9C\xEA\xB8\x80 text");
    // A stored empty string is a value: the key exists and the fallback is not used.
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_EQ(Prefs::getString("empty", "fallback"), "");
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheFallback) {
    Prefs::setFloat("volume", 0.5f);
    Prefs::setString("text", "7");
    // Values are not converted between types. A float of 0.5 or the string "7" asked for as an int
    // gives the fallback, just as a missing key does.
    EXPECT_EQ(Prefs::getInt("volume", 7), 7);
    EXPECT_EQ(Prefs::getString("volume", "none"), "none");
    EXPECT_EQ(Prefs::getInt("text", -1), -1);
    EXPECT_EQ(Prefs::getFloat("text", 2.0f), 2.0f);
    EXPECT_EQ(Prefs::getInt("missing"), 0);
    EXPECT_EQ(Prefs::getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::getString("missing", "d"), "d");

    // Setting another type replaces the value and its type.
    Prefs::setInt("volume", 3);
    EXPECT_EQ(Prefs::getInt("volume"), 3);
    EXPECT_EQ(Prefs::getFloat("volume", -1.0f), -1.0f);
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAllArePersisted) {
    EXPECT_FALSE(Prefs::hasKey("a"));
    Prefs::setInt("a", 1);
    Prefs::setFloat("b", 2.0f);
    Prefs::setString("c", "3");
    EXPECT_TRUE(Prefs::hasKey("a"));
    Prefs::deleteKey("a");
    // Deleting a key that isn't there does no harm to the others.
    Prefs::deleteKey("never there");
    saveAndReload();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    EXPECT_TRUE(Prefs::hasKey("c"));

    // The empty store has to reach the file as well, or the reload would bring b and c back.
    Prefs::deleteAll();
    saveAndReload();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("c"));
}

TEST_F(PrefsTest, TabsNewlinesAndBackslashesInKeysAndStringsAreEscaped) {
    // The fourth holds a real backslash followed by a t, which must not come back as a tab. The
    // last ends in a backslash, right before the separator in the file.
    const std::string awkward[] = {"tab\there", "two\nlines", "back\\slash", "\\t literal", "cr\r", "end\\"};
    for (const std::string& s : awkward) Prefs::setString(s, s + "\t" + s);
    saveAndReload();

    const std::string content = Files::readAll(file()).value_or("");
    // Six entries must give six line feeds. Unescaped, "two\nlines" alone would add three more:
    // one in its key and two in its value.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 6);
    for (const std::string& s : awkward) EXPECT_EQ(Prefs::getString(s, "missing"), s + "\t" + s);
}

TEST_F(PrefsTest, DamagedLinesAreSkipped) {
    // Four lines are good: good, ok, crlf, whose carriage return is dropped, and last, which needs
    // no line feed. The others fail by their number, range, type name, escape or count of fields:
    // 99999999999 is beyond an int, and "1.5x" has text left after the number.
    const std::string content =
        "int\tgood\t5\n"
        "int\tbad\tfive\n"
        "int\ttoobig\t99999999999\n"
        "float\tf\t1.5x\n"
        "float\tok\t-1.25\n"
        "nope\tk\tv\n"
        "string\tescape\tbad\\q\n"
        "string\ttrailing\tbad\\\n"
        "int\ttwo fields\n"
        "int\ta\t1\textra\n"
        "\n"
        "\x01\xff\xfe garbage\n"
        "string\tcrlf\tfine\r\n"
        "string\tlast\tno newline";
    ASSERT_TRUE(Files::writeAllAtomic(file(), content));

    // The first access since the reset, so the file is loaded here and had to be written before.
    EXPECT_EQ(Prefs::getInt("good"), 5);
    EXPECT_EQ(Prefs::getFloat("ok"), -1.25f);
    EXPECT_EQ(Prefs::getString("crlf"), "fine");
    EXPECT_EQ(Prefs::getString("last"), "no newline");
    for (const char* key : {"bad", "toobig", "f", "k", "escape", "trailing", "two fields", "a"}) {
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
    }
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    // Asking with a fallback doesn't store it, so the save has nothing to do, makes no file and
    // still reports success.
    EXPECT_EQ(Prefs::getInt("x", 4), 4);
    EXPECT_TRUE(Prefs::save());
    EXPECT_FALSE(Files::exists(file()));

    Prefs::setInt("x", 1);
    ASSERT_TRUE(Prefs::save());
    ASSERT_TRUE(Files::exists(file()));

    // A marker written behind the store's back shows whether the next saves write.
    ASSERT_TRUE(Files::writeAllAtomic(file(), "marker"));
    // Setting the value it already has and deleting a missing key leave the store unchanged, so
    // the marker survives.
    Prefs::setInt("x", 1);
    Prefs::deleteKey("missing");
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(Files::readAll(file()), "marker");

    Prefs::setInt("x", 2);
    EXPECT_TRUE(Prefs::save());
    // The file is rewritten from memory as a whole: the marker is replaced, not added to.
    EXPECT_EQ(Files::readAll(file()), "int\tx\t2\n");
}

TEST_F(PrefsTest, FailedSaveKeepsTheChangesForTheNextSave) {
    // With a plain file as its parent, the data folder below can't be made, so the save fails.
    ASSERT_TRUE(Files::writeAllAtomic(folder / "blocker", ""));
    Files::setDataPath(folder / "blocker/data");
    Prefs::setInt("kept", 9);
    std::string error;
    EXPECT_FALSE(Prefs::save(&error));
    EXPECT_FALSE(error.empty());

    // No reset happens here, because it would drop the pending value. The next save uses the new
    // path and must still see the change as unsaved.
    Files::setDataPath(folder.path());
    ASSERT_TRUE(Prefs::save(&error)) << error;
    engine::StaticReset::resetAll();
    EXPECT_EQ(Prefs::getInt("kept"), 9);
}

// Only a plain file is read: a link, a pipe or a folder at the file's place is moved aside unread
// (the start never waits on a pipe), the defaults hold, and the next save writes a plain file.
TEST_F(PrefsTest, WhatIsNotAPlainFileIsMovedAsideAndTheDefaultsHold) {
    test::TempFolder outside;
    const std::string target = outside / "prefs.txt";
    ASSERT_TRUE(Files::writeAllAtomic(target, "int\tkept\t5\n"));
    for (const test::StrayKind kind : test::kStrayKinds) {
        SCOPED_TRACE(test::strayName(kind));
        test::TempFolder here;
        Files::setDataPath(here.path());
        // The store may still hold the previous kind's values, so it is dropped before this folder
        // is read.
        engine::StaticReset::resetAll();
        const std::string path = here / "prefs.txt";
        // A plain file gets real content, so that reading 5 shows it was loaded, while -1 shows
        // the defaults held.
        if (kind == test::StrayKind::PlainFile) {
            ASSERT_TRUE(Files::writeAllAtomic(path, "int\tkept\t5\n"));
        } else {
            test::makeStray(kind, path, target);
        }
        ::testing::internal::CaptureStderr();
        // This first access loads the file and prints the message, so the capture has to be open
        // around it.
        const int kept = Prefs::getInt("kept", -1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(kept, kind == test::StrayKind::PlainFile ? 5 : -1);
        EXPECT_EQ(err.find("was not a plain file") != std::string::npos, kind != test::StrayKind::PlainFile) << err;
        Prefs::setInt("new", 1);
        std::string error;
        EXPECT_TRUE(Prefs::save(&error)) << error;
        EXPECT_EQ(test::entryType(path), std::filesystem::file_type::regular);
        // The save would have changed this file if it had gone through a link.
        EXPECT_EQ(Files::readAll(target), "int\tkept\t5\n");
    }
}

// Losing the focus and quitting save the preferences; a save that fails is said, not dropped.
TEST_F(PrefsTest, TheRuntimeSaysWhenThePreferencesCannotBeSaved) {
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    // Loads the store while the file's place is still free and leaves a change to save. Without a
    // change the saves below would write nothing and so could not fail.
    Prefs::setInt("x", 1);
    // A folder that appears at the file's place after the load makes every save fail.
    ASSERT_TRUE(Files::createDirectories(file() + "/inside"));
    ::testing::internal::CaptureStderr();
    // Both calls try to save. The first failure keeps the change pending, so quitting tries again
    // and fails again.
    runtime.setFocus(false);
    runtime.quit();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string said = "velor: the preferences could not be saved: ";
    const std::size_t first = err.find(said);
    ASSERT_NE(first, std::string::npos) << err;
    // The search goes on past the first hit, so the message must have been printed twice.
    EXPECT_NE(err.find(said, first + 1), std::string::npos) << err;
}

TEST_F(PrefsTest, ResetForgetsUnsavedValuesAndReadsTheCurrentDataFolder) {
    Prefs::setInt("saved", 1);
    saveAndReload();
    Prefs::setInt("unsaved", 2);
    // A reset doesn't save: the value set after the last save is lost, and the saved one is read
    // again from the file.
    engine::StaticReset::resetAll();
    EXPECT_FALSE(Prefs::hasKey("unsaved"));
    EXPECT_TRUE(Prefs::hasKey("saved"));

    test::TempFolder other;
    Files::setDataPath(other.path());
    // Changing the path alone doesn't drop values already loaded; the reset makes the next access
    // read the new folder.
    engine::StaticReset::resetAll();
    EXPECT_FALSE(Prefs::hasKey("saved"));
}

TEST_F(PrefsTest, SavesIntoADataFolderThatDoesNotExistYet) {
    // Neither folder exists, so the save has to make both levels before it writes.
    Files::setDataPath(folder / "new/nested");
    Prefs::setString("k", "v");
    saveAndReload();
    EXPECT_EQ(Prefs::getString("k"), "v");
}

}  // namespace
