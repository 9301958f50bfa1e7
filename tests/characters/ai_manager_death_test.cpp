// A simulated player's death (its revival in place or its trip to town) and the player's call.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "support/ai_party_fixture.h"
#include "units/character_object.h"
#include "units/moving_object.h"
#include "world/field_manager.h"

namespace {

using Field = FieldManager::FieldType;
using Mode = GameManager::GameModeType;
using Job = CharacterManager::CharacterType;
using State = StateManager::State;
using Record = std::shared_ptr<DataManager::CharacterData>;

// The player's warrior at x = -12 of Field1_1 (the three-storey field, 30 wide), the simulated
// players' manager, a recording dialog, a friend "Friend", a server clock the test sets and the
// draws of the death rules forced to `roll`.
class AIDeathTest : public test::AIPartyFieldTest {
protected:
    // The order matters: the base fixture comes first, the rebirth template is added before the
    // pool that looks it up by name and copies it, and the hero starts last.
    void SetUp() override {
        AIPartyFieldTest::SetUp();
        // A plain effect stays out until recycled, so the test can find where it was put.
        engine::Templates::add("Test/@Effect_Rebirth", [](engine::GameObject&) {});
        ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base("Test/@Effect_Rebirth"), 1, false);
        ObjectPool::CreatePool<MovingObject>(*engine::Templates::base("Ingame/Effects/@Effect_Die"), 2, false);
        startHero();
    }

