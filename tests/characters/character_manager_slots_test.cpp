// The account's own characters: creation, deletion with the renumbered slots, names and the pool
// of free names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "items/inventory_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "support/recording_saves.h"

namespace {

using Job = CharacterManager::CharacterType;
using Potion = InventoryManager::InventoryConsumableItemType;

// An empty account with saves recorded and a dialog that records what it asks.
class CharacterManagerSlotsTest : public test::HeadlessTest {
protected:
    // Puts a new account in place for each test, so slots, potions and the current index start
    // from the defaults. The recorders stand in for the real save and dialog, which lets the tests
    // count forced saves and answer the question themselves.
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        saves = &managers.addComponent<test::RecordingSaves>();
        ASSERT_TRUE(managers.addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
        // The expected job names are English words, so the language has to be fixed here and not
        // left to whatever was set before.
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
    }
    static DataManager::GameData& account() { return *DataManager::currentGameData; }
    // The names in the slots, by slot key in the list's order.
    static std::vector<std::pair<int, std::string>> slotNames() {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [key, record] : *account().characterDataList) names.emplace_back(key, record->characterName);
        return names;
    }
    // Returns a shared pointer by value, so the caller's record stays alive even when the call it
    // is passed to removes it from the list.
    static std::shared_ptr<DataManager::CharacterData> inSlot(int key) { return account().characterDataList->at(key); }

    test::RecordingSaves* saves = nullptr;
    test::RecordingDialog* dialog = nullptr;
};

// Creation also selects the new character and forces a save: after two creations the current index
// is 2 and two saves are counted. The 20 potions of each kind depend on the account being empty
// beforehand, not on the class.
TEST_F(CharacterManagerSlotsTest, OnlyTheAccountsFirstCharacterGetsTheStarterPotions) {
    CharacterManager::createCharacter(Job::Archer, "Wren");
    CharacterManager::createCharacter(Job::Wizard, "Ember");
    EXPECT_EQ(slotNames(), (std::vector<std::pair<int, std::string>>{{1, "Wren"}, {2, "Ember"}}));
    EXPECT_EQ(account().currentPlayingCharacterIndex, 2);
    EXPECT_EQ(saves->forcedSaves(), 2);
    for (const Potion potion : {Potion::StarterHPPotion, Potion::StarterMPPotion}) {
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*inSlot(1), potion), 20);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*inSlot(2), potion), 0);
    }
    // Normalised as an own character.
    EXPECT_TRUE(inSlot(2)->isMine);
    EXPECT_EQ(inSlot(2)->characterType, Job::Wizard);
}

// With 1, 2 and 4 taken, the first creation fills the gap at 3 and the next two go to 5 and 6. The
// seventh finds no slot: the list keeps its six entries and the current index stays on the sixth
// character.
TEST_F(CharacterManagerSlotsTest, ANewCharacterTakesTheLowestFreeSlotUpToSix) {
    for (const int key : {1, 2, 4}) (*account().characterDataList)[key] = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Old");
    CharacterManager::createCharacter(Job::Warrior, "Third");
    EXPECT_EQ(inSlot(3)->characterName, "Third");
    for (const char* name : {"Fifth", "Sixth", "Seventh"}) CharacterManager::createCharacter(Job::Warrior, name);
    EXPECT_EQ(account().characterDataList->size(), 6u);
    EXPECT_EQ(inSlot(6)->characterName, "Sixth");
    EXPECT_EQ(account().currentPlayingCharacterIndex, 6);
}

// Deletion closes the gap, so slot keys stay 1 to n, and the current index has to move with its
// record. With C current in slot 3 and slot 1 deleted, C moves to slot 2 and the index becomes 2.
// Deleting the current character itself selects slot 1 here, and an emptied account gets -1.
TEST_F(CharacterManagerSlotsTest, DeletingAsksThenRenumbersTheSlotsAndTheCurrentOneFollowsItsRecord) {
    struct Case {
        std::string name;
        std::vector<std::string> before;
        int current;
        int deleted;
        std::vector<std::pair<int, std::string>> after;
        int currentAfter;
    };
    for (const Case& c : {
             Case{"the current one in slot 2 of 4", {"A", "B", "C", "D"}, 2, 2, {{1, "A"}, {2, "C"}, {3, "D"}}, 1},
             Case{"one before the current one", {"A", "B", "C"}, 3, 1, {{1, "B"}, {2, "C"}}, 2},
             Case{"one after the current one", {"A", "B", "C"}, 1, 2, {{1, "A"}, {2, "C"}}, 1},
             Case{"the only one", {"A"}, 1, 1, {}, -1},
         }) {
        SCOPED_TRACE(c.name);
        account().characterDataList->clear();
        // Slots count from 1 while the vector counts from 0, hence the + 1 here and the deleted -
        // 1 where the expected question is built.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            (*account().characterDataList)[static_cast<int>(i) + 1] = std::make_shared<DataManager::CharacterData>(Job::Warrior, c.before[i]);
        account().currentPlayingCharacterIndex = c.current;
        // The recorders live as long as the test, so entries of the previous case have to go
        // before questions and saves are counted again.
        saves->saves.clear();
        dialog->keys.clear();
        CharacterManager::deleteCharacter(inSlot(c.deleted));
        ASSERT_EQ(dialog->keys.size(), 1u);
        EXPECT_EQ(dialog->keys[0], Util::Format(I18NManager::Get("DELETE_CHARACTER_DESCRIPTION"), c.before[c.deleted - 1]));
        // Cancel keeps everything.
        dialog->OnClickNo();
        EXPECT_EQ(account().characterDataList->size(), c.before.size());
        EXPECT_TRUE(saves->saves.empty());

        // The refused question changed nothing, so the same slot can be asked about again. The one
        // forced save counted below therefore belongs to the confirmation.
        CharacterManager::deleteCharacter(inSlot(c.deleted));
        dialog->OnClickYes();
        EXPECT_EQ(slotNames(), c.after);
        EXPECT_EQ(account().currentPlayingCharacterIndex, c.currentAfter);
        EXPECT_EQ(saves->forcedSaves(), 1);
    }
}

