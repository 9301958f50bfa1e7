// The player's friends among the simulated players and the party requests.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "support/ai_party_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

using namespace std::chrono_literals;
using Field = FieldManager::FieldType;
using Mode = GameManager::GameModeType;
using Job = CharacterManager::CharacterType;
using Record = std::shared_ptr<DataManager::CharacterData>;
using Keys = std::vector<std::string>;
using Jewelry = InventoryManager::InventoryEtcItemType;

// Replaces the shop window's openUI, so a request to open it leaves just a record of the category
// asked for and the base class's openUI does not run.
class RecordingShop : public UIWindowShop {
    VELOR_CLASS(RecordingShop)
public:
    void openUI(ShopManager::ShopCategoryType initialType) override { categories.push_back(initialType); }
    // Categories in the order they were asked for. Nothing here empties the list, so it grows over
    // a whole test; SetUp makes a new shop for the next one.
    std::vector<ShopManager::ShopCategoryType> categories;
};

// Builds the exact text of the logged call, so comparing it checks the amount of one as well as
// the type. "MakeFriend" gives "AchievementManager::increaseAchievementValue(MakeFriend,
// 1.000000)".
std::string achievement(const char* type) { return std::string("AchievementManager::increaseAchievementValue(") + type + ", 1.000000)"; }

// The achievement steps among the logged stand-in calls.
std::vector<std::string> achievements(const test::StandInCallLogFixture& log) {
    std::vector<std::string> steps;
    // Filtering by prefix keeps other logged calls from upsetting the exact comparisons. The log
    // is not emptied, so the result covers everything since the log was created, not since the
    // last look.
    for (const std::string& call : log.calls())
        if (call.starts_with("AchievementManager::")) steps.push_back(call);
    return steps;
}

// The player's level-20 warrior at x = -12 of Field1_1, the simulated players' manager, a recording
// dialog and shop, a friend "Friend", a server clock the test sets and the party's draws forced to
// `roll`.
class AIFriendsTest : public test::AIPartyFieldTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the lines after it use the scene and the player it
        // provides.
        AIPartyFieldTest::SetUp();
        shop = &scene().createObject("Shop").addComponent<RecordingShop>();
        me->characterLevel = 20;
        startHero();
    }

    // A loaded level-20 archer on a field.
    static Record loaded(const std::string& name, Field field = Field::Field1_1, int level = 20) {
        // The record is registered by name, so loading a name again replaces the entry in
        // totalAIPlayerData. Loops rely on this to get a fresh "Target" or "Friend" for each case,
        // while a caller's older Record stays valid through its shared pointer.
        Record r = record(Job::Archer, name, 2.0f, -2.8f);
        r->characterLevel = level;
        // Previous and current field start out equal, so the character does not look as if it had
        // just changed fields.
        r->currentFieldType = r->prevFieldType = field;
        AIManager::totalAIPlayerData[name] = r;
        return r;
    }
    // The dialogs shown since the last call; an open message box is closed.
    Keys shown() {
        Keys keys = std::move(dialog->keys);
        // A moved-from vector has unspecified contents, so it is emptied explicitly before new
        // keys are collected.
        dialog->keys.clear();
        // Closing does not stop a test from asking for currentDialogType() afterwards; several
        // tests call shown() first and check the type next.
        if (dialog->isOpen) dialog->close(true);
        return keys;
    }
    static std::vector<std::string> partyNames() {
        std::vector<std::string> names;
        // List order is kept, so comparing the names also checks the order in which members
        // joined.
        for (const auto& m : AIManager::currentPartyCharacterList) names.push_back(m->characterName);
        return names;
    }
    static std::vector<std::string> friendNames() {
        std::vector<std::string> names;
        // A friend entry without a user name shows up as an empty string and fails the comparison
        // instead of being dropped.
        for (const auto& f : *DataManager::currentGameData->friendList) names.push_back(f->userName.value_or(""));
        return names;
    }
    // Turns a time of the test's clock into the type the manager stores, so both sides of a
    // comparison are DateTime values.
    static engine::DateTime at(engine::Time::UtcClock::time_point t) { return engine::DateTime::fromTimePoint(t); }
    static engine::Color nameColour(const CharacterObject& unit) {
        const CharacterNameTextObject* label = unit.m_nameTextObject.get();
        const engine::ui::Text* text = label != nullptr ? label->characterNameText.get() : nullptr;
        // Without a label or text the result is an odd colour that differs from white, so a
        // missing name fails the white checks instead of passing or dereferencing null.
        return text != nullptr ? text->color : engine::Color::bytes(1, 2, 3, 4);
    }
    // The dialog records a plain message by its key but a message with a value as finished text.
    // Expectations for the second kind are therefore built here with the same lookup and
    // formatting.
    static std::string formatted(const char* key, const std::string& value) { return Util::Format(I18NManager::Get(key), value); }

    // Set anew in SetUp; the component belongs to the scene's "Shop" object, not to this pointer.
    RecordingShop* shop = nullptr;
};

