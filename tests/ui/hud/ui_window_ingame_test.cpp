#include "ui/hud/ui_window_ingame.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/save_records.h"
#include "support/headless_fixture.h"

namespace {

class UIWindowIngameTest : public test::HeadlessTest {};

TEST_F(UIWindowIngameTest, TheDeckShownIsStoredAsTheCurrentCharactersDeck) {
    auto& hud = scene().createObject("HUD").addComponent<UIWindowIngame>();
    hud.refreshSkillButton(2, 1, true);  // no current character: nothing to store
    auto record = std::make_shared<DataManager::CharacterData>();
    (*DataManager::currentGameData->characterDataList)[3] = record;
    DataManager::currentGameData->currentPlayingCharacterIndex = 3;
    ASSERT_EQ(record->currentSelectedSkillDexIndex, 1);
    hud.refreshSkillButton(2, -1, false);
    EXPECT_EQ(record->currentSelectedSkillDexIndex, 2);
    hud.refreshSkillButton(1, -100, true);
    EXPECT_EQ(record->currentSelectedSkillDexIndex, 1);
}

}  // namespace
