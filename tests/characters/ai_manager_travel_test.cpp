#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "core/game_scene_manager.h"
#include "core/nrbf/registry.h"
#include "engine/time/time.h"
#include "support/character_field_fixture.h"
#include "support/temp_folder.h"
#include "units/character_object.h"
#include "world/ground_object.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Job = CharacterManagerTypes::CharacterType;
using Mode = GameManager::GameModeType;
using Ref = AIManager::CharacterDataRef;

constexpr float kInPortalX = -13.5f;
constexpr float kOutPortalX = 13.5f;

// The player's warrior on the three-storey field (Field1_1) with the simulated players' manager
// started on an empty list, a save folder of the test's own and a server clock the test sets.
class AITravelTest : public test::CharacterFieldTest {
protected:
    void SetUp() override {
        CharacterFieldTest::SetUp();
        dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
        DataManager::registerSaveRecords(nrbf::Registry::game());
        ObjectPool::CreatePool<CharacterObject>(*engine::Templates::base("Ingame/Characters/@Warrior"), 3, false);
        engine::Time::setUtcSource([this] { return clock; });
        me->currentFieldType = Field::Field1_1;
        ai = &scene().find("Managers")->addComponent<AIManager>();
        ai->onStart();
        DataManager::isLoadedData = true;
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
        ai->m_lastRefreshCharacterTime = now();
    }
    void TearDown() override {
        AIManager::setRandomSource(nullptr);
        DataManager::persistentDataPath = dataPath;
        CharacterFieldTest::TearDown();
    }

    engine::DateTime now() const { return engine::DateTime::fromTimePoint(clock); }
    engine::DateTime ago(double seconds) const { return now().addSeconds(-seconds); }

    // A loaded simulated warrior on that field, come from prev, in the middle of a long stay.
    Ref simulated(const std::string& name, Field current, Field prev) {
        Ref r = record(Job::Warrior, name, 2.0f, -2.8f);
        r->currentFieldType = current;
        r->prevFieldType = prev;
        r->huntTime = 0.0f;
        r->targetHuntTime = 1000.0f;
        r->lastSeenTime = now();
        AIManager::totalAIPlayerData[name] = r;
        DataManager::currentGameData->totalUserNPCList->push_back(name);
        return r;
    }
    static CharacterObject* unitOf(const Ref& r) { return CharacterManager::getCharacterObjectByData(*r); }
    static float xOf(const Ref& r) { return unitOf(r)->transform().position().x; }
    static bool isMoving(const Ref& r) {
        const auto& list = AIManager::currentMovingAIData;
        return std::find(list.begin(), list.end(), r) != list.end();
    }
    static bool isStaying(const Ref& r, Field field) {
        const auto found = AIManager::fieldStayingData.find(field);
        return found != AIManager::fieldStayingData.end() && std::find(found->second.begin(), found->second.end(), r) != found->second.end();
    }

    test::TempFolder folder;
    std::string dataPath;
    std::chrono::system_clock::time_point clock = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56);
    AIManager* ai = nullptr;
};

TEST_F(AITravelTest, AnArrivalStandsAtThePortalItCameThrough) {
    const Ref fromBelow = simulated("FromBelow", Field::Field1_1, Field::World_1);
    const Ref fromAbove = simulated("FromAbove", Field::Field1_1, Field::Field1_2);
    ai->refreshAICharacter(fromBelow, false);
    ai->refreshAICharacter(fromAbove, false);
    ASSERT_NE(unitOf(fromBelow), nullptr);
    ASSERT_NE(unitOf(fromAbove), nullptr);
    EXPECT_FLOAT_EQ(xOf(fromBelow), kInPortalX);
    EXPECT_FLOAT_EQ(xOf(fromAbove), kOutPortalX);
    EXPECT_FALSE(unitOf(fromBelow)->isMine);
    EXPECT_TRUE(isStaying(fromBelow, Field::Field1_1));
    // With no wanted field it hunts there.
    EXPECT_TRUE(CharacterManager::isPlayingAutoHunt(*fromBelow));
}