TEST_F(AIFriendsTest, EveryTextOfTheRulesHasBothLanguages) {
    // Both languages are asked for explicitly, so the result does not depend on the language
    // currently selected.
    for (const char* key : {"CANNOT_FRIEND_FOR_EXCESS_FRIEND_LIST", "CANNOT_FRIEND_FOR_LEVEL_DIFF_OVER_10", "NOT_ENOUGH_JEWEALRY",
                            "PARTY_FULL_ALREADY", "CANNOT_CALL_REASON_COOLTIME", "CANNOT_PARTY_WITH_DIFF_FIELD",
                            "CANNOT_PARTY_FOR_LEVEL_DIFF_OVER_10", "DIALOG_CANNOT_REQUEST_PARTY", "DIALOG_PARTY_DISAGREE",
                            "JOINED_IN_PARTY", "REMOVED_IN_PARTY", "CAN_NOT_REMOVE_PARTY_FROM_BOSS_RAID", "CANNOT_CALL_USER"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(I18NManager::Get(key, I18NManager::LanguageType::Korean).empty());
        EXPECT_FALSE(I18NManager::Get(key, I18NManager::LanguageType::English).empty());
    }
}

// ---- friends ----

TEST_F(AIFriendsTest, BefriendingTakesOneJewelryAndRedrawsTheName) {
    test::StandInCallLogFixture log;
    const Record tessa = loaded("Tessa");
    CharacterObject* unit = characters->spawnCharacter(tessa, false);
    ASSERT_NE(unit, nullptr);
    // Pins the colour before the request, so the friend colour checked later must come from the
    // redraw.
    EXPECT_EQ(nameColour(*unit), engine::Color::white());
    // Two pieces, not one: after the first request one is left, so the second request could still
    // be paid for, and the unchanged count shows that it was not charged.
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Jewelry::Jewelry, 2, false, true));

    AIManager::requestFriend(tessa);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(friendNames(), (std::vector<std::string>{"Friend", "Tessa"}));
    // A new friend starts with a default call time, meaning no cool-down has been started by the
    // friendship itself.
    EXPECT_EQ(AIManager::getFriendData("Tessa")->targetCallTime, engine::DateTime{});
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Jewelry::Jewelry), 1);
    EXPECT_EQ(achievements(log), (Keys{achievement("MakeFriend")}));
    EXPECT_EQ(nameColour(*unit), CharacterNameTextObject::kFriendColor);

    // A friend already: nothing at all.
    AIManager::requestFriend(tessa);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(friendNames(), (std::vector<std::string>{"Friend", "Tessa"}));
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Jewelry::Jewelry), 1);
    EXPECT_EQ(achievements(log).size(), 1u);
    characters->recycleCharacter(unit);
}

TEST_F(AIFriendsTest, WithoutJewelryTheShopIsOfferedAndTheFriendListStaysAsItWas) {
    test::StandInCallLogFixture log;
    const Record tessa = loaded("Tessa");
    // "No" has to come before "yes": the recorded categories are not cleared, and each round first
    // checks that the shop has not been opened yet.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        AIManager::requestFriend(tessa);
        // Reads the keys directly, because shown() would close the box before it could be
        // answered.
        EXPECT_EQ(dialog->keys, (Keys{"NOT_ENOUGH_JEWEALRY"}));
        EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
        EXPECT_TRUE(shop->categories.empty());
        if (ok)
            dialog->OnClickYes();
        else
            dialog->OnClickNo();
        // Emptied by hand as shown() is not used here; otherwise the second round would find the
        // key twice.
        dialog->keys.clear();
        EXPECT_EQ(shop->categories, ok ? std::vector<ShopManager::ShopCategoryType>{ShopManager::ShopCategoryType::Game}
                                       : std::vector<ShopManager::ShopCategoryType>{});
        EXPECT_EQ(friendNames(), (std::vector<std::string>{"Friend"}));
        EXPECT_TRUE(achievements(log).empty());
    }
}

