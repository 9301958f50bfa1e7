#include "ui/windows/ui_window_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "support/headless_fixture.h"

namespace {

// The three modes' managers, each noting its end step into one shared list.
std::vector<std::string>* endLog = nullptr;

class RecordingDungeonManager : public DungeonManager {
    VELOR_CLASS(RecordingDungeonManager)
public:
    void dungeonEnd(bool isClear) override { endLog->push_back(std::string("dungeonEnd ") + (isClear ? "clear" : "fail")); }
};
class RecordingBossRaidManager : public BossRaidManager {
    VELOR_CLASS(RecordingBossRaidManager)
public:
    void bossRaidEnd(bool isClear) override { endLog->push_back(std::string("bossRaidEnd ") + (isClear ? "clear" : "fail")); }
};
class RecordingChalangeTopManager : public ChalangeTopManager {
    VELOR_CLASS(RecordingChalangeTopManager)
public:
    void chalangeTopEnd(bool isClear) override { endLog->push_back(std::string("chalangeTopEnd ") + (isClear ? "clear" : "fail")); }
};

class UIWindowResultTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        endLog = &ends;
        auto& managers = scene().createObject("Managers");
        managers.addComponent<RecordingDungeonManager>();
        managers.addComponent<RecordingBossRaidManager>();
        managers.addComponent<RecordingChalangeTopManager>();
        window = &scene().createObject("UIWindowResult").addComponent<UIWindowResult>();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        endLog = nullptr;
    }
    std::vector<std::string> ends;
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
    const std::vector<Case> cases{
        {"dungeon", [&] { window->openResultUI(dungeon, true, false); }, "dungeonEnd clear"},
        {"tower", [&] { window->openResultUI(floor, false); }, "chalangeTopEnd fail"},
        {"boss raid", [&] { window->openResultUI(drops, clearText, true); }, "bossRaidEnd clear"},
    };
    window->OnClickClose();
    EXPECT_TRUE(ends.empty()) << "a close with nothing opened ends nothing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ends.clear();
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
    window->close(true);
    window->OnClickClose();
    EXPECT_TRUE(ends.empty());
    window->openResultUI(std::make_shared<DataManager::ChalangeTopData>(), true);
    window->OnClickClose();
    EXPECT_EQ(ends, (std::vector<std::string>{"chalangeTopEnd clear"})) << "each opening gets one end";
}

}  // namespace
