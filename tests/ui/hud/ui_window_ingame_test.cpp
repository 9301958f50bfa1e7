/*
 * Drives UIWindowIngame through its public calls and reads back two things: the deck index stored
 * in the current character's record and the list of gain lines. The deck test works through the
 * global DataManager::currentGameData, so a record must be in characterDataList and its key made
 * current before a call can reach it. The gain line tests depend on order, because lines are taken
 * only between open and close, stand newest first and never number more than kGainLineCount.
 */
#include "ui/hud/ui_window_ingame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"

namespace {

class UIWindowIngameTest : public test::HeadlessTest {};

using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;

std::vector<std::string> texts(const UIWindowIngame& hud) {
    std::vector<std::string> out;
    for (const auto& line : hud.gainLines()) out.push_back(line.text);
    return out;
}

TEST_F(UIWindowIngameTest, TheDeckShownIsStoredAsTheCurrentCharactersDeck) {
    auto& hud = scene().createObject("HUD").addComponent<UIWindowIngame>();
    hud.refreshSkillButton(2, 1, true);  // no current character: nothing to store
    auto record = std::make_shared<DataManager::CharacterData>();
    (*DataManager::currentGameData->characterDataList)[3] = record;
    DataManager::currentGameData->currentPlayingCharacterIndex = 3;
    // The new record starts on deck 1, so the 2 read after the next call must have come from
    // refreshSkillButton.
    ASSERT_EQ(record->currentSelectedSkillDexIndex, 1);
    hud.refreshSkillButton(2, -1, false);
    EXPECT_EQ(record->currentSelectedSkillDexIndex, 2);
    // The second and third arguments differ between the two calls, yet the stored deck follows the
    // first argument alone.
    hud.refreshSkillButton(1, -100, true);
    EXPECT_EQ(record->currentSelectedSkillDexIndex, 1);
}

TEST_F(UIWindowIngameTest, GainLinesAreKeptNewestFirstOnlyWhileTheHUDIsOpen) {
    // The expected lines are English literals, so the text sheets have to be loaded and the
    // language chosen before any line is made.
    auto& sheets = scene().createObject("Managers").addComponent<I18NManager>();
    ASSERT_TRUE(sheets.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    auto& hud = scene().createObject("HUD").addComponent<UIWindowIngame>();
    EXPECT_FALSE(hud.isPopupUI);
    EXPECT_FALSE(hud.isAllBlockUI);
    hud.setGainText("before the first opening");
    hud.setGainText(Consumable::WeaponChest_S, 2.0);
    EXPECT_TRUE(hud.gainLines().empty());

    hud.open(true);
    hud.setGainText("<color=#FF5C5CFF>full</color>");
    // The count loses its fraction and gets a thousands separator: 1234.4 is shown as +1,234.
    hud.setGainText("Sold", 1234.4);
    hud.setGainText(Consumable::WeaponChest_S, 2.0);
    hud.setGainText(Etc::Booty_Mushroom, 3.0);
    ASSERT_EQ(hud.gainLines().size(), 4u);
    // The kind forms name the item in the gain line and keep the kind and the count; the other kind
    // stays None.
    EXPECT_EQ(texts(hud), (std::vector<std::string>{"Obtained " + InventoryManager::getEtcItemName(Etc::Booty_Mushroom) + " (+3)",
                                                    "Obtained " + InventoryManager::getConsumableItemName(Consumable::WeaponChest_S) + " (+2)",
                                                    "Sold (+1,234)", "<color=#FF5C5CFF>full</color>"}));
    // The comparison above takes the item name from the same lookup the window may use; this
    // literal also pins the name itself.
    EXPECT_EQ(texts(hud)[1], "Obtained S-Grade Weapon Chest (+2)");
    EXPECT_EQ(hud.gainLines()[0].etcType, Etc::Booty_Mushroom);
    EXPECT_EQ(hud.gainLines()[0].consumableType, Consumable::None);
    EXPECT_DOUBLE_EQ(hud.gainLines()[0].value, 3.0);
    EXPECT_EQ(hud.gainLines()[1].consumableType, Consumable::WeaponChest_S);
    EXPECT_EQ(hud.gainLines()[1].etcType, Etc::None);
    EXPECT_DOUBLE_EQ(hud.gainLines()[1].value, 2.0);

    hud.close(true);
    EXPECT_TRUE(hud.gainLines().empty()) << "closing forgets the lines";
    hud.setGainText("while closed");
    hud.setGainText(Etc::Booty_Mushroom, 1.0);
    EXPECT_TRUE(hud.gainLines().empty());
}

TEST_F(UIWindowIngameTest, TheTwentyFirstGainLineReusesTheOldest) {
    auto& hud = scene().createObject("HUD").addComponent<UIWindowIngame>();
    hud.open(true);
    for (int i = 1; i <= 20; ++i) hud.setGainText("line " + std::to_string(i));
    ASSERT_EQ(hud.gainLines().size(), UIWindowIngame::kGainLineCount);
    EXPECT_EQ(hud.gainLines().back().text, "line 1");
    hud.setGainText(Etc::Booty_Mushroom, 5.0);
    ASSERT_EQ(hud.gainLines().size(), UIWindowIngame::kGainLineCount);
    EXPECT_EQ(hud.gainLines().front().etcType, Etc::Booty_Mushroom);
    EXPECT_EQ(hud.gainLines()[1].text, "line 20");
    EXPECT_EQ(hud.gainLines().back().text, "line 2") << "line 1, the oldest, was reused";
    hud.setGainText("line 22");
    EXPECT_EQ(hud.gainLines().front().text, "line 22");
    EXPECT_EQ(hud.gainLines().back().text, "line 3");
}

}  // namespace