TEST_F(AIFriendsTest, AFullFriendListOrALevelGapOfTenRefusesTheFriendship) {
    struct Case {
        const char* name;
        // Target's level minus the player's; negative means the target is lower.
        int levelGap;
        // The list already holds "Friend", so a capacity of 1 is full and 20 leaves room.
        int capacity;
        const char* refusal;  // null: befriended
    };
    // The level limit works in one direction. With the player at 60, a target at 69 is accepted
    // and one at 70 refused, while one at 10 is accepted despite a gap of 50.
    for (const Case& c : {Case{"9 above", 9, 20, nullptr}, Case{"10 above", 10, 20, "CANNOT_FRIEND_FOR_LEVEL_DIFF_OVER_10"},
                          Case{"50 below", -50, 20, nullptr}, Case{"full list", 0, 1, "CANNOT_FRIEND_FOR_EXCESS_FRIEND_LIST"}}) {
        SCOPED_TRACE(c.name);
        DataManager::currentGameData->totalFriendCount = c.capacity;
        me->characterLevel = 60;
        const Record target = loaded("Target", Field::Field1_1, 60 + c.levelGap);
        // Every case can pay, so a refusal must come from the rule under test, and the piece must
        // still be there afterwards.
        ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Jewelry::Jewelry, 1, false, true));
        AIManager::requestFriend(target);
        if (c.refusal != nullptr) {
            EXPECT_EQ(shown(), (Keys{c.refusal}));
            EXPECT_EQ(friendNames(), (std::vector<std::string>{"Friend"}));
            EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Jewelry::Jewelry), 1);
        } else {
            EXPECT_TRUE(shown().empty());
            EXPECT_EQ(friendNames(), (std::vector<std::string>{"Friend", "Target"}));
            EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Jewelry::Jewelry), 0);
        }
        // Both calls run after either outcome and bring the next case back to one friend and no
        // jewelry: after a success the first has something to undo, after a refusal the second.
        AIManager::unFriend(target);
        InventoryManager::consumeEtcItem(*me, Jewelry::Jewelry, 1, false);
    }
}

TEST_F(AIFriendsTest, AnEndedFriendshipKeepsTheMemberInTheParty) {
    test::StandInCallLogFixture log;
    const Record pal = loaded("Friend");
    // The party is filled directly, without requestParty, so no announcement, draw or achievement
    // step gets in the way.
    AIManager::currentPartyCharacterList = {pal};
    // Ending a friendship that does not exist must not count as an achievement step.
    AIManager::unFriend(loaded("Stranger"));
    EXPECT_TRUE(achievements(log).empty());
    AIManager::unFriend(pal);
    EXPECT_EQ(achievements(log), (Keys{achievement("UnFriend")}));
    EXPECT_EQ(AIManager::getFriendData("Friend"), nullptr);
    // Friendship and party membership are separate lists: the record leaves the first and stays in
    // the second.
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Friend"}));
    EXPECT_TRUE(shown().empty());
}

// ---- party requests ----

TEST_F(AIFriendsTest, AJoiningStrangerIsAnnouncedCountedAndColoured) {
    test::StandInCallLogFixture log;
    const Record tessa = loaded("Tessa");
    CharacterObject* unit = characters->spawnCharacter(tessa, false);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(AIManager::isInParty(*me));
    // The highest draw that still joins; 7000 is a refusal, as the sulking test shows.
    roll = 6999;
    AIManager::requestParty(tessa, false);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 10000}}));
    EXPECT_EQ(shown(), (Keys{formatted("JOINED_IN_PARTY", "Tessa")}));
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Tessa"}));
    EXPECT_TRUE(AIManager::isInParty(*me));
    EXPECT_TRUE(AIManager::isInParty(*tessa));
    // Joining also enters a party distance of 15 for the member, under the same record that is put
    // in the party list.
    EXPECT_FLOAT_EQ(AIManager::characterPartyDistanceData.at(tessa), 15.0f);
    EXPECT_EQ(achievements(log), (Keys{achievement("MakeParty")}));
    EXPECT_EQ(nameColour(*unit), CharacterNameTextObject::kPartyColor);
    EXPECT_TRUE(ai->refreshed.empty()) << "on the player's field nobody is called";

    // A member asked again: nothing.
    AIManager::requestParty(tessa, false);
    EXPECT_TRUE(shown().empty());
    // Still the single draw of the first request: membership is checked before an answer is drawn.
    EXPECT_EQ(draws.size(), 1u);
    characters->recycleCharacter(unit);
}

