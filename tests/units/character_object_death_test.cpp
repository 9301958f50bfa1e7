// A playing character's death per game mode, the Doctor skin's revival, the automatic rebirth
// countdown and the camera's shake, in the in-game scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/camera_follow.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/state_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/util/random.h"
#include "scenes/ingame_scene.h"
#include "support/ingame_scene_fixture.h"
#include "ui/windows/ui_window_die.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using Field = FieldManager::FieldType;
using State = StateManager::State;

// Each test plays a warrior on a field, kills it and goes on through the die window. The record
// and the field on screen are checked separately, because a death writes the town into the record
// at once while the field changes only with the rebirth.
class CharacterDeathTest : public test::IngameSceneTest {
protected:
    // The window comes from the scene, so the base set-up must run first. If an ASSERT fails here,
    // GoogleTest skips the test body, so the tests use both pointers unchecked.
    void SetUp() override {
        IngameSceneTest::SetUp();
        window = UIWindowDie::instance();
        ASSERT_NE(window, nullptr);
        timerObject = window->autoRebirthTimerObject.get();
        ASSERT_NE(timerObject, nullptr);
        frames(1);
    }
    // Has to come before kill() and the other helpers, which use the hero and the record it
    // provides.
    void play(Field field) {
        record = playWarrior(field, "Hero");
        ASSERT_NE(hero(), nullptr);
        frames(2);
    }
    // Ten times the maximum HP plus a million kills in one blow at whatever level. The state is
    // Die when the call returns, without a frame in between.
    void kill() { hero()->decreaseHP(hero()->maxHP * 10.0 + 1e6, 0.0, nullptr, false, false, 1.0f, true, true); }
    // Waits for a field change to finish, at most 600 frames or 10 s, so that one which never ends
    // shows up in a later check instead of hanging the test. The extra second lets the new field
    // come to rest; with no change running it is the whole wait.
    void settle() {
        for (int n = 0; FieldManager::isFieldChanging && n < 600; ++n) frames(1);
        frames(60);
    }
    // Waits for pending saves first, or the file could still hold the state before the death. The
    // result is null when there is no file, so callers check it before use.
    std::shared_ptr<DataManager::GameData> saved() {
        EXPECT_TRUE(DataManager::waitForSaves());
        std::string error;
        const auto text = engine::Files::readAll(DataManager::getGameDataPath());
        return text ? decodeSave(*text, error) : nullptr;
    }

    // An unset isOpen counts as closed.
    bool dieWindowOpen() const { return window->isOpen.value_or(false); }
    // After a rebirth: up in World_1 at full HP, the die window shut.
    void expectUpInTheFirstTown() {
        settle();
        EXPECT_EQ(FieldManager::instance()->currentFieldObject->currentFieldType, Field::World_1);
        EXPECT_EQ(hero()->currentState, State::Idle);
        EXPECT_DOUBLE_EQ(hero()->currentHP, hero()->maxHP);
        EXPECT_FALSE(dieWindowOpen());
    }

    UIWindowDie* window = nullptr;
    engine::GameObject* timerObject = nullptr;
    std::shared_ptr<DataManager::CharacterData> record;
};

TEST_F(CharacterDeathTest, AFieldDeathTakesItsShareOfThePenaltyAndWakesTheRecordInTown) {
    play(Field::Field1_2);
    record->characterLevel = 5;
    // The call takes no level, so the record's level is set before it.
    const double penalty = LevelManager::getExpByPercent(15.0);
    ASSERT_GT(penalty, 0.0);
    record->exp = penalty / 4.0;  // 100 of 400
    kill();
    EXPECT_EQ(hero()->currentState, State::Die);
    EXPECT_TRUE(dieWindowOpen());
    // Only what the record has can be lost: it holds a quarter of the penalty, so 15 / 4 = 3.75 %
    // is reported and the experience ends at 0, not below.
    EXPECT_DOUBLE_EQ(CharacterManager::decreasedExpPercent, 3.75);
    EXPECT_DOUBLE_EQ(record->exp, 0.0);
    // The place of the fall is kept apart from the record, which already names the town; the way
    // back on auto is taken from here.
    EXPECT_EQ(CharacterManager::dieBeforeField, Field::Field1_2);
    EXPECT_EQ(record->currentFieldType, Field::World_1);
    EXPECT_FALSE(timerObject->activeSelf()) << "a new character has no automatic rebirth";
    // Saved with force at once.
    const auto file = saved();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->characterDataList->at(0)->currentFieldType, Field::World_1);
    // The body stays on the field it fell on until the rebirth.
    frames(120);
    EXPECT_EQ(FieldManager::instance()->currentFieldObject->currentFieldType, Field::Field1_2);
    EXPECT_EQ(hero()->currentState, State::Die);

    window->rebirthEvent(false);
    expectUpInTheFirstTown();

    // With more experience than the penalty the whole 15 % goes.
    record->exp = penalty * 2.0;
    kill();
    EXPECT_DOUBLE_EQ(CharacterManager::decreasedExpPercent, 15.0);
    EXPECT_DOUBLE_EQ(record->exp, penalty);
}

