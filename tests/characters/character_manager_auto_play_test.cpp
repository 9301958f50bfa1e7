/*
 * Checks what CharacterManager's static auto-play state does to the two jobs a unit can run,
 * auto-hunt and path finding. The first tests call the static functions directly on a spawned
 * warrior and read back the job maps, the unit's flags and the pending-move fields. The
 * parameterised tests further down play the whole in-game scene through a walk, a plain start or a
 * job change, and then ask the same questions of the record. Since the state is static and keyed
 * by unit, a case has to set or clear it before its result means anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "modes/quest_manager.h"
#include "monsters/pet_object.h"
#include "support/character_field_fixture.h"
#include "support/ingame_scene_fixture.h"
#include "world/field_object.h"

namespace {

using FieldType = FieldManager::FieldType;
using Mode = GameManager::GameModeType;

// The warrior on the three-storey field as Field1_1, spawned as the game does.
class CharacterManagerAutoPlayTest : public test::CharacterFieldTest {
protected:
    // The record gets its field and position before startGame, and hero is read only afterwards. A
    // fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use hero
    // without a null check.
    void SetUp() override {
        CharacterFieldTest::SetUp();
        me->currentFieldType = FieldType::Field1_1;
        me->currentPosition = DataManager::SerializableVector3(0.0f, -2.8f);
        characters->startGame();
        hero = characters->currentCharacterObject();
        ASSERT_NE(hero, nullptr);
    }
    // The game mode is static and would outlive the fixture, so a Field or Dungeon set by a case
    // is taken back before the base class cleans up.
    void TearDown() override {
        GameManager::currentGameMode = Mode::None;
        CharacterFieldTest::TearDown();
    }
    // Looks for a registered hunt in the map, which is separate from the unit's isAutoHuntPlaying
    // flag; the switch test checks both.
    bool huntRequested() const { return CharacterManager::m_autoHuntCoroutines.contains(hero); }
    // The target starts as Length, which no case expects, so a call that left its out parameter
    // untouched would show. With no path finding the call writes None, and that is what the tests
    // compare with.
    FieldType pathFindTarget() const {
        FieldType target = FieldType::Length;
        CharacterManager::isPlayingPathFind(*me, target);
        return target;
    }

    CharacterObject* hero = nullptr;
};

// Each case starts with leftovers: a path finding to Field1_2, a raised hunt flag and a raised
// before-death flag. Field1_2 is in no expected column, so a path finding that survived the switch
// cannot pass for a newly started one.
TEST_F(CharacterManagerAutoPlayTest, TheSwitchDecidesAfreshBetweenAMoveAutoHuntAndNothing) {
    struct Case {
        std::string name;
        Mode mode;
        bool isMovingToNextMap;
        FieldType targetMovingField;
        bool value;
        bool hunts;
        FieldType pathFinding;  // -1: none
        // Covers isMovingToNextMap and targetMovingField together: either both survive the call,
        // or the flag falls and the target becomes None.
        bool keepsTheMove;
    };
    for (const Case& c : {
             Case{"off: both jobs stop, none starts", Mode::Field, false, FieldType::None, false, false, FieldType::None, false},
             Case{"on with a pending next-map move: path finding instead of auto-hunt", Mode::Field, true, FieldType::Field1_3, true,
                  false, FieldType::Field1_3, true},
             Case{"a pending move to the current field is dropped and auto-hunt starts", Mode::Field, true, FieldType::Field1_1,
                  true, true, FieldType::None, false},
             Case{"a dungeon never looks at the move", Mode::Dungeon, true, FieldType::Field1_3, true, true, FieldType::None, true},
         }) {
        SCOPED_TRACE(c.name);
        GameManager::currentGameMode = c.mode;
        CharacterManager::startPathFind(hero, FieldType::Field1_2, [] {}, false);
        // Raised by hand with no entry in the hunt map, so the cases that expect no hunt also
        // prove that the flag is lowered when nothing is registered.
        hero->isAutoHuntPlaying = true;
        CharacterManager::isMovingToNextMap = c.isMovingToNextMap;
        CharacterManager::targetMovingField = c.targetMovingField;
        CharacterManager::isMovingToMapBeforeDie = true;
        CharacterManager::setAutoPlay(c.value);
        EXPECT_EQ(me->isAutoPlayOn, c.value);
        EXPECT_EQ(CharacterManager::isAutoPlayOn(), c.value);
        EXPECT_FALSE(CharacterManager::isMovingToMapBeforeDie);
        EXPECT_EQ(huntRequested(), c.hunts);
        EXPECT_EQ(hero->isAutoHuntPlaying, c.hunts);
        EXPECT_EQ(pathFindTarget(), c.pathFinding);
        // Either job is enough: the pending move to Field1_3 counts through path finding alone,
        // the dungeon case through the hunt alone.
        EXPECT_EQ(CharacterManager::isPlayingAuto(*me), c.hunts || c.pathFinding != FieldType::None);
        EXPECT_EQ(CharacterManager::isMovingToNextMap, c.keepsTheMove);
        EXPECT_EQ(CharacterManager::targetMovingField, c.keepsTheMove ? c.targetMovingField : FieldType::None);
        // The hero is shared by all cases, so its jobs are ended before the next one; this call
        // ends a path finding too.
        CharacterManager::stopAutoHunt(hero);
    }
}

// The record is built here and belongs to no unit, so the queries have to answer false without
// finding one.
TEST_F(CharacterManagerAutoPlayTest, ARecordOffTheFieldPlaysNothing) {
    const DataManager::CharacterData elsewhere(CharacterManager::CharacterType::Archer, "Elsewhere");
    // Preset to a real field, so reading None afterwards proves that the out parameter is written
    // even when the answer is false.
    FieldType target = FieldType::Field1_5;
    EXPECT_FALSE(CharacterManager::isPlayingPathFind(elsewhere, target));
    EXPECT_EQ(target, FieldType::None);
    EXPECT_FALSE(CharacterManager::isPlayingAuto(elsewhere));
    EXPECT_FALSE(CharacterManager::isPlayingAutoHunt(elsewhere));
}

// Only a path finding runs here. It counts as auto-play but not as auto-hunt, yet stopAutoHunt
// ends it and also releases the move input.
TEST_F(CharacterManagerAutoPlayTest, StoppingAutoHuntWithoutAHuntStillStopsPathFinding) {
    CharacterManager::startPathFind(hero, FieldType::Field1_2, [] {}, false);
    ASSERT_TRUE(CharacterManager::isPlayingAuto(*me));
    EXPECT_FALSE(CharacterManager::isPlayingAutoHunt(*me));
    CharacterManager::stopAutoHunt(hero);
    EXPECT_FALSE(CharacterManager::isPlayingAuto(*me));
    EXPECT_EQ(pathFindTarget(), FieldType::None);
    EXPECT_EQ(hero->currentMoveInputType, CharacterManager::InputType::NoMoveInput);
}

// isPlayingAuto still answers true once the unit's playing flag is down, while isAutoPlaying turns
// false. Code that must know whether a job exists, even an interrupted one, needs the former.
TEST_F(CharacterManagerAutoPlayTest, AnInterruptedJobStillCountsAsPlayingByItself) {
    // A path finding started by an auto-hunt counts as hunting.
    CharacterManager::startPathFind(hero, FieldType::Field1_1, {4.0f, 0.2f}, ground("Top"), [] {}, nullptr, 0.0f, false, true);
    EXPECT_TRUE(CharacterManager::isPlayingAutoHunt(*me));
    hero->isPathFindPlaying = false;  // as while the player steers
    EXPECT_FALSE(CharacterManager::isAutoPlaying());
    EXPECT_TRUE(CharacterManager::isPlayingAuto(*me));
}

// Two jobs are registered, the pet following the hero and the hero walking to another field, so
// clearing the field must also reach units that are not characters.
TEST_F(CharacterManagerAutoPlayTest, LeavingTheFieldStopsEveryJobPetsIncluded) {
    auto& pet = scene().createObject("Pet").addComponent<PetObject>();
    pet.currentHP = pet.maxHP = 100.0;
    pet.transform().setPosition({2.0f, -2.8f, 0.0f});
    CharacterManager::startPathFind(&pet, hero, 1.6f);
    CharacterManager::startPathFind(hero, FieldType::Field1_2, [] {}, false);
    ASSERT_EQ(CharacterManager::m_pathFindingCoroutines.size(), 2u);
    // The handle is copied out before the clearing, because at() throws once the pet's entry is
    // gone.
    const engine::RoutineHandle petRoutine = CharacterManager::m_pathFindingCoroutines.at(&pet)->coroutine;
    ASSERT_TRUE(scene().routines().isRunning(petRoutine));
    characters->clearAllCharacter();
    EXPECT_TRUE(CharacterManager::m_pathFindingCoroutines.empty());
    EXPECT_TRUE(CharacterManager::m_autoHuntCoroutines.empty());
    // The maps are empty at once, but the routine is checked after one more frame. The maps are
    // then read again to show that no job registered itself anew during that frame.
    frames(1);
    EXPECT_FALSE(scene().routines().isRunning(petRoutine));
    EXPECT_TRUE(CharacterManager::m_pathFindingCoroutines.empty());
}

// The in-game scene with its fields, one case a run: every start of a game or field decides
// auto-play afresh from the record's saved switch, and a world-map walk's flags are gone once it
// has arrived.
enum class Start { WorldMapWalk, SavedSwitch, JobChange };
// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct StartCase {
    const char* name;
    Start start;
    bool switchOn;
};

class AutoPlayAtAStartTest : public test::IngameSceneTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        frames(1);
    }
    static FieldType onScreen() {
        const FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        return field != nullptr ? field->currentFieldType : FieldType::None;
    }
    // Frames until that field is on screen and its move has ended; false when it never was.
    bool arriveAt(FieldType field, int limit) {
        // The 30 further frames let a follow-up move begin. The condition is then checked again,
        // so a field that is reached and left at once does not count as an arrival.
        for (int n = 0; n < limit && (onScreen() != field || FieldManager::isFieldChanging); ++n) frames(1);
        frames(30);
        return onScreen() == field && !FieldManager::isFieldChanging;
    }
};

TEST_P(AutoPlayAtAStartTest, HuntsAsTheSwitchSaysAndNoWalkIsLeftPending) {
    const StartCase& c = GetParam();
    // The saved switch is on the record before its start.
    auto& list = *DataManager::currentGameData->characterDataList;
    auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Hero");
    list[0] = record;
    DataManager::refreshCharacterData(*record);
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    // Only the saved-switch start has the value on the record beforehand; the other two start
    // switched off and call setAutoPlay once the scene runs.
    record->isAutoPlayOn = c.start == Start::SavedSwitch && c.switchOn;
    // The walk starts one field earlier, so that all three starts end on Field1_2 and share the
    // checks below.
    IngameScene::playField(c.start == Start::WorldMapWalk ? FieldType::Field1_1 : FieldType::Field1_2, parts);
    ASSERT_NE(hero(), nullptr);
    frames(2);
    switch (c.start) {
        case Start::WorldMapWalk:
            CharacterManager::setAutoPlay(c.switchOn);
            FieldManager::autoMove(FieldType::Field1_2);
            ASSERT_TRUE(CharacterManager::isMovingToNextMap);
            // The limit is 7200 frames; the wait ends as soon as the field is reached.
            ASSERT_TRUE(arriveAt(FieldType::Field1_2, 60 * 120)) << "never arrived";
            break;
        case Start::SavedSwitch: break;
        case Start::JobChange: {
            // As the job change of a script does it: a unit of the new job and the start's decision.
            CharacterManager::setAutoPlay(c.switchOn);
            CharacterManager* characters = CharacterManager::instance();
            // The old unit goes back before the type changes, and startGame then spawns one from
            // the same record, which still carries the switch. The pointer from hero() is
            // therefore fetched anew afterwards.
            characters->recycleCharacter(hero());
            record->characterType = CharacterManager::CharacterType::Wizard;
            characters->startGame();
            QuestManager::instance()->startGame();
            frames(2);
            break;
        }
    }
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(onScreen(), FieldType::Field1_2);
    EXPECT_EQ(CharacterManager::isPlayingAutoHunt(*record), c.switchOn);
    EXPECT_FALSE(CharacterManager::isMovingToNextMap);
    EXPECT_FALSE(CharacterManager::isMovingToPrevMap);
    EXPECT_EQ(CharacterManager::targetMovingField, FieldType::None);
    FieldType walking = FieldType::None;
    // A hunt may itself be walking within Field1_2, so only a path finding toward another field
    // fails. The call on the left of && fills walking before it is compared.
    EXPECT_FALSE(CharacterManager::isPlayingPathFind(*record, walking) && walking != FieldType::Field1_2)
        << "still walking toward field " << static_cast<int>(walking);
}

INSTANTIATE_TEST_SUITE_P(Starts, AutoPlayAtAStartTest,
                         ::testing::Values(StartCase{"WorldMapWalkOnAutoThenArrival", Start::WorldMapWalk, true},
                                           StartCase{"StartWithTheSavedSwitchOn", Start::SavedSwitch, true},
                                           StartCase{"JobChangeWhileOnAuto", Start::JobChange, true},
                                           StartCase{"WorldMapWalkWithAutoOff", Start::WorldMapWalk, false},
                                           StartCase{"StartWithTheSavedSwitchOff", Start::SavedSwitch, false},
                                           StartCase{"JobChangeWithAutoOff", Start::JobChange, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