TEST_F(AIFriendsTest, AFifthMemberIsRefusedOutsideTheBossRaidOnly) {
    // Four members fill the party outside the raid. They are added directly, so the draw list
    // stays empty until the request under test.
    for (const char* name : {"A", "B", "C", "D"}) AIManager::currentPartyCharacterList.push_back(loaded(name));
    const Record fifth = loaded("Fifth");
    AIManager::requestParty(fifth, false);
    EXPECT_EQ(shown(), (Keys{"PARTY_FULL_ALREADY"}));
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // The full party is noticed before the stranger is asked, so no draw is spent.
    EXPECT_TRUE(draws.empty());

    // The raid places its members itself: no announcement and no call.
    GameManager::currentGameMode = Mode::BossRaid;
    AIManager::requestParty(fifth, true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"A", "B", "C", "D", "Fifth"}));
    // The raid's join does enter the member in `refreshed`, even though "Fifth" is loaded on
    // Field1_1; a field-mode join on the player's field leaves that list empty.
    EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Fifth"}));
    EXPECT_FLOAT_EQ(AIManager::characterPartyDistanceData.at(fifth), 15.0f);
}

// In a dungeon a request made with false ends silently: no dialog, no member and no draw, although
// level and field would allow it.
TEST_F(AIFriendsTest, OutsideTheFieldModeOnlyTheBossRaidAsks) {
    const Record tessa = loaded("Tessa");
    GameManager::currentGameMode = Mode::Dungeon;
    AIManager::requestParty(tessa, false);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    EXPECT_TRUE(draws.empty());
}

TEST_F(AIFriendsTest, AStrangerMustStandOnThePlayersFieldAndBeLessThanTenLevelsAbove) {
    struct Case {
        const char* name;
        Field field;
        int levelGap;
        const char* refusal;  // null: joins
    };
    // As with friendships, the level limit applies upwards: with the player at 60, 69 may join, 70
    // may not and 10 may. The last case has no level gap, so the field alone causes its refusal.
    for (const Case& c : {Case{"9 above", Field::Field1_1, 9, nullptr},
                          Case{"10 above", Field::Field1_1, 10, "CANNOT_PARTY_FOR_LEVEL_DIFF_OVER_10"},
                          Case{"50 below", Field::Field1_1, -50, nullptr},
                          Case{"another field", Field::Field1_3, 0, "CANNOT_PARTY_WITH_DIFF_FIELD"}}) {
        SCOPED_TRACE(c.name);
        // Draws and party carry over between rounds, so both are emptied before the next target is
        // asked.
        draws.clear();
        AIManager::clearParty();
        me->characterLevel = 60;
        const Record target = loaded("Target", c.field, 60 + c.levelGap);
        AIManager::requestParty(target, false);
        if (c.refusal != nullptr) {
            EXPECT_EQ(shown(), (Keys{c.refusal}));
            EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::CloseUI);
            EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
            EXPECT_TRUE(AIManager::characterPartyDistanceData.empty());
            // Field and level are checked before the stranger's answer is drawn.
            EXPECT_TRUE(draws.empty());
        } else {
            EXPECT_EQ(shown(), (Keys{formatted("JOINED_IN_PARTY", "Target")}));
            EXPECT_EQ(partyNames(), (std::vector<std::string>{"Target"}));
        }
        // A refusal by rule starts no waiting time, unlike a refusal by draw, so the player may
        // ask again as soon as the rule is met.
        EXPECT_TRUE(AIManager::characterPartyAvailableData.empty());
    }
}