TEST_F(AITravelTest, AfterTheFieldChangedTheLastSightingDecidesWhere) {
    struct Case {
        const char* name;
        double seenAgo;
        std::optional<double> leftAgo;
        enum { Anywhere, Portal, Spawn } where;
    };
    const Case cases[] = {
        {"LongUnseen", 30.0, 5.0, Case::Anywhere},
        {"JustLeft", 5.0, 5.0, Case::Portal},
        {"LeftLongAgo", 5.0, 15.0, Case::Spawn},
        {"NeverLeft", 5.0, std::nullopt, Case::Spawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref r = simulated(c.name, Field::Field1_1, Field::World_1);
        r->lastSeenTime = ago(c.seenAgo);
        if (c.leftAgo) AIManager::m_lastTimeForPositionToPortal[r] = ago(*c.leftAgo);
        ai->refreshAICharacter(r, true);
        CharacterObject* unit = unitOf(r);
        ASSERT_NE(unit, nullptr);
        const engine::Vector3 at = unit->transform().position();
        switch (c.where) {
            case Case::Portal: EXPECT_FLOAT_EQ(at.x, kInPortalX); break;
            case Case::Spawn: EXPECT_FLOAT_EQ(at.x, 2.0f); break;
            case Case::Anywhere: {
                const bool onTop = std::any_of(field->totalGroundObjectList.begin(), field->totalGroundObjectList.end(), [&](const auto& g) {
                    return g && at.y == g->topPosition().y && at.x >= g->leftTopPosition().x && at.x <= g->rightTopPosition().x;
                });
                EXPECT_TRUE(onTop) << at.x << ", " << at.y;
                break;
            }
        }
        // The portal entry is used up when it was looked at, the sighting is now, and the field
        // change grew and saved it.
        EXPECT_EQ(AIManager::m_lastTimeForPositionToPortal.count(r), c.where == Case::Anywhere && c.leftAgo ? 1u : 0u);
        EXPECT_EQ(r->lastSeenTime, now());
        EXPECT_TRUE(AIManager::checkDataPath(c.name));
        characters->recycleCharacter(unit);
    }
}

TEST_F(AITravelTest, AVisiblePlayerWithAFieldToGoToWalksThereAndCountsItsWay) {
    const Ref r = simulated("Walker", Field::Field1_1, Field::World_1);
    r->targetMoveFieldType = Field::Field1_2;
    ai->refreshAICharacter(r, false);
    Field walking = Field::None;
    ASSERT_TRUE(CharacterManager::isPlayingPathFind(*r, walking));
    EXPECT_EQ(walking, Field::Field1_2);
    EXPECT_TRUE(isMoving(r));

    // Halfway between the portals half the walk is left; portals at one point leave none.
    unitOf(r)->transform().setPosition({0.0f, -2.8f, 0.0f});
    ai->onFrame();
    EXPECT_NEAR(r->moveRemainTime, 7.5f, 1e-4f);
    field->inPortal->transform().setPosition(field->outPortal->transform().position());
    ai->onFrame();
    EXPECT_EQ(r->moveRemainTime, 0.0f);
}

TEST_F(AITravelTest, LeavingThePlayersFieldRecyclesTheUnitAndStartsTheWalkClock) {
    const Ref r = simulated("Leaver", Field::Field1_1, Field::World_1);
    ai->refreshAICharacter(r, false);
    ASSERT_NE(unitOf(r), nullptr);
    FieldManager::changeField(*r, Field::Field1_2);
    r->targetMoveFieldType = Field::Field1_3;
    ai->refreshAICharacter(r, false);
    EXPECT_EQ(unitOf(r), nullptr);
    EXPECT_EQ(AIManager::m_lastTimeForPositionToPortal.count(r), 1u);
    EXPECT_FLOAT_EQ(r->moveRemainTime, static_cast<float>(AIManager::fieldMoveIntervalTime));
    EXPECT_TRUE(isStaying(r, Field::Field1_2));
    EXPECT_FALSE(isStaying(r, Field::Field1_1));
    EXPECT_TRUE(isMoving(r));
}

TEST_F(AITravelTest, ATripMovesOneFieldTowardTheTarget) {
    struct Case {
        const char* name;
        Field from;
        Field target;
        float remain;
        bool inParty;
        Field expected;
    };
    const Case cases[] = {
        {"Up", Field::Field1_5, Field::Field1_8, 0.0f, false, Field::Field1_6},
        {"Down", Field::Field1_9, Field::Field1_4, 0.0f, false, Field::Field1_8},
        {"StillWalking", Field::Field1_5, Field::Field1_8, 3.0f, false, Field::Field1_5},
        // A party member always heads for the player's field, whatever its target was.
        {"Member", Field::Field1_4, Field::Field1_9, 0.0f, true, Field::Field1_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref r = simulated(c.name, c.from, Field::World_1);
        r->targetMoveFieldType = c.target;
        r->moveRemainTime = c.remain;
        if (c.inParty) AIManager::currentPartyCharacterList.push_back(r);
        AIManager::refreshAITimeData();
        EXPECT_EQ(r->currentFieldType, c.expected);
        if (c.remain > 0.0f) {
            EXPECT_TRUE(isMoving(r));
            continue;
        }
        EXPECT_EQ(r->prevFieldType, c.from);
        EXPECT_TRUE(isStaying(r, c.expected));
        EXPECT_EQ(r->targetMoveFieldType, Field::None);
        EXPECT_EQ(r->moveRemainTime, 0.0f);
        EXPECT_FALSE(isMoving(r));
    }
}

TEST_F(AITravelTest, ATripOntoThePlayersFieldShowsItAtThePortal) {
    const Ref r = simulated("Comer", Field::Field1_2, Field::Field1_3);
    r->targetMoveFieldType = Field::Field1_1;
    AIManager::refreshAITimeData();
    EXPECT_EQ(r->currentFieldType, Field::Field1_1);
    ASSERT_NE(unitOf(r), nullptr);
    EXPECT_FLOAT_EQ(xOf(r), kOutPortalX);
    EXPECT_FALSE(isMoving(r));
}

TEST_F(AITravelTest, TheWalkClockRunsOnlyInTheFieldModeUnpaused) {
    const Ref r = simulated("Away", Field::Field1_7, Field::Field1_6);
    r->targetMoveFieldType = Field::Field1_8;
    r->moveRemainTime = 10.0f;
    AIManager::refreshAITimeData();
    ASSERT_TRUE(isMoving(r));

    GameManager::isPause = true;
    frames(30);
    EXPECT_EQ(r->moveRemainTime, 10.0f);
    GameManager::isPause = false;
    GameManager::currentGameMode = Mode::BossRaid;
    frames(30);
    EXPECT_EQ(r->moveRemainTime, 10.0f);
    GameManager::currentGameMode = Mode::Field;
    frames(30);
    EXPECT_LT(r->moveRemainTime, 10.0f);
    EXPECT_GT(r->moveRemainTime, 9.0f);
}

TEST_F(AITravelTest, EveryTenSecondsOfServerTimeAllAreReplacedAndAClockSetBackDoesNotStallIt) {
    struct Case {
        const char* name;
        double lastAgo;
        bool refreshed;
    };
    for (const Case& c : {Case{"Recent", 5.0, false}, Case{"Due", 10.0, true}, Case{"ClockSetBack", -3600.0, true}}) {
        SCOPED_TRACE(c.name);
        ai->m_lastRefreshCharacterTime = ago(c.lastAgo);
        ai->onFrame();
        EXPECT_EQ(ai->m_lastRefreshCharacterTime == now(), c.refreshed);
    }
}

TEST_F(AITravelTest, TheStayCountAdvancesAtGameSpeedExceptForPartyMembers) {
    const Ref first = simulated("First", Field::Field1_5, Field::Field1_4);
    const Ref second = simulated("Second", Field::Field1_6, Field::Field1_5);
    const Ref member = simulated("Member", Field::Field1_7, Field::Field1_6);
    AIManager::currentPartyCharacterList.push_back(member);
    // One player a frame, by three times the frame's time: a second of stay each in 60 frames.
    frames(60);
    EXPECT_NEAR(first->huntTime, 1.0f, 0.1f);
    EXPECT_NEAR(second->huntTime, 1.0f, 0.1f);
    EXPECT_EQ(member->huntTime, 0.0f);
    GameManager::isPause = true;
    frames(30);
    GameManager::isPause = false;
    GameManager::currentGameMode = Mode::BossRaid;
    frames(30);
    EXPECT_NEAR(first->huntTime, 1.0f, 0.1f);
}

TEST_F(AITravelTest, AStayingListHoldsOnlyTheCurrentField) {
    const Ref r = simulated("Hopper", Field::Field1_5, Field::Field1_4);
    ai->refreshAICharacter(r, false);
    ASSERT_TRUE(isStaying(r, Field::Field1_5));
    // Two moves with no re-placement between them.
    FieldManager::changeField(*r, Field::Field1_6);
    FieldManager::changeField(*r, Field::Field1_7);
    ai->refreshAICharacter(r, false);
    for (Field f : {Field::Field1_4, Field::Field1_5, Field::Field1_6}) EXPECT_FALSE(isStaying(r, f)) << static_cast<int>(f);
    EXPECT_TRUE(isStaying(r, Field::Field1_7));
}

TEST_F(AITravelTest, InADungeonItsUnitIsRecycled) {
    const Ref r = simulated("Visitor", Field::Field1_1, Field::World_1);
    ai->refreshAICharacter(r, false);
    ASSERT_NE(unitOf(r), nullptr);
    GameManager::currentGameMode = Mode::Dungeon;
    ai->refreshAICharacter(r, false);
    EXPECT_EQ(unitOf(r), nullptr);
}

// Draws that fail every revival and every background-hunt death roll, send nobody anywhere by a
// percent roll, and take the lowest of any other range.
int noRevivalNoHuntDeath(int min, int max) { return max == 10000 || max == 100000000 ? max - 1 : min; }

// A real death on the player's Field1_3 whose revival fails: it wakes in World_1, goes back field by
// field, one trip a re-placement, to Field1_3 and hunts there for its stay (it does not turn back
// to the town from the first field).
TEST_F(AITravelTest, AFailedRevivalWakesInTownAndGoesBackToTheFieldItFellOn) {
    AIManager::setRandomSource(noRevivalNoHuntDeath);
    me->currentFieldType = Field::Field1_3;
    const Ref bob = simulated("Bob", Field::Field1_3, Field::Field1_2);
    bob->lastBackgroundHuntTime = now();
    ai->refreshAICharacter(bob, false);
    CharacterObject* unit = unitOf(bob);
    ASSERT_NE(unit, nullptr);
    unit->decreaseHP(unit->maxHP * 10.0 + 1e6, 0.0, nullptr, false, false, 1.0f, true, true);
    frames(130);  // past the death's outcome
    ASSERT_EQ(bob->currentFieldType, Field::World_1);
    EXPECT_EQ(unitOf(bob), nullptr);

    // Game time and the server clock run together; each field the record stands on is noted.
    std::vector<Field> visited{Field::World_1};
    for (int n = 0; n < 60 * 200; ++n) {
        clock += std::chrono::microseconds(16667);
        frames(1);
        if (bob->currentFieldType != visited.back()) visited.push_back(bob->currentFieldType);
    }
    EXPECT_EQ(visited, (std::vector<Field>{Field::World_1, Field::Field1_1, Field::Field1_2, Field::Field1_3}));
    EXPECT_FALSE(ai->m_rebirthAIList.contains(bob));
    ASSERT_NE(unitOf(bob), nullptr);
    EXPECT_TRUE(CharacterManager::isPlayingAutoHunt(*bob));
}

// A background hunt due at its spawn on the player's field that ends in a death: the record is in
// town and nothing is done with the unit it had for a moment, which is back in its pool.
TEST_F(AITravelTest, ADeathInTheBackgroundHuntOfItsSpawnLeavesTheRecycledUnitAlone) {
    AIManager::setRandomSource([](int min, int max) { return max == 100000000 ? min : noRevivalNoHuntDeath(min, max); });
    const Ref r = simulated("Unlucky", Field::Field1_1, Field::World_1);
    r->lastBackgroundHuntTime = ago(3600.0);
    ai->refreshAICharacter(r, false);
    EXPECT_EQ(r->currentFieldType, Field::World_1);
    EXPECT_EQ(unitOf(r), nullptr);
    // Nobody else plays here: any job would steer the copy back in its pool.
    EXPECT_TRUE(CharacterManager::m_autoHuntCoroutines.empty());
    EXPECT_TRUE(CharacterManager::m_pathFindingCoroutines.empty());
}

}  // namespace
