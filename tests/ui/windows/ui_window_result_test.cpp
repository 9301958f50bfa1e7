/*
 * Checks that closing the result window runs the end step of the mode it was opened for, once per
 * opening. Recording versions of the dungeon, boss raid and tower write the name of their end step
 * into one log, which the fixture installs through a global pointer. The overload of openResultUI,
 * chosen by the type of its first argument, decides which mode is ended. Both the close button and
 * the back key are judged by that log.
 */
#include "ui/windows/ui_window_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "support/headless_fixture.h"
#include "support/recording_mode_ends.h"

namespace {

class UIWindowResultTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The recorders find the log through this pointer, so it is set before any of them exists.
        test::modeEndLog() = &log;
        auto& managers = scene().createObject("Managers");
        managers.addComponent<test::RecordingDungeon>();
        managers.addComponent<test::RecordingBossRaid>();
        managers.addComponent<test::RecordingTower>();
        window = &scene().createObject("UIWindowResult").addComponent<UIWindowResult>();
    }
    void TearDown() override {
        // The base teardown runs while the pointer still leads to a live log; the pointer is then
        // cleared because the log is destroyed with the fixture.
        HeadlessTest::TearDown();
        test::modeEndLog() = nullptr;
    }
    test::Log log;
    // A reference to the log's own lines, so it shows each new entry and each clear without being
    // read again.
    const std::vector<std::string>& ends = log.lines;
    UIWindowResult* window = nullptr;
};

TEST_F(UIWindowResultTest, TheCloseButtonRunsTheOpenedModesEndStepOnce) {
    auto dungeon = std::make_shared<DataManager::DungeonData>();
    dungeon->worldType = WorldManagerTypes::WorldType::Rirozu;
    dungeon->dungeonIndex = 4;
    auto floor = std::make_shared<DataManager::ChalangeTopData>();
    floor->floor = 12;
    const std::vector<std::shared_ptr<DropItemManager::DropItemData>> drops{std::make_shared<DropItemManager::DropItemData>()};
    const std::string clearText = "cleared";
    struct Case {
        const char* form;
        std::function<void()> open;
        const char* end;
    };
    // All three forms use the same window in turn, so anything kept from an earlier form would
    // show in a later one. The checks after the loop see the boss raid, opened last.
    const std::vector<Case> cases{
        {"dungeon", [&] { window->openResultUI(dungeon, true, false); }, "dungeonEnd"},
        {"tower", [&] { window->openResultUI(floor, false); }, "towerLeave"},
        {"boss raid", [&] { window->openResultUI(drops, clearText, true); }, "bossRaidEnd"},
    };
    window->OnClickClose();
    EXPECT_TRUE(ends.empty()) << "a close with nothing opened ends nothing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        log.clear();
        c.open();
        ASSERT_TRUE(window->isOpen.value_or(false));
        window->OnClickClose();
        EXPECT_EQ(ends, (std::vector<std::string>{c.end}));
        EXPECT_FALSE(window->isOpen.value_or(true));
        window->OnClickClose();
        EXPECT_EQ(ends.size(), 1u) << "a second close ends nothing";
    }
    EXPECT_EQ(window->itemList, drops);
    EXPECT_EQ(window->m_clearDescription, clearText);
    EXPECT_EQ(window->m_currentDungeonData, nullptr) << "the raid result holds no dungeon";
}

TEST_F(UIWindowResultTest, APressWhileTheWindowIsClosedEndsNothing) {
    window->openResultUI(std::make_shared<DataManager::ChalangeTopData>(), true);
    // Closing directly runs no end step, and the press that follows finds a closed window. The
    // next opening then yields exactly one end, so nothing is carried over from the first.
    window->close(true);
    window->OnClickClose();
    EXPECT_TRUE(ends.empty());
    window->openResultUI(std::make_shared<DataManager::ChalangeTopData>(), true);
    window->OnClickClose();
    EXPECT_EQ(ends, (std::vector<std::string>{"towerLeave"})) << "each opening gets one end";
}

TEST_F(UIWindowResultTest, TheBackKeyIsTheCloseButton) {
    window->openResultUI(std::make_shared<DataManager::DungeonData>(), false, true);
    window->onBackKey();
    EXPECT_EQ(ends, (std::vector<std::string>{"dungeonEnd"})) << "leaving by the back key still ends the dungeon";
    EXPECT_FALSE(window->isOpen.value_or(true));
    window->onBackKey();
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
