#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "ui/hud/ui_window_ingame.h"

namespace test {

// A HUD that also keeps every ready gain text it is given and what its inventory dot was asked to
// refresh (true: only the inventory's).
class InventoryHud : public UIWindowIngame {
    VELOR_CLASS(InventoryHud)
public:
    using UIWindowIngame::setGainText;
    void setGainText(const std::string& text, double value) override {
        gainTexts.push_back(text);
        UIWindowIngame::setGainText(text, value);
    }
    void refreshIndicatorObjects(bool isRefreshOnlyInventory) override { dotRefreshes.push_back(isRefreshOnlyInventory); }
    std::vector<std::string> gainTexts;
    std::vector<bool> dotRefreshes;
};

// The balance tables and texts (English) loaded, an inventory manager, the open HUD (keeping its dot
// refreshes), a recording dialog, and an account whose current character is "Velor", the player's
// own warrior with 65 slots and no items.
class InventoryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        auto& balance = managers.addComponent<BalanceManager>();
        ASSERT_TRUE(balance.startLoadBalanceDataFromDocs({})) << BalanceManager::loadError();
        auto& texts = managers.addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        inventory = &managers.addComponent<InventoryManager>();
        hud = &scene().createObject("HUD").addComponent<InventoryHud>();
        hud->open(true);
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        dialog->install();
        me = std::make_shared<DataManager::CharacterData>();
        makeEmptyOwn(*me, CharacterManagerTypes::CharacterType::Warrior);
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    }

    // The record becomes a new own character "Velor" of the job, holding no items.
    static void makeEmptyOwn(DataManager::CharacterData& record, CharacterManagerTypes::CharacterType job) {
        record = DataManager::CharacterData(job, "Velor");
        record.isMine = true;
        record.weaponInventoryData->clear();
        record.armorInventoryData->clear();
        record.accessoryInventoryData->clear();
        record.consumableInventoryData->clear();
        record.etcInventoryData->clear();
    }
    // The pieces of the three equipment lists.
    static int pieceCount(const DataManager::CharacterData& record) {
        return static_cast<int>(record.weaponInventoryData->size() + record.armorInventoryData->size() + record.accessoryInventoryData->size());
    }
    // The red line of a refused new stack, in English.
    static std::string noRoomLine() { return "<color=#FF5C5CFF>" + I18NManager::Get("DIALOG_CANNOT_OBTAIN_INVENTORY_ITEM") + "</color>"; }
    // Etc stacks of one item each, kinds from the first on, until the character holds n entries.
    static void fillTo(DataManager::CharacterData& record, int n) {
        for (int i = 0; InventoryManager::getTotalInventoryCount(record) < n; ++i)
            InventoryManager::obtainEtcItem(record, static_cast<InventoryManager::InventoryEtcItemType>(i), 1, false, true);
    }

    InventoryManager* inventory = nullptr;
    InventoryHud* hud = nullptr;
    RecordingDialog* dialog = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

}  // namespace test
