/*
 * Checks how getCalculatedTargetAIFeild picks the field a simulated player wants next, where None
 * means that it stays put. A death, party membership, a pending rebirth entry, a town or a stay
 * still running settles the answer without a random draw; once a stay has ended, rolls, fighting
 * power and crowding decide. The fixture scripts the draws, so a case pins the result and also how
 * many draws it took and in which order. The party, the crowds and the current character live in
 * static state, which a test has to set before it asks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "support/compiled_balance_fixture.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Record = AIManager::CharacterDataRef;

// Falls back to the number for a value without a name, so that a failure message stays readable.
std::string nameOf(Field field) {
    const std::string_view name = record::enumName(field);
    return name.empty() ? std::to_string(static_cast<int>(field)) : std::string(name);
}

// The player stands on Field3_5 in the field mode with every world open; simulated players are
// fresh level-1 warriors. The draws come from two queues: the percent rolls (range [0, 10000)) and
// the crowding draws (range [0, 100)); a draw nobody queued fails the test. A fresh warrior is
// stronger than the fields Field1_1 to Field1_5 recommend and weaker than those of the fourth and
// fifth worlds.
class AITargetFieldTest : public test::CompiledBalanceTest {
protected:
    static constexpr Field kPlayerField = Field::Field3_5;

    void SetUp() override {
        CompiledBalanceTest::SetUp();
        ai = &scene().createObject("AI").addComponent<AIManager>();
        scene().createObject("CharacterManager").addComponent<CharacterManager>();
        auto me = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "Me");
        me->isMine = true;
        me->currentFieldType = kPlayerField;
        me->questData = std::make_shared<DataManager::QuestData>();
        // High enough to keep the table's fields open; ClosedFieldsAreNoCandidates lowers it to
        // 50, where World_3 is shut.
        me->questData->currentQuestIndex = 80;
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        GameManager::currentGameMode = GameManager::GameModeType::Field;
        // The upper bound chooses the queue. An unexpected range or an empty queue is reported
        // without stopping the test, so a value must still be returned: min lies in the caller's
        // range, whereas front() on an empty deque is undefined.
        AIManager::setRandomSource([this](int min, int max) {
            std::deque<int>& queue = max == 10000 ? rolls : coins;
            if (min != 0 || (max != 10000 && max != 100) || queue.empty()) {
                ADD_FAILURE() << "unexpected draw in [" << min << ", " << max << ")";
                return min;
            }
            const int value = queue.front();
            queue.pop_front();
            return value;
        });
    }
    void TearDown() override {
        // The installed source captures this fixture, so it is dropped before the queues it reads
        // are destroyed.
        AIManager::setRandomSource({});
        CompiledBalanceTest::TearDown();
    }

    // A simulated player on the field whose stay is over.
    static Record player(Field field) {
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "AI");
        record->currentFieldType = field;
        DataManager::refreshCharacterData(*record);
        return record;
    }
    // Puts that many other simulated players on the field.
    static void crowd(Field field, int count) {
        // Indexing creates the list on first use. Records from player() are not entered here, so a
        // count of 4 means exactly four listed and the record being asked about is not among them.
        auto& list = AIManager::fieldStayingData[field];
        for (int i = 0; i < count; ++i) list.push_back(std::make_shared<DataManager::CharacterData>());
    }
    Field wanted(const Record& record, bool& isForceMove) { return ai->getCalculatedTargetAIFeild(record, isForceMove); }
    // For decisions that must not be forced. The flag starts out true, so the check passes only if
    // the call really writes false.
    Field wanted(const Record& record) {
        bool isForceMove = true;
        const Field field = wanted(record, isForceMove);
        EXPECT_FALSE(isForceMove);
        return field;
    }
    // The source fails on a draw too many and this fails on a draw too few, which together fix the
    // exact number. Clearing afterwards keeps leftovers of a failed case out of the next one.
    void expectDrawsUsed() {
        EXPECT_TRUE(rolls.empty()) << rolls.size() << " percent rolls left";
        EXPECT_TRUE(coins.empty()) << coins.size() << " crowding draws left";
        rolls.clear();
        coins.clear();
    }

    AIManager* ai = nullptr;
    std::deque<int> rolls;
    std::deque<int> coins;
};

// Both queues are empty here, so a draw of either kind would fail the test.
TEST_F(AITargetFieldTest, ATownSendsToTheNextFieldWithoutADraw) {
    for (const auto& [town, next] : {std::pair{Field::World_1, Field::Field1_1}, std::pair{Field::World_3, Field::Field3_1},
                                     std::pair{Field::World_5, Field::Field5_1}}) {
        SCOPED_TRACE(nameOf(town));
        auto record = player(town);
        // Neither a death nor a stay still running holds a player in town.
        record->hpProgress = 0.0;
        // Must come back unchanged: leaving a town does not start a new stay.
        record->targetHuntTime = 500.0f;
        EXPECT_EQ(wanted(record), next);
        EXPECT_EQ(record->targetHuntTime, 500.0f);
    }
}

TEST_F(AITargetFieldTest, TheDeadOffThePlayersFieldAreForcedToTheirWorldsTown) {
    struct Case {
        Field at;
        double hp;
        bool inParty;
        Field expected;
        bool force;
    };
    // Zero and below both count as dead. The third case is in the party and still goes to World_1,
    // so death outranks the party away from the player's field; on the player's field the party
    // wins.
    for (const Case& c : {Case{Field::Field2_7, 0.0, false, Field::World_2, true},
                          Case{Field::Field5_22, -3.0, false, Field::World_5, true},
                          Case{Field::Field1_1, 0.0, true, Field::World_1, true},
                          // Alive, or dead on the player's field: no forced move (the party wants the player's field).
                          Case{Field::Field2_7, 0.5, true, kPlayerField, false},
                          Case{kPlayerField, 0.0, true, kPlayerField, false}}) {
        SCOPED_TRACE(nameOf(c.at) + " hp " + std::to_string(c.hp));
        auto record = player(c.at);
        record->hpProgress = c.hp;
        AIManager::currentPartyCharacterList = c.inParty ? std::vector<Record>{record} : std::vector<Record>{};
        // Starts as the opposite of the expected value, so a call that left the flag untouched
        // would fail in either direction.
        bool isForceMove = !c.force;
        EXPECT_EQ(wanted(record, isForceMove), c.expected);
        EXPECT_EQ(isForceMove, c.force);
    }
}

TEST_F(AITargetFieldTest, ThePartyWantsThePlayersFieldAndLeavesTheRebirthList) {
    auto member = player(Field::Field1_8);
    auto other = player(Field::Field1_9);
    member->prevFieldType = Field::Field1_2;
    member->targetHuntTime = 500.0f;
    AIManager::currentPartyCharacterList = {member};
    ai->m_rebirthAIList = {{other, Field::Field1_3}, {member, Field::Field1_2}};
    EXPECT_EQ(wanted(member), kPlayerField);
    // Comparing the whole map shows that the member's entry is gone and the other player's entry
    // survived. The second call then has to reach the same answer with no entry left to remove.
    EXPECT_EQ(ai->m_rebirthAIList, (std::map<Record, Field>{{other, Field::Field1_3}}));
    EXPECT_EQ(wanted(member), kPlayerField);
}

// Woken in town after dying on Field1_9, it wants that field from the town and on every field of
// the way, and once there its stay runs again; a field outside the catalogue is given up.
TEST_F(AITargetFieldTest, AfterARebirthInTownItWantsTheFieldItDiedOnUntilItIsThere) {
    struct Case {
        const char* name;
        Field at;
        Field diedOn;
        Field expected;
        bool staysListed;
    };
    for (const Case& c : {Case{"in town", Field::World_1, Field::Field1_9, Field::Field1_9, true},
                          Case{"on the way", Field::Field1_4, Field::Field1_9, Field::Field1_9, true},
                          Case{"back there: its stay runs", Field::Field1_9, Field::Field1_9, Field::None, false},
                          Case{"no such field: the town sends it on", Field::World_1, static_cast<Field>(9999), Field::Field1_1, false}}) {
        SCOPED_TRACE(c.name);
        auto record = player(c.at);
        // An unfinished stay in every case. On Field1_4 the entry still wins over it, while back
        // on Field1_9 the entry is dropped and the running stay gives None without a roll.
        record->targetHuntTime = 500.0f;
        ai->m_rebirthAIList = {{record, c.diedOn}};
        EXPECT_EQ(wanted(record), c.expected);
        EXPECT_EQ(ai->m_rebirthAIList.contains(record), c.staysListed);
        expectDrawsUsed();
    }
}

TEST_F(AITargetFieldTest, AStayNotOverStaysWithoutADraw) {
    auto record = player(Field::Field1_4);
    record->huntTime = 109.5f;
    record->targetHuntTime = 110.0f;
    // Ten is well over the crowding limit, yet no draw is queued: crowding plays no part until the
    // stay has ended, and 109.5 of 110 has not.
    crowd(Field::Field1_4, 10);
    EXPECT_EQ(wanted(record), Field::None);
    EXPECT_EQ(record->huntTime, 109.5f);
    EXPECT_EQ(record->targetHuntTime, 110.0f);
}

TEST_F(AITargetFieldTest, AnEndedStayStartsANewOne) {
    for (int i = 0; i < 50; ++i) {
        auto record = player(Field::Field1_4);
        record->huntTime = 2000.0f;
        record->targetHuntTime = 1800.0f;
        // A roll of 9999 yields no candidate and nobody is listed on the field, so the player
        // remains and its clock restarts. The new length does not come from the scripted source,
        // which would reject another draw, so only its bounds can be checked, over fifty rounds.
        rolls = {9999};
        EXPECT_EQ(wanted(record), Field::None);
        EXPECT_EQ(record->huntTime, 0.0f);
        EXPECT_GE(record->targetHuntTime, static_cast<float>(AIManager::minHuntTime));
        EXPECT_LE(record->targetHuntTime, static_cast<float>(AIManager::maxHuntTime));
        expectDrawsUsed();
    }
}

TEST_F(AITargetFieldTest, TheEndOfAStayPicksAFieldByRollAndCrowding) {
    const auto power = [](const Record& record) {
        const UnitManager::StatData stat = CharacterManager::getCharacterStat(*record);
        return UnitManager::getCalculatedFightingPower(&stat, false);
    };
    // The table relies on the balance data putting a fresh warrior between these fields. If a
    // change of balance moves that line, the assertions stop here instead of letting the cases
    // fail for a misleading reason.
    const double fresh = power(player(Field::Field1_1));
    ASSERT_GE(fresh, FieldManager::getFieldRecommandFightingPower(Field::Field1_4));
    for (const Field weak : {Field::Field4_1, Field::Field4_9, Field::Field4_11, Field::Field5_22})
        ASSERT_LT(fresh, FieldManager::getFieldRecommandFightingPower(weak)) << nameOf(weak);

    struct Crowd {
        Field field;
        int count;
    };
    struct Case {
        std::string name;
        Field at;
        std::vector<int> rolls;
        std::vector<int> coins;
        std::vector<Crowd> crowds;
        // None means staying. The player's own field can also be the answer, as when Field4_10
        // picks a crowded Field4_9 and an even draw leads to the field after it.
        Field expected;
    };
    // The first roll picks the previous field below 3000, the next one from 3000 to 5999, and no
    // candidate from 6000. If the candidate recommends more power than the player has, a second
    // roll below 5000 goes one field further the same way. More than three players on the result,
    // or on the current field without a candidate, cost a crowding draw: odd goes one field back,
    // even one forward. So 4000 gives Field4_11, 10 moves on to Field4_12, and with six players
    // there a draw of 0 ends on Field4_13.
    const std::vector<Case> cases = {
        {"previous field", Field::Field4_10, {2999, 5000}, {}, {}, Field::Field4_9},
        {"too weak: the field before it", Field::Field4_10, {0, 4999}, {}, {}, Field::Field4_8},
        {"next field", Field::Field4_10, {3000, 9999}, {}, {}, Field::Field4_11},
        {"too weak: the field after it", Field::Field4_10, {5999, 0}, {}, {}, Field::Field4_12},
        {"strong enough: no second roll", Field::Field1_5, {1000}, {}, {}, Field::Field1_4},
        {"a town candidate takes no second roll", Field::Field1_1, {100}, {}, {}, Field::World_1},
        {"into the next world's town", Field::Field1_22, {3000}, {}, {}, Field::World_2},
        {"too weak: on into the town", Field::Field4_2, {0, 0}, {}, {}, Field::World_4},
        {"three on the candidate: goes there", Field::Field4_10, {1000, 9999}, {}, {{Field::Field4_9, 3}}, Field::Field4_9},
        {"four on the candidate, odd: before it", Field::Field4_10, {1000, 9999}, {7}, {{Field::Field4_9, 4}}, Field::Field4_8},
        {"four on the candidate, even: after it", Field::Field4_10, {1000, 9999}, {42}, {{Field::Field4_9, 4}}, Field::Field4_10},
        {"crowded further candidate, even", Field::Field4_10, {4000, 10}, {0}, {{Field::Field4_12, 6}}, Field::Field4_13},
        {"no candidate, three here: stays", Field::Field4_10, {6000}, {}, {{Field::Field4_10, 3}}, Field::None},
        {"no candidate, crowded, odd: previous", Field::Field4_10, {9999}, {99}, {{Field::Field4_10, 4}}, Field::Field4_9},
        {"no candidate, crowded, even: next", Field::Field4_10, {6000}, {2}, {{Field::Field4_10, 4}}, Field::Field4_11},
        {"crowding elsewhere does not count", Field::Field4_10, {6000}, {}, {{Field::Field4_9, 9}, {Field::Field4_11, 9}}, Field::None},
        // The last field of the catalogue has no next field: no candidate, and crowding cannot send it on.
        {"past the last field: no candidate", Field::Field5_22, {3000}, {}, {}, Field::None},
        {"last field crowded, even: stays", Field::Field5_22, {3000}, {4}, {{Field::Field5_22, 4}}, Field::None},
        {"last field crowded, odd: previous", Field::Field5_22, {6000}, {5}, {{Field::Field5_22, 4}}, Field::Field5_21},
        // Moves off a crowded candidate at the ends of the catalogue would leave it.
        {"crowded first field, odd: stays", Field::Field1_1, {0}, {1}, {{Field::World_1, 4}}, Field::None},
        {"crowded first field, even: back", Field::Field1_1, {0}, {0}, {{Field::World_1, 4}}, Field::Field1_1},
        {"crowded last field, even: stays", Field::Field5_21, {3000, 9999}, {8}, {{Field::Field5_22, 4}}, Field::None},
        {"crowded last field, odd: back", Field::Field5_21, {3000, 9999}, {9}, {{Field::Field5_22, 4}}, Field::Field5_21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are static and would otherwise add the crowds of earlier cases to this one.
        AIManager::fieldStayingData.clear();
        for (const Crowd& crowdOn : c.crowds) crowd(crowdOn.field, crowdOn.count);
        rolls.assign(c.rolls.begin(), c.rolls.end());
        coins.assign(c.coins.begin(), c.coins.end());
        // Compared by name so that a mismatch prints fields instead of bare numbers.
        EXPECT_EQ(nameOf(wanted(player(c.at))), nameOf(c.expected));
        expectDrawsUsed();
    }
}

TEST_F(AITargetFieldTest, ClosedFieldsAreNoCandidates) {
    // Below the quests that open the later worlds, World_3 cannot be entered from Field2_22.
    (*DataManager::currentGameData->characterDataList)[0]->questData->currentQuestIndex = 50;
    // 3000 is the lowest roll for the next field, here the closed World_3. It is discarded as a
    // candidate, and with nobody listed on Field2_22 no crowding draw follows.
    rolls = {3000};
    EXPECT_EQ(wanted(player(Field::Field2_22)), Field::None);
    expectDrawsUsed();
    // The same roll with four players here now takes the crowding path. The even draw points
    // forward to World_3 again, so the closed world has to be refused there as well.
    crowd(Field::Field2_22, 4);
    rolls = {3000};
    coins = {2};
    EXPECT_EQ(wanted(player(Field::Field2_22)), Field::None);
    expectDrawsUsed();
}

}  // namespace