// Once the story has moved on to the second world the first one's town takes no travellers, yet a
// character that fell on one of its fields still wakes there: the death already put the record in it.
TEST_F(CharacterDeathTest, ARebirthWakesInTheTownOfAWorldTheStoryHasWithdrawn) {
    play(Field::Field1_2);
    record->questData = std::make_shared<DataManager::QuestData>();
    record->questData->currentQuestIndex = 40;
    // Makes sure that this quest index really closes the town; without it the test would pass
    // without trying the case it is about.
    ASSERT_FALSE(FieldManager::isAvailableField(Field::World_1));
    kill();
    ASSERT_EQ(record->currentFieldType, Field::World_1);
    window->rebirthEvent(false);
    expectUpInTheFirstTown();
}

TEST_F(CharacterDeathTest, TheDoctorSkinsRevivalSkipsAllOfTheDeathHandling) {
    play(Field::Field1_2);
    // Takes off the other skins so that Doctor is the one being worn.
    for (const auto& skin : *record->characterSkinDataList) skin->isEquipped = false;
    auto doctor = std::make_shared<DataManager::CharacterSkinData>();
    doctor->skinType = CharacterSkinManager::CharacterSkinType::Doctor;
    doctor->isEquipped = true;
    record->characterSkinDataList->push_back(doctor);
    record->exp = 50.0;
    // A fixed seed makes the run of luck the same each time.
    engine::Random::setSeed(7);
    // A 50 % chance: die until one death is revived in place.
    bool revived = false;
    // At 50 % a miss in all 30 tries has a chance of about one in a billion.
    for (int attempt = 0; attempt < 30 && !revived; ++attempt) {
        // Read anew on each try, because a handled death takes experience away and the revival is
        // compared with the value just before it.
        const double exp = record->exp;
        kill();
        ASSERT_EQ(hero()->currentState, State::Die);
        // The window tells the two outcomes apart: a handled death opens it, a revival leaves it
        // shut.
        if (dieWindowOpen()) {
            // Handled: reborn in town and back to the field for the next try.
            window->rebirthEvent(false);
            settle();
            // The rebirth left the character in town, while the checks below expect it to be
            // revived on Field1_2.
            FieldManager::instance()->goToField(Field::Field1_2, true, nullptr);
            settle();
            continue;
        }
        revived = true;
        EXPECT_EQ(record->exp, exp);
        EXPECT_EQ(record->currentFieldType, Field::Field1_2);
        frames(60);
        EXPECT_EQ(hero()->currentState, State::Die) << "the revival waits 2 s";
        // Checked on the revival's frame: the field's monsters may strike the moment it stands.
        for (int n = 0; n < 90 && hero()->currentState == State::Die; ++n) frames(1);
        EXPECT_EQ(hero()->currentState, State::Idle);
        EXPECT_DOUBLE_EQ(hero()->currentHP, hero()->maxHP);
        EXPECT_FALSE(dieWindowOpen());
    }
    EXPECT_TRUE(revived);
}