    // A loaded level-5 archer standing on the floor of a field.
    static Record loaded(const std::string& name, Field field = Field::Field1_1, float x = 2.0f) {
        Record r = record(Job::Archer, name, x, -2.8f);
        r->characterLevel = 5;
        // Half of level 5, so that a loss can be read off exactly and two losses of a tenth still
        // stay inside the level: 50 to 40 to 30 percent.
        r->exp = LevelManager::getExpByPercent(50.0, 5);
        r->currentFieldType = r->prevFieldType = field;
        AIManager::totalAIPlayerData[name] = r;
        return r;
    }
    // Its unit, from the archer pool (one copy).
    CharacterObject* spawned(const Record& r) {
        // The pool holds one archer, so a test must recycle this unit before it spawns the next. A
        // null only records a failure here, since a function that returns a value cannot use
        // ASSERT; the callers assert it themselves.
        CharacterObject* unit = characters->spawnCharacter(r, false);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    // The damage, ten times the unit's maximum plus a million, is far above full HP, so one hit is
    // enough at whatever level.
    static void kill(CharacterObject& unit) { unit.decreaseHP(unit.maxHP * 10.0 + 1e6, 0.0, nullptr, false, false, 1.0f, true, true); }
    // Past the longest delay of a death's outcome.
    void pastTheDelay() { frames(130); }
    std::size_t rebirthEffects() const { return inUse("@Effect_Rebirth"); }
    // The rebirth effect in use, or nullptr.
    engine::GameObject* rebirthEffect() {
        for (ObjectPool::PoolObject* copy : scene().findAll<ObjectPool::PoolObject>(false))
            if (copy->gameObject().name() == "@Effect_Rebirth" && ObjectPool::IsExistCurrentPool(&copy->gameObject()))
                return &copy->gameObject();
        return nullptr;
    }

};

// Kills a real unit once for each roll and compares the two outcomes. Revival needs a roll below
// 7000 out of 10000, so the cases sit on both sides of the limit: 6999 rises, 7000 goes to town.
TEST_F(AIDeathTest, BelowTheRebirthChanceItRisesWhereItFellElseItLosesATenthOfALevelAndGoesToTown) {
    struct Case {
        int roll;
        bool revives;
    };
    for (const Case& c : {Case{0, true}, Case{6999, true}, Case{7000, false}, Case{9999, false}}) {
        SCOPED_TRACE(c.roll);
        roll = c.roll;
        // The four cases share one manager, so the recorded draws, the re-placements and the
        // return list are emptied first; leftovers of one case would fail the exact comparisons of
        // the next.
        draws.clear();
        ai->refreshed.clear();
        ai->m_rebirthAIList.clear();
        const Record bob = loaded("Bob");
        CharacterObject* unit = spawned(bob);
        ASSERT_NE(unit, nullptr);
        // Away from the x of 2 that the record was made with, so an effect at 3 proves that the
        // revival uses the place where the unit fell.
        unit->transform().setPosition({3.0f, -2.8f, 0.0f});
        const double exp = bob->exp;
        kill(*unit);
        ASSERT_EQ(unit->currentState, State::Die);
        // 55 frames stop short of the one-second minimum; the 130 that follow carry the count past
        // the longest delay.
        frames(55);
        EXPECT_EQ(unit->currentState, State::Die) << "the outcome waits at least 1 s";
        // Chance is drawn when the delay ends, not at the moment of death, so nothing may be drawn
        // yet.
        EXPECT_TRUE(draws.empty());
        pastTheDelay();

        EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 10000}}));
        // Both outcomes refill the record, so this stands before the branch.
        EXPECT_DOUBLE_EQ(bob->hpProgress, 100.0);
        EXPECT_DOUBLE_EQ(bob->manaProgress, 100.0);
        if (c.revives) {
            EXPECT_EQ(unit->currentState, State::Idle);
            EXPECT_DOUBLE_EQ(unit->currentHP, unit->maxHP);
            ASSERT_EQ(rebirthEffects(), 1u);
            engine::GameObject* effect = rebirthEffect();
            ASSERT_NE(effect, nullptr);
            EXPECT_FLOAT_EQ(effect->transform().position().x, 3.0f);
            EXPECT_DOUBLE_EQ(bob->exp, exp);
            EXPECT_EQ(bob->currentFieldType, Field::Field1_1);
            EXPECT_TRUE(ai->m_rebirthAIList.empty());
            EXPECT_TRUE(ai->refreshed.empty());
            // The pool was made with one copy and the next case counts the effects in use, so this
            // one goes back now.
            ObjectPool::Recycle(effect);
        } else {
            EXPECT_EQ(unit->currentState, State::Die) << "the re-placement takes the body away, not the revival";
            EXPECT_EQ(rebirthEffects(), 0u);
            EXPECT_DOUBLE_EQ(bob->exp, exp - LevelManager::getExpByPercent(10.0, 5));
            EXPECT_EQ(bob->currentFieldType, Field::World_1);
            EXPECT_EQ(bob->prevFieldType, Field::Field1_1) << "where it goes back to";
            EXPECT_EQ(ai->m_rebirthAIList, (std::map<Record, Field>{{bob, Field::Field1_1}})) << "to go back to where it fell";
            EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Bob"}));
        }
        characters->recycleCharacter(unit);
        pastTheDelay();
    }
}

// A second death before the return must not overwrite the way back. The first death sends Bob from
// Field1_3 to World_2, and the second finds him in town, yet the list still holds Field1_3.
TEST_F(AIDeathTest, ATownIsJoinedOnceAndItIsThePlayersWorldsTown) {
    roll = 9999;
    // The player hunts in the second world; the simulated player fell somewhere of the first.
    me->currentFieldType = Field::Field2_2;
    const Record bob = loaded("Bob", Field::Field1_3);
    for (int death = 0; death < 2; ++death) {
        AIManager::dieAction(*bob, Mode::Field);
        pastTheDelay();
    }
    EXPECT_EQ(bob->currentFieldType, Field::World_2);
    EXPECT_EQ(ai->m_rebirthAIList, (std::map<Record, Field>{{bob, Field::Field1_3}})) << "the field of the first death";
    EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Bob", "Bob"}));
    // Both deaths cost their tenth, though only the first adds an entry to the return list: 50
    // less 10 less 10 leaves 30 percent.
    EXPECT_DOUBLE_EQ(bob->exp, LevelManager::getExpByPercent(30.0, 5));
}

