/*
 * Checks who counts as a party member, which spawned units a party consists of, and when a change
 * of field has to ask first. The current character belongs to a party without being in
 * currentPartyCharacterList, but only while that list has someone in it. OnChangeField runs its
 * action at once unless the party holds a stranger; then a dialog keeps the action until it is
 * answered. The party, the friend list and the dialog instances are static, so each test builds on
 * freshly prepared state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "engine/core/static_reset.h"
#include "support/headless_fixture.h"
#include "support/unit_fixture.h"
#include "support/listed_character.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

class AIManagerTest : public test::PlacedHeroTest {};

TEST(AIManager, AnEmptyPartyHoldsNobodyNotEvenTheCurrentCharacter) {
    // There is no fixture here, so the test resets the static state itself, before it starts and
    // again at the end, to keep its member out of later tests.
    engine::StaticReset::resetAll();
    auto me = std::make_shared<DataManager::CharacterData>();
    (*DataManager::currentGameData->characterDataList)[0] = me;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    EXPECT_FALSE(AIManager::isInParty(*me));
    auto member = std::make_shared<DataManager::CharacterData>();
    AIManager::currentPartyCharacterList.push_back(member);
    EXPECT_TRUE(AIManager::isInParty(*me));
    EXPECT_TRUE(AIManager::isInParty(*member));
    // A newly built record that is neither listed nor the current character stays outside, even
    // though the party is no longer empty.
    EXPECT_FALSE(AIManager::isInParty(DataManager::CharacterData{}));
    engine::StaticReset::resetAll();
}

// Notes the key of each request and then opens the dialog as usual. The forwarding matters: the
// base class has to receive the yes and no actions for the later clicks to run them.
class RecordingPartyDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingPartyDialog)
public:
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        keys.push_back(key);
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
    std::vector<std::string> keys;
};

class PartyGateTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dialog = &scene().createObject("Dialog").addComponent<RecordingPartyDialog>();
        // The recording dialog is the free instance the dialog operations reuse.
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        // Friendship goes by name: a party member called "Friend" matches this entry although it
        // is a separate record, and any other name is a stranger.
        DataManager::currentGameData->friendList->push_back(
            std::make_shared<DataManager::FriendData>(DataManager::FriendData{"Friend"}));
    }
    static std::shared_ptr<DataManager::CharacterData> member(std::string name) {
        auto c = std::make_shared<DataManager::CharacterData>();
        c->characterName = std::move(name);
        return c;
    }
    std::vector<std::string> partyNames() const {
        std::vector<std::string> names;
        for (const auto& m : AIManager::currentPartyCharacterList) names.push_back(m->characterName);
        return names;
    }
    RecordingPartyDialog* dialog = nullptr;
};

TEST_F(PartyGateTest, AFriendsOnlyPartyChangesFieldAtOnce) {
    for (const std::vector<std::string>& party : {std::vector<std::string>{}, std::vector<std::string>{"Friend"}}) {
        AIManager::currentPartyCharacterList.clear();
        for (const auto& name : party) AIManager::currentPartyCharacterList.push_back(member(name));
        int runs = 0;
        // The count must be exactly one as soon as the call returns, with no dialog key recorded.
        AIManager::OnChangeField([&runs] { ++runs; }, false);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(dialog->keys.empty());
    }
}

TEST_F(PartyGateTest, StrangersInThePartyAskFirst) {
    struct Case {
        bool isChangeMode;
        std::string key;
        std::vector<std::string> partyAfterOk;
    };
    // Agreeing to a plain field change removes only the strangers, while a change of mode
    // dissolves the whole party, friends included.
    for (const Case& c : {Case{false, "DIALOG_CHANGE_FIELD_FOR_PARTY", {"Friend"}},
                          Case{true, "DIALOG_PARTY_BREAK_AWAKY_FOR_CHANGE_MODE", {}}}) {
        SCOPED_TRACE(c.key);
        for (const bool ok : {false, true}) {
            dialog->keys.clear();
            // Rebuilt for each answer, because a yes shrinks the party.
            AIManager::currentPartyCharacterList = {member("Friend"), member("Stranger")};
            int runs = 0;
            AIManager::OnChangeField([&runs] { ++runs; }, c.isChangeMode);
            EXPECT_EQ(dialog->keys, (std::vector<std::string>{c.key}));
            // Asking alone must not run the action; it waits for yes, and a no drops it and leaves
            // the party as it was.
            EXPECT_EQ(runs, 0);
            if (ok)
                dialog->OnClickYes();
            else
                dialog->OnClickNo();
            EXPECT_EQ(runs, ok ? 1 : 0);
            EXPECT_EQ(partyNames(), ok ? c.partyAfterOk : (std::vector<std::string>{"Friend", "Stranger"}));
        }
    }
}

TEST_F(AIManagerTest, APartyListsItsSpawnedMembersAndTheCurrentCharacterOnce) {
    EXPECT_TRUE(AIManager::getPartyCharacterList(*hero->currentCharacterData).empty());
    auto member = std::make_shared<DataManager::CharacterData>();
    auto& memberObject = scene().createObject("Member").addComponent<CharacterObject>();
    memberObject.currentCharacterData = member;
    test::listOnField(scene(), memberObject);
    // In the party but without a CharacterObject, so it has to be left out of the result instead
    // of showing up as a null entry.
    auto absent = std::make_shared<DataManager::CharacterData>();
    AIManager::currentPartyCharacterList = {member, absent};
    (*DataManager::currentGameData->characterDataList)[0] = hero->currentCharacterData;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    // The hero is not in the party list and is appended after the listed members, once. Asking for
    // a record outside the party gives an empty list.
    EXPECT_EQ(AIManager::getPartyCharacterList(*member), (std::vector<CharacterObject*>{&memberObject, hero}));
    EXPECT_TRUE(AIManager::getPartyCharacterList(DataManager::CharacterData{}).empty());
}

}  // namespace
