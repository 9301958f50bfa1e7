/*
 * Checks that openCharacterInformation keeps the record and the other-user flag, opens the window
 * and draws the given stats once per call, even when the window is already open. A recording
 * subclass replaces the drawing step, so the tests read a counter and a copy of the stats instead
 * of widgets. The fixture hands each test a window that has already gone through its first
 * closing.
 */
#include "ui/windows/ui_window_character_information.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_window_manager.h"

namespace {

class RecordingCharacterInformation : public UIWindowCharacterInformation {
    VELOR_CLASS(RecordingCharacterInformation)
public:
    // The base version is not called, so nothing is drawn; the stats are copied because the caller
    // may pass a temporary, as the second opening does.
    void refreshUI(const UnitManager::StatData& statData) override {
        ++refreshes;
        shownStat = statData;
    }
    int refreshes = 0;
    UnitManager::StatData shownStat;
};

class UIWindowCharacterInformationTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto& managers = scene().createObject("Managers");
        // The managers stay inactive until the window node exists and both components are
        // attached.
        managers.setActive(false);
        managers.addComponent<GameManager>();
        window = &node("CharacterInformation", {0, 0}, {400, 300}).addComponent<RecordingCharacterInformation>();
        window->isPopupUI = false;
        managers.addComponent<UIWindowManager>();
        managers.setActive(true);
        frames(2);  // the window's first closing
    }
    RecordingCharacterInformation* window = nullptr;
};

TEST_F(UIWindowCharacterInformationTest, OpeningKeepsTheRecordAndFlagAndDrawsTheGivenStats) {
    // An unset isOpen would not equal false, so this also requires that the first closing has
    // really run.
    ASSERT_EQ(window->isOpen, false);
    auto record = std::make_shared<DataManager::CharacterData>();
    UnitManager::StatData stat;
    stat.setValue(StatManagerTypes::StatType::PhysicalDamage, 42.0);
    window->openCharacterInformation(record, stat, true);
    EXPECT_EQ(window->targetCharacterData, record);
    EXPECT_TRUE(window->m_isOtherUser);
    EXPECT_EQ(window->refreshes, 1);
    EXPECT_EQ(window->shownStat.getValue(StatManagerTypes::StatType::PhysicalDamage), 42.0);
    EXPECT_EQ(window->isOpen, true);

    auto other = std::make_shared<DataManager::CharacterData>();
    window->openCharacterInformation(other, UnitManager::StatData(), false);
    EXPECT_EQ(window->targetCharacterData, other) << "an open sheet shows the next record";
    EXPECT_FALSE(window->m_isOtherUser);
    EXPECT_EQ(window->refreshes, 2);
}

}  // namespace