// Leaving depends on the outcome and on friendship together: a stranger sent to town leaves with a
// message, a friend sent to town stays, and a stranger revived in place stays too.
TEST_F(AIDeathTest, APartyMemberWhoGoesToTownLeavesThePartyUnlessItIsAFriend) {
    struct Case {
        const char* name;
        int roll;
        bool leaves;
    };
    for (const Case& c : {Case{"Stranger", 9999, true}, Case{"Friend", 9999, false}, Case{"Stranger", 0, false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.roll));
        roll = c.roll;
        dialog->keys.clear();
        const Record member = loaded(c.name);
        AIManager::currentPartyCharacterList = {member};
        AIManager::dieAction(*member, Mode::Field);
        pastTheDelay();
        EXPECT_EQ(AIManager::currentPartyCharacterList.empty(), c.leaves);
        if (c.leaves)
            EXPECT_EQ(dialog->keys, (std::vector<std::string>{Util::Format(I18NManager::Get("REMOVED_IN_PARTY"), c.name)}));
        else
            EXPECT_TRUE(dialog->keys.empty());
    }
    // Outside the party nobody is told anything.
    dialog->keys.clear();
    AIManager::currentPartyCharacterList.clear();
    roll = 9999;
    AIManager::dieAction(*loaded("Stranger"), Mode::Field);
    pastTheDelay();
    EXPECT_TRUE(dialog->keys.empty());
}

// The mode is checked again when the delay ends. A change from Field to Dungeon in between cancels
// both outcomes, so neither the draw nor the record's loss or refill takes place.
TEST_F(AIDeathTest, AModeChangeWithinTheDelayLeavesTheDeadAsTheyAre) {
    for (const int r : {0, 9999}) {
        SCOPED_TRACE(r);
        roll = r;
        GameManager::currentGameMode = Mode::Field;
        const Record bob = loaded("Bob");
        CharacterObject* unit = spawned(bob);
        ASSERT_NE(unit, nullptr);
        const double exp = bob->exp;
        kill(*unit);
        // Zeroed after the kill, so a refill to 100 could not go unnoticed.
        bob->hpProgress = bob->manaProgress = 0.0;
        frames(30);
        GameManager::currentGameMode = Mode::Dungeon;
        pastTheDelay();
        EXPECT_TRUE(draws.empty());
        EXPECT_EQ(unit->currentState, State::Die);
        EXPECT_DOUBLE_EQ(bob->hpProgress, 0.0);
        EXPECT_DOUBLE_EQ(bob->manaProgress, 0.0);
        EXPECT_DOUBLE_EQ(bob->exp, exp);
        EXPECT_EQ(bob->currentFieldType, Field::Field1_1);
        EXPECT_EQ(rebirthEffects(), 0u);
        EXPECT_TRUE(ai->m_rebirthAIList.empty());
        EXPECT_TRUE(ai->refreshed.empty());
        characters->recycleCharacter(unit);
    }
}

// The pending outcome must notice that its unit has been handed out again. Bob's record still gets
// its refill and, on a roll of 9999, its trip to World_1, but Carl, who now uses the same object,
// keeps his HP.
TEST_F(AIDeathTest, AUnitRecycledMeanwhileIsNotRevivedButTheRecordStillChanges) {
    for (const int r : {0, 9999}) {
        SCOPED_TRACE(r);
        roll = r;
        ai->refreshed.clear();
        const Record bob = loaded("Bob");
        CharacterObject* unit = spawned(bob);
        ASSERT_NE(unit, nullptr);
        kill(*unit);
        characters->recycleCharacter(unit);
        // The pool's only archer comes out again for someone else, hurt.
        CharacterObject* other = spawned(loaded("Carl"));
        // The same object must come back, or the test would not cover a pointer that now belongs
        // to someone else.
        ASSERT_EQ(other, unit);
        // A revival would raise this to the maximum, so 1 makes a wrong one visible.
        other->currentHP = 1.0;
        pastTheDelay();
        EXPECT_DOUBLE_EQ(other->currentHP, 1.0);
        EXPECT_EQ(rebirthEffects(), 0u);
        EXPECT_DOUBLE_EQ(bob->hpProgress, 100.0);
        EXPECT_EQ(bob->currentFieldType, r == 0 ? Field::Field1_1 : Field::World_1);
        EXPECT_EQ(ai->refreshed, r == 0 ? std::vector<std::string>{} : std::vector<std::string>{"Bob"});
        characters->recycleCharacter(other);
    }
}

