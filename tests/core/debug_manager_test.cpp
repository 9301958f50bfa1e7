#include "core/debug_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "support/stray_entry.h"
#include "support/temp_folder.h"

namespace {

std::string fileText(const std::string& path) { return engine::Files::readAll(path).value_or(""); }

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Files::setDataPath(folder.path()); }
    void TearDown() override { engine::Files::setDataPath(""); }
    test::TempFolder folder;
};

TEST_F(DebugManagerTest, WarningsAndErrorsGoToStandardErrorAndTheLogFileNotesNowhere) {
    EXPECT_EQ(DebugManager::logFilePath(), folder / "velor.log");
    ::testing::internal::CaptureStderr();
    DebugManager::Log("a note");
    DebugManager::LogWarning("a warning");
    DebugManager::LogError("an error\nwith a second line");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "velor: warning: a warning\nvelor: error: an error with a second line\n");

    const std::string log = fileText(DebugManager::logFilePath());
    EXPECT_EQ(log.find("a note"), std::string::npos);
    const auto warning = log.find(" warning: a warning\n");
    const auto error = log.find(" error: an error with a second line\n");
    ASSERT_NE(warning, std::string::npos) << log;
    ASSERT_NE(error, std::string::npos) << log;
    EXPECT_LT(warning, error);
    // Each line starts with the UTC date and time: "yyyy-MM-dd HH:mm:ss".
    EXPECT_EQ(log.find(' '), 10u);
    EXPECT_EQ(log[4], '-');
}

TEST_F(DebugManagerTest, TheLogFileStaysBounded) {
    const std::string message(1000, 'x');
    ::testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < 3 * DebugManager::kMaxLogFileSize / message.size(); ++i) DebugManager::LogError(message);
    ::testing::internal::GetCapturedStderr();
    const std::string path = DebugManager::logFilePath();
    EXPECT_LE(std::filesystem::file_size(path), DebugManager::kMaxLogFileSize);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), DebugManager::kMaxLogFileSize);
    EXPECT_GT(std::filesystem::file_size(path + ".1"), DebugManager::kMaxLogFileSize / 2);
    EXPECT_NE(fileText(path).find(message), std::string::npos);
}

// Whatever stands at the log's place or at its older half's is moved aside and told, on standard
// error and in the new log: nothing is written through a link, no pipe is waited on, and the log
// stays bounded.
TEST_F(DebugManagerTest, WhatStandsWhereTheLogGoesIsMovedAsideAndTold) {
    test::TempFolder outside;
    const std::string target = outside / "target.txt";
    ASSERT_TRUE(engine::Files::writeAllAtomic(target, "outside"));
    for (const char* entry : {DebugManager::kLogFileName, "velor.log.1"}) {
        for (const test::StrayKind kind : test::kStrayKinds) {
            SCOPED_TRACE(std::string(entry) + " as " + test::strayName(kind));
            test::TempFolder here;
            engine::Files::setDataPath(here.path());
            const std::string path = here / entry;
            const bool rotating = std::string(entry) == "velor.log.1";
            // A full log, so that the next line moves it to the older half.
            if (rotating) {
                ASSERT_TRUE(engine::Files::writeAllAtomic(here / "velor.log", std::string(DebugManager::kMaxLogFileSize, 'o')));
            }
            test::makeStray(kind, path, target);
            ::testing::internal::CaptureStderr();
            DebugManager::LogError("a line");
            const std::string err = ::testing::internal::GetCapturedStderr();

            const std::string log = fileText(here / "velor.log");
            EXPECT_NE(log.find(" error: a line\n"), std::string::npos) << log;
            EXPECT_LE(log.size(), DebugManager::kMaxLogFileSize);
            if (rotating) {
                EXPECT_EQ(fileText(here / "velor.log.1"), std::string(DebugManager::kMaxLogFileSize, 'o'));
            }
            // A link or a pipe at the older half is simply replaced by the rotation.
            const bool movedAside = kind == test::StrayKind::Folder || (!rotating && kind != test::StrayKind::PlainFile);
            const std::string notice = "'" + path + "' was not a plain file; it was moved aside as '" + path + ".stray'";
            EXPECT_EQ(err.find("velor: warning: " + notice) != std::string::npos, movedAside) << err;
            EXPECT_EQ(log.find(" warning: " + notice) != std::string::npos, movedAside) << log;
            EXPECT_EQ(engine::Files::readAll(target), "outside");
        }
    }
}

}  // namespace