TEST_F(AIFriendsTest, ARefusingStrangerSulksFiveMinutes) {
    test::StandInCallLogFixture log;
    const Record tessa = loaded("Tessa");
    // A copy of the starting time, because the clock itself is moved forward below and all waits
    // are measured from here.
    const auto first = clock;
    // The lowest draw that refuses, one above the highest that joins.
    roll = 7000;
    AIManager::requestParty(tessa, false);
    // The refusal names the wait in minutes, while the later reminders give the remaining time in
    // seconds.
    EXPECT_EQ(shown(), (Keys{formatted("DIALOG_PARTY_DISAGREE", "5")}));
    EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::CloseUI);
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    EXPECT_TRUE(AIManager::characterPartyDistanceData.empty());
    EXPECT_EQ(AIManager::characterPartyAvailableData.at(tessa), at(first + 5min));
    EXPECT_EQ(achievements(log), (Keys{achievement("RefusalParty")}));

    struct Case {
        const char* name;
        engine::Time::UtcClock::duration later;
        std::string seconds;
    };
    // After 120 of 300 seconds, 180 are left. At 4 min 59.6 s the remaining 0.4 s is cut to "0",
    // yet the request is still turned down: the wait is compared at full precision, not by the
    // seconds shown.
    for (const Case& c : {Case{"2 minutes later", 2min, "180"}, Case{"just before the end", 4min + 59s + 600ms, "0"}}) {
        SCOPED_TRACE(c.name);
        clock = first + c.later;
        AIManager::requestParty(tessa, false);
        EXPECT_EQ(shown(), (Keys{formatted("DIALOG_CANNOT_REQUEST_PARTY", c.seconds)}));
        EXPECT_EQ(draws.size(), 1u) << "no new answer";
        // Asking during the wait does not extend it; the end stays at five minutes after the first
        // refusal.
        EXPECT_EQ(AIManager::characterPartyAvailableData.at(tessa), at(first + 5min));
        EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    }

    // Five minutes on it answers again: a second no starts a new wait, a yes clears it.
    clock = first + 5min;
    AIManager::requestParty(tessa, false);
    EXPECT_EQ(shown(), (Keys{formatted("DIALOG_PARTY_DISAGREE", "5")}));
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(AIManager::characterPartyAvailableData.at(tessa), at(first + 10min));
    clock = first + 10min;
    roll = 0;
    AIManager::requestParty(tessa, false);
    EXPECT_EQ(shown(), (Keys{formatted("JOINED_IN_PARTY", "Tessa")}));
    EXPECT_EQ(draws.size(), 3u);
    // Acceptance erases the entry instead of leaving an expired one behind.
    EXPECT_TRUE(AIManager::characterPartyAvailableData.empty());
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Tessa"}));
}

TEST_F(AIFriendsTest, ARefusalTimeFarAheadAfterTheClockWentBackIsOver) {
    const Record tessa = loaded("Tessa");
    // A refusal sets a time five minutes ahead, so one an hour ahead cannot stem from the present
    // clock. It is treated as expired; otherwise a clock set back would block the stranger for the
    // whole hour.
    AIManager::characterPartyAvailableData[tessa] = at(clock + 1h);
    AIManager::requestParty(tessa, false);
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Tessa"}));
}

TEST_F(AIFriendsTest, AFriendAlwaysAcceptsButComesFromAnotherFieldOnlyAfterItsCoolDown) {
    struct Case {
        const char* name;
        Field field;
        engine::Time::UtcClock::duration coolDownLeft;
        bool joins;
    };
    // The cool-down matters when the friend has to be called from another field. With 0s left the
    // call time equals the present clock, which already counts as cooled down.
    for (const Case& c : {Case{"another field, cooling down", Field::Field1_3, 3min, false},
                          Case{"the same field, cooling down", Field::Field1_1, 3min, true},
                          Case{"another field, cooled down", Field::Field1_3, 0s, true}}) {
        SCOPED_TRACE(c.name);
        AIManager::clearParty();
        ai->refreshed.clear();
        roll = 9999;  // a stranger would refuse
        const Record pal = loaded("Friend", c.field);
        const auto friendData = AIManager::getFriendData("Friend");
        // Kept to prove later that a refusal, or a join without a call, leaves the stored time
        // untouched.
        const engine::DateTime callTime = at(clock + c.coolDownLeft);
        friendData->targetCallTime = callTime;
        AIManager::requestParty(pal, false);
        // The draws are not cleared between rounds, so this covers all cases so far: a friend is
        // not subject to the chance a stranger has.
        EXPECT_TRUE(draws.empty());
        if (!c.joins) {
            EXPECT_EQ(shown(), (Keys{"CANNOT_CALL_REASON_COOLTIME"}));
            EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
            // A refused call must change nothing: the friend stays on its field and the cool-down
            // is not restarted.
            EXPECT_EQ(pal->currentFieldType, c.field);
            EXPECT_EQ(friendData->targetCallTime, callTime);
            continue;
        }
        EXPECT_EQ(shown(), (Keys{formatted("JOINED_IN_PARTY", "Friend")}));
        EXPECT_EQ(partyNames(), (std::vector<std::string>{"Friend"}));
        // Joining from another field brings the friend to the player's field; in the same-field
        // case the value is unchanged.
        EXPECT_EQ(pal->currentFieldType, Field::Field1_1);
        if (c.field == Field::Field1_1) {
            EXPECT_EQ(friendData->targetCallTime, callTime) << "nobody was called";
            EXPECT_TRUE(ai->refreshed.empty());
        } else {
            EXPECT_EQ(friendData->targetCallTime, at(clock + 5min)) << "the call starts the cool-down";
            EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Friend"}));
        }
    }
}