// Identity counts, not the name: the copy is listed as Bob but is another object, and Nobody has
// no entry. For both the outcome ends before the draw, so the record keeps its values.
TEST_F(AIDeathTest, ARecordThatIsNotTheLoadedOneIsLeftAlone) {
    roll = 9999;
    loaded("Bob");
    // A copy under the loaded name and a record never loaded.
    const Record copy = std::make_shared<DataManager::CharacterData>(*AIManager::totalAIPlayerData["Bob"]);
    for (const Record& stray : {copy, record(Job::Archer, "Nobody", 0.0f, -2.8f)}) {
        SCOPED_TRACE(stray->characterName);
        stray->currentFieldType = Field::Field1_1;
        stray->hpProgress = 0.0;
        AIManager::dieAction(*stray, Mode::Field);
        pastTheDelay();
        EXPECT_TRUE(draws.empty());
        EXPECT_DOUBLE_EQ(stray->hpProgress, 0.0);
        EXPECT_EQ(stray->currentFieldType, Field::Field1_1);
        EXPECT_TRUE(ai->m_rebirthAIList.empty());
    }
}

// ---- calls ----

using AICallTest = AIDeathTest;

// A refused call has no side effect: the friend stays on its field, the cool-down is not started,
// since targetCallTime keeps its default value, and nothing is re-placed.
TEST_F(AICallTest, OutsideTheFieldModeNobodyCanBeCalled) {
    const Record friendRecord = loaded("Friend", Field::Field1_3);
    for (const Mode mode : {Mode::None, Mode::Dungeon, Mode::ChalangeTop, Mode::BossRaid}) {
        SCOPED_TRACE(record::enumName(mode));
        dialog->keys.clear();
        GameManager::currentGameMode = mode;
        AIManager::callAICharacter(me, friendRecord, true);
        EXPECT_EQ(dialog->keys, (std::vector<std::string>{"CANNOT_CALL_THIS_PLACE"}));
        EXPECT_EQ(friendRecord->currentFieldType, Field::Field1_3);
        EXPECT_EQ(AIManager::getFriendData("Friend")->targetCallTime, engine::DateTime{});
        EXPECT_TRUE(ai->refreshed.empty());
    }
}

// The call ends early when caller and called share a field, before it touches anything. No message
// is shown either, and the friend's cool-down is not used up.
TEST_F(AICallTest, OneOnTheCallersFieldAlreadyIsLeftAlone) {
    const Record friendRecord = loaded("Friend", Field::Field1_1, -5.0f);
    // Differs from the current field, so a move recorded by mistake would overwrite it and show.
    friendRecord->prevFieldType = Field::Field1_2;
    CharacterObject* unit = spawned(friendRecord);
    ASSERT_NE(unit, nullptr);
    const float x = unit->transform().position().x;
    AIManager::callAICharacter(me, friendRecord, true);
    EXPECT_TRUE(dialog->keys.empty());
    EXPECT_EQ(friendRecord->prevFieldType, Field::Field1_2);
    EXPECT_FLOAT_EQ(unit->transform().position().x, x);
    EXPECT_EQ(AIManager::getFriendData("Friend")->targetCallTime, engine::DateTime{});
    EXPECT_TRUE(ai->refreshed.empty());
}