// Three sources can hold a name: the account's slots, the AI players and the fixed AI entries. The
// comparison is case-sensitive and covers the whole name, so \"brand\" and \"Bran\" remain free
// beside \"Brand\".
TEST_F(CharacterManagerSlotsTest, ANameIsTakenByExactlyTheSameNameOfAnyoneKnown) {
    (*account().characterDataList)[1] = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Brand");
    AIManager::totalAIPlayerData["Wren"] = std::make_shared<DataManager::CharacterData>(Job::Archer, "Wren");
    AIManager::totalFixedAIDataList[FieldManagerTypes::FieldType::Field1_3].name = "Aren";
    struct Case {
        const char* name;
        bool free;
    };
    for (const Case& c : {Case{"Brand", false}, Case{"Wren", false}, Case{"Aren", false}, Case{"brand", true}, Case{"WREN", true},
                          Case{"aren", true}, Case{"Bran", true}, Case{"Velor", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharacterManager::isCanUseCharacterName(c.name), c.free);
    }
}

TEST_F(CharacterManagerSlotsTest, TheNamePoolTakesEveryLineThatNoOneBears) {
    (*account().characterDataList)[1] = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Brand");
    // Together with Brand in slot 1 this covers two places a name can be taken from: an own
    // character and the account's NPC list. Both names appear in the texts below and must be
    // missing from the pool.
    account().totalUserNPCList->push_back("Wren");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    };
    for (const Case& c : {
             Case{"CR LF", "Aren\r\nBrand\r\nCato\r\nWren", {"Aren", "Cato"}},
             Case{"LF only", "Aren\nCato\nWren\n", {"Aren", "Cato"}},
             Case{"a trailing line end", "Aren\r\nCato\r\n", {"Aren", "Cato"}},
             Case{"blank lines and blanks around names", "\r\n  Aren \r\n\r\n\t\r\n Cato\n\n", {"Aren", "Cato"}},
             Case{"names that cannot be part of a file name", "Aren\r\n..\r\nA/B\r\nC\\D\r\nCato", {"Aren", "Cato"}},
         }) {
        SCOPED_TRACE(c.name);
        // Emptying the pool first makes the result depend on this case's text alone.
        CharacterManager::totalAvailableCharacterNameList.clear();
        engine::Resources::setOverride("AINameList", c.text);
        CharacterManager::setTotalCharacterNameList();
        std::vector<std::string> names = CharacterManager::totalAvailableCharacterNameList;
        // The pool's order is not part of what is checked, so a sorted copy is compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
    }
}

// The job index picks the name within a class, for example 2 gives an archer \"Ranger\" and 3
// gives a wizard \"Archmage\". Without a class the name is empty, whatever the index.
TEST_F(CharacterManagerSlotsTest, JobNamesAndMarksByClass) {
    struct Case {
        Job job;
        int jobIndex;
        std::string name;
    };
    for (const Case& c : {Case{Job::Warrior, 1, "Warrior"}, Case{Job::Archer, 2, "Ranger"}, Case{Job::Wizard, 3, "Archmage"},
                          Case{Job::None, 1, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharacterManager::getCharacterTypeName(c.job, c.jobIndex), c.name);
    }
    auto archer = std::make_shared<const engine::Sprite>();
    // Archer's mark sits at index 1. The list ends there, so Wizard asks past its end and gets
    // null, as None does.
    CharacterManager::totalCharacterMarkSpriteList = {nullptr, archer};
    EXPECT_EQ(CharacterManager::getCharacterMarkSprite(Job::Archer), archer);
    EXPECT_EQ(CharacterManager::getCharacterMarkSprite(Job::Wizard), nullptr);
    EXPECT_EQ(CharacterManager::getCharacterMarkSprite(Job::None), nullptr);
}

}  // namespace