TEST_F(AIFriendsTest, InTheBossRaidAFriendJoinsWhateverItsCoolDown) {
    GameManager::currentGameMode = Mode::BossRaid;
    const Record pal = loaded("Friend", Field::Field1_3);
    // Another field and three minutes left would be refused in field mode; here the raid mode and
    // the true argument let the friend in without a dialog.
    AIManager::getFriendData("Friend")->targetCallTime = at(clock + 3min);
    AIManager::requestParty(pal, true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Friend"}));
    EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Friend"}));
}

// ---- leaving ----

TEST_F(AIFriendsTest, RemovingAMemberRedrawsItsNameAndIsRefusedInTheBossRaid) {
    const Record tessa = loaded("Tessa");
    CharacterObject* unit = characters->spawnCharacter(tessa, false);
    ASSERT_NE(unit, nullptr);
    AIManager::requestParty(tessa, false);
    // Discards the joining announcement, so the next check sees just the raid's refusal.
    shown();
    ASSERT_EQ(nameColour(*unit), CharacterNameTextObject::kPartyColor);

    GameManager::currentGameMode = Mode::BossRaid;
    AIManager::removeParty(tessa, true);
    EXPECT_EQ(shown(), (Keys{"CAN_NOT_REMOVE_PARTY_FROM_BOSS_RAID"}));
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Tessa"}));
    // The refusal has to leave list and distance entry together; a member without its distance
    // entry would be half removed.
    EXPECT_EQ(AIManager::characterPartyDistanceData.count(tessa), 1u);

    GameManager::currentGameMode = Mode::Field;
    // With false the removal is silent, while removeFromPartyWhoNoFriend announces each stranger
    // it removes.
    AIManager::removeParty(tessa, false);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    EXPECT_TRUE(AIManager::characterPartyDistanceData.empty());
    EXPECT_EQ(nameColour(*unit), engine::Color::white());
    characters->recycleCharacter(unit);
}

TEST_F(AIFriendsTest, StrangersLeaveOneByOneInListOrderAndFriendsStay) {
    const Record a = loaded("A");
    const Record pal = loaded("Friend");
    const Record b = loaded("B");
    // The friend stands between two strangers, so the removal has to go on past a member that
    // stays, while the list shrinks under it. From A, Friend, B, both A and B must go.
    AIManager::currentPartyCharacterList = {a, pal, b};
    AIManager::removeFromPartyWhoNoFriend();
    EXPECT_EQ(shown(), (Keys{formatted("REMOVED_IN_PARTY", "A"), formatted("REMOVED_IN_PARTY", "B")}));
    EXPECT_EQ(partyNames(), (std::vector<std::string>{"Friend"}));
}

TEST_F(AIFriendsTest, AClearedPartyRedrawsTheFormerMembersNames) {
    const Record tessa = loaded("Tessa");
    CharacterObject* unit = characters->spawnCharacter(tessa, false);
    ASSERT_NE(unit, nullptr);
    AIManager::requestParty(tessa, false);
    // This member has a record but no spawned unit and no distance entry, so clearing the party
    // must cope with members whose name cannot be redrawn.
    AIManager::currentPartyCharacterList.push_back(loaded("Absent"));
    shown();
    ASSERT_EQ(nameColour(*unit), CharacterNameTextObject::kPartyColor);
    AIManager::clearParty();
    // Clearing the whole party announces nobody, unlike the removal of strangers above.
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    EXPECT_TRUE(AIManager::characterPartyDistanceData.empty());
    EXPECT_EQ(nameColour(*unit), engine::Color::white());
    characters->recycleCharacter(unit);
}

}  // namespace