// A friend may come again once the clock reaches targetCallTime, five minutes after the last
// accepted call: 4 min 59 s is refused and 5 min accepted. A clock set back an hour also frees the
// friend, who would otherwise have to wait 1 h 5 min.
TEST_F(AICallTest, AFriendCanBeCalledAgainFiveMinutesLaterOrOnceTheClockWentBack) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        engine::Time::UtcClock::duration later;
        bool called;
    };
    const Record friendRecord = loaded("Friend", Field::Field1_3);
    const auto friendData = AIManager::getFriendData("Friend");
    ASSERT_NE(friendData, nullptr);
    for (const Case& c : {Case{"at once", 0s, false}, Case{"within the interval", 4min + 59s, false}, Case{"at its end", 5min, true},
                          Case{"an hour later", 1h, true}, Case{"the clock set back an hour", -1h, true}}) {
        SCOPED_TRACE(c.name);
        // A first call, then the friend walks off again.
        const auto first = clock;
        AIManager::callAICharacter(me, friendRecord, true);
        ASSERT_EQ(friendRecord->currentFieldType, Field::Field1_1);
        const engine::DateTime target = friendData->targetCallTime;
        EXPECT_EQ(target, engine::DateTime::fromTimePoint(first + 5min));
        // Back to another field, since a call on the same field is ignored and would test nothing.
        FieldManager::changeField(*friendRecord, Field::Field1_3);
        ai->refreshed.clear();
        dialog->keys.clear();

        clock = first + c.later;
        AIManager::callAICharacter(me, friendRecord, true);
        if (c.called) {
            EXPECT_TRUE(dialog->keys.empty());
            EXPECT_EQ(friendRecord->currentFieldType, Field::Field1_1);
            EXPECT_EQ(friendData->targetCallTime, engine::DateTime::fromTimePoint(clock + 5min));
            EXPECT_EQ(ai->refreshed, (std::vector<std::string>{"Friend"}));
        } else {
            EXPECT_EQ(dialog->keys, (std::vector<std::string>{"CANNOT_CALL_USER"}));
            EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::CloseUI);
            dialog->close(true);
            EXPECT_EQ(friendRecord->currentFieldType, Field::Field1_3);
            EXPECT_EQ(friendData->targetCallTime, target);
            EXPECT_TRUE(ai->refreshed.empty());
        }
        FieldManager::changeField(*friendRecord, Field::Field1_3);
        // The next case starts well past any cool-down.
        clock += 1h;
    }
}

// Repeats the call with no time in between: the cool-down is kept in the friend's data, and a
// stranger has none. The flag decides only whether the unit is re-placed; the record moves in all
// three rounds.
TEST_F(AICallTest, OneWhoIsNoFriendComesEveryTimeAndIsReplacedOnlyWhenAsked) {
    const Record stranger = loaded("Stranger", Field::Field1_3);
    for (const bool isRefresh : {true, false, true}) {
        SCOPED_TRACE(isRefresh);
        ai->refreshed.clear();
        AIManager::callAICharacter(me, stranger, isRefresh);
        EXPECT_TRUE(dialog->keys.empty());
        EXPECT_EQ(stranger->currentFieldType, Field::Field1_1);
        EXPECT_EQ(stranger->prevFieldType, Field::Field1_3);
        EXPECT_EQ(ai->refreshed, isRefresh ? std::vector<std::string>{"Stranger"} : std::vector<std::string>{});
        FieldManager::changeField(*stranger, Field::Field1_3);
    }
}

TEST_F(AICallTest, TheCalledUnitStandsRightOfTheCallerWithinTheFieldsEdges) {
    struct Case {
        float callerX;
        float callerY;
        float calledX;
    };
    // The field spans x from -15 to 15.
    for (const Case& c : {Case{0.0f, 0.2f, 1.5f}, Case{-12.0f, -2.8f, -10.5f}, Case{13.5f, -2.8f, 14.7f}, Case{-16.5f, -2.8f, -14.7f}}) {
        SCOPED_TRACE(c.callerX);
        const Record stranger = loaded("Stranger", Field::Field1_3, -5.0f);
        CharacterObject* unit = spawned(stranger);
        ASSERT_NE(unit, nullptr);
        hero->transform().setPosition({c.callerX, c.callerY, 0.0f});
        AIManager::callAICharacter(me, stranger, false);
        EXPECT_FLOAT_EQ(unit->transform().position().x, c.calledX);
        EXPECT_FLOAT_EQ(unit->transform().position().y, c.callerY);
        characters->recycleCharacter(unit);
    }
    // Without its unit only the record moves.
    const Record absent = loaded("Absent", Field::Field1_3);
    AIManager::callAICharacter(me, absent, false);
    EXPECT_EQ(absent->currentFieldType, Field::Field1_1);
}

}  // namespace