TEST_F(CharacterDeathTest, AutomaticRebirthNeedsAllThreeConditionsAndStandsStillWhilePaused) {
    play(Field::Field1_2);
    struct Case {
        bool isAutoRebirth;
        int autoLevel;
        bool autoPlaying;
        bool countdown;
    };
    // The first three cases each miss a single condition: level 16 instead of 17, the option off,
    // or no auto hunt. The last one meets them all.
    for (const Case& c : {Case{true, 16, true, false}, Case{false, 17, true, false}, Case{true, 17, false, false},
                          Case{true, 17, true, true}}) {
        SCOPED_TRACE(std::to_string(c.autoLevel) + (c.isAutoRebirth ? " on" : " off") + (c.autoPlaying ? " auto" : ""));
        record->isAutoRebirth = c.isAutoRebirth;
        // An own character's level is the account's; its record's own field says the opposite.
        DataManager::currentGameData->autoLevel = c.autoLevel;
        // Reading this field by mistake would give 30 in the first case and 1 in the last, turning
        // both outcomes round.
        record->autoLevel = c.autoLevel >= 17 ? 1 : 30;
        if (c.autoPlaying) CharacterManager::startAutoHunt(hero());
        // Switched on beforehand, so that an inactive timer afterwards was switched off by the
        // death and is not just left over.
        timerObject->setActive(true);
        kill();
        EXPECT_EQ(timerObject->activeSelf(), c.countdown);
        if (c.countdown) {
            // Half of the 10 s countdown, so the text shows 5.
            frames(300);  // 5 s
            EXPECT_TRUE(dieWindowOpen());
            EXPECT_EQ(window->autoRebirthTimerText->text(), "5");
            GameManager::setPause(true);
            // 600 frames are the full 10 s, enough to finish the countdown if the pause did not
            // hold it.
            frames(600);
            EXPECT_TRUE(dieWindowOpen()) << "the countdown ran while paused";
            EXPECT_EQ(window->autoRebirthTimerText->text(), "5");
            GameManager::setPause(false);
            // 5.5 s more makes 10.5 s of unpaused time, just past the end.
            frames(330);
            EXPECT_FALSE(dieWindowOpen()) << "no rebirth after 10 s";
            EXPECT_EQ(window->autoRebirthTimerText->text(), "0");
        } else {
            // 700 frames are 11.7 s; a countdown that was running unseen would have closed the
            // window by then.
            frames(700);
            EXPECT_TRUE(dieWindowOpen());
            window->rebirthEvent(false);
        }
        settle();
        // Auto hunt would otherwise carry over into the next case, where autoPlaying may be false.
        CharacterManager::stopAutoHunt(hero());
        FieldManager::instance()->goToField(Field::Field1_2, true, nullptr);
        settle();
        ASSERT_EQ(hero()->currentState, State::Idle);
    }
}

// Playing by itself, the character walks back from the town to the field it fell on and hunts
// there again; by hand it stays in town.
TEST_F(CharacterDeathTest, AfterADeathOnAutoTheCharacterWalksBackToItsField) {
    play(Field::Field1_2);
    // Auto has to come first: that pass ends back on Field1_2, where the second one dies. The pass
    // by hand ends in town and could not be followed by another death on the field.
    for (const bool autoPlaying : {true, false}) {
        SCOPED_TRACE(autoPlaying ? "on auto" : "by hand");
        CharacterManager::setAutoPlay(autoPlaying);
        if (!autoPlaying) CharacterManager::stopAutoHunt(hero());
        kill();
        EXPECT_EQ(CharacterManager::isMovingToMapBeforeDie, autoPlaying);
        window->rebirthEvent(false);
        settle();
        FieldManager::FieldType target = Field::None;
        if (autoPlaying) {
            EXPECT_TRUE(CharacterManager::isPlayingPathFind(*record, target));
            EXPECT_EQ(target, Field::Field1_2);
            // Walks for at most 7200 frames, two minutes, and stops as soon as the field is
            // reached.
            for (int n = 0; n < 60 * 120 && FieldManager::instance()->currentFieldObject->currentFieldType != Field::Field1_2; ++n)
                frames(1);
            settle();
            EXPECT_EQ(FieldManager::instance()->currentFieldObject->currentFieldType, Field::Field1_2);
            // Arriving uses up the way back: the flag is cleared and the auto hunt takes over.
            EXPECT_FALSE(CharacterManager::isMovingToMapBeforeDie);
            EXPECT_TRUE(CharacterManager::isPlayingAutoHunt(*record));
        } else {
            EXPECT_FALSE(CharacterManager::isPlayingPathFind(*record, target));
            EXPECT_EQ(FieldManager::instance()->currentFieldObject->currentFieldType, Field::World_1);
        }
    }
}

// After a death on auto, what follows decides whether the way back to that field is kept: the
// same character starting again walks back; leaving the game, or another character starting,
// forgets it, and that character walks nowhere by it.
enum class AfterDeath { TheSameCharacterStarts, LeavingTheGame, AnotherCharacterStarts };
struct AfterDeathCase {
    // Also becomes the end of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    AfterDeath next;
    bool keepsTheWayBack;
};

// WithParamInterface adds GetParam to the existing fixture without bringing in a second Test base.
class WayBackTest : public CharacterDeathTest, public ::testing::WithParamInterface<AfterDeathCase> {};

TEST_P(WayBackTest, TheWayBackBelongsToTheCharacterThatDied) {
    const AfterDeathCase& c = GetParam();
    play(Field::Field1_2);
    CharacterManager::setAutoPlay(true);
    kill();
    ASSERT_TRUE(CharacterManager::isMovingToMapBeforeDie);
    ASSERT_EQ(CharacterManager::dieBeforeField, Field::Field1_2);
    // The character whose path is checked at the end; it changes only when another one takes over.
    auto current = record;
    switch (c.next) {
        case AfterDeath::TheSameCharacterStarts: window->rebirthEvent(false); break;
        case AfterDeath::LeavingTheGame: GameManager::clearGame(); break;
        case AfterDeath::AnotherCharacterStarts: {
            // Another own character on auto becomes current and starts in the town.
            window->close(true);
            CharacterManager::instance()->recycleCharacter(hero());
            current = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, "Other");
            (*DataManager::currentGameData->characterDataList)[1] = current;
            DataManager::refreshCharacterData(*current);
            // On auto it would follow a way back that was still kept, so not walking shows that
            // the way was forgotten.
            current->isAutoPlayOn = true;
            DataManager::currentGameData->currentPlayingCharacterIndex = 1;
            FieldManager::instance()->goToField(Field::World_1, true, nullptr);
            break;
        }
    }
    settle();
    EXPECT_EQ(CharacterManager::isMovingToMapBeforeDie, c.keepsTheWayBack);
    EXPECT_EQ(CharacterManager::dieBeforeField, c.keepsTheWayBack ? Field::Field1_2 : Field::None);
    // After leaving the game there is no playing character whose path could be asked for.
    if (c.next == AfterDeath::LeavingTheGame) return;
    FieldManager::FieldType target = Field::None;
    const bool walking = CharacterManager::isPlayingPathFind(*current, target);
    // The target is compared as well, since a path to some other field would not be the dead
    // character's way back.
    EXPECT_EQ(walking && target == Field::Field1_2, c.keepsTheWayBack);
}

INSTANTIATE_TEST_SUITE_P(AfterADeathOnAuto, WayBackTest,
                         ::testing::Values(AfterDeathCase{"TheSameCharacterStarts", AfterDeath::TheSameCharacterStarts, true},
                                           AfterDeathCase{"LeavingTheGame", AfterDeath::LeavingTheGame, false},
                                           AfterDeathCase{"AnotherCharacterStarts", AfterDeath::AnotherCharacterStarts, false}),
                         [](const ::testing::TestParamInfo<AfterDeathCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterDeathTest, ADeathShakesTheCameraHalfASecondLaterUnlessTheOptionIsOff) {
    // In town, where no monster's blow shakes the camera too.
    play(Field::World_1);
    CameraShake* shake = CameraShake::instance();
    ASSERT_NE(shake, nullptr);
    const engine::Camera* camera = parts.cameraFollow->targetCamera.get();
    ASSERT_NE(camera, nullptr);
    // How far the shake swings the camera off the point the follow holds.
    const auto swing = [&] {
        const engine::Vector3 at = camera->transform().position();
        const engine::Vector3 held = parts.cameraFollow->transform().position();
        return std::hypot(at.x - held.x, at.y - held.y);
    };
    // Takes the largest swing over n frames, because a shaking camera passes near its resting
    // point and a single look could miss the movement.
    const auto mostSwingIn = [&](int n) {
        float most = 0.0f;
        for (int i = 0; i < n; ++i) {
            frames(1);
            most = std::max(most, swing());
        }
        return most;
    };
    engine::Random::setSeed(3);
    struct Case {
        std::string name;
        bool simulatedPlayer;
        bool option;
        bool shakes;
    };
    for (const Case& c : {Case{"the player's character", false, true, true}, Case{"the option off", false, false, false},
                          Case{"a simulated player", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Written on each pass, since the setting stays in the game data and the last case needs
        // it on again.
        DataManager::currentGameData->isCameraShakeOn = c.option;
        CharacterObject* dying = hero();
        if (c.simulatedPlayer) {
            auto other = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, std::string("Stranger"));
            const engine::Vector3 at = hero()->transform().position();
            other->currentPosition = DataManager::SerializableVector3(at.x + 1.0f, at.y);
            // A second unit dies beside the living hero, so this case shows that another
            // character's death shakes the camera too.
            dying = CharacterManager::instance()->spawnCharacter(other, false);
            ASSERT_NE(dying, nullptr);
        }
        dying->decreaseHP(dying->maxHP * 10.0 + 1e6, 0.0, nullptr, false, false, 1.0f, true, true);
        ASSERT_EQ(dying->currentState, State::Die);
        // 30 frames are 0.5 s, just short of the start. The next 20 reach 0.83 s and catch the
        // shake, and 30 more, to 1.33 s, see it finished.
        EXPECT_NEAR(mostSwingIn(30), 0.0f, 1e-5f) << "before 0.51 s";
        EXPECT_EQ(mostSwingIn(20) > 0.01f, c.shakes);
        frames(30);
        EXPECT_FALSE(shake->isRunning);
        EXPECT_NEAR(swing(), 0.0f, 1e-5f) << "the tilt is reset";
        // The hero did not die in this case, so there is no rebirth to run; the simulated player
        // goes back to its pool.
        if (c.simulatedPlayer) {
            ObjectPool::Recycle(dying);
            continue;
        }
        window->rebirthEvent(false);
        settle();
        ASSERT_EQ(hero()->currentState, State::Idle);
    }
}

}  // namespace
