// The first playable slice, headless: a new warrior walks from the first town through two fields
// by orders, dies to scripted hits, is reborn in town, walks on again, and its save reloads equal.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/state_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/time/time.h"
#include "scenes/ingame_scene.h"
#include "support/ingame_scene_fixture.h"
#include "ui/windows/ui_window_die.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using Field = FieldManager::FieldType;
using Order = CharacterManager::InputType;

class FirstSliceScenario : public test::IngameSceneTest {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        frames(1);
    }
    static void order(Order o) { CharacterManager::instance()->orderToCharacter(o, true); }
    Field onScreen() {
        FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        return field != nullptr ? field->currentFieldType : Field::None;
    }
    bool near(bool outPortal) {
        bool isInPortal = false;
        return FieldManager::isClosestPortal(hero()->transform().position().xy(), isInPortal) && isInPortal != outPortal;
    }
    // Walks toward a portal by orders and goes through it with Up; the field reached.
    Field through(bool outPortal) {
        order(outPortal ? Order::MoveRight : Order::MoveLeft);
        for (int n = 0; n < 3000 && !near(outPortal); ++n) run(1);
        order(Order::NoMoveInput);
        run(2);
        EXPECT_TRUE(near(outPortal)) << "never reached the " << (outPortal ? "out" : "in") << "-portal";
        order(Order::Up);
        run(1);
        EXPECT_TRUE(FieldManager::isFieldChanging) << "Up at the portal did not move";
        for (int n = 0; n < 600 && FieldManager::isFieldChanging; ++n) run(1);
        run(60);
        return onScreen();
    }
    void run(int n) {
        frames(static_cast<std::uint64_t>(n));
        ran += n;
    }

    int ran = 0;
};

TEST_F(FirstSliceScenario, ANewWarriorWalksDiesIsRebornAndItsSaveReloadsEqual) {
    IngameScene::playField(Field::World_1, parts);
    ASSERT_NE(hero(), nullptr);
    const auto record = CharacterManager::currentCharacterRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->characterType, CharacterManager::CharacterType::Warrior);
    run(60);

    EXPECT_EQ(through(true), Field::Field1_1);
    EXPECT_TRUE(near(false)) << "arrived away from the in-portal";
    EXPECT_EQ(through(true), Field::Field1_2);
    EXPECT_EQ(record->bestHighFieldType, Field::Field1_2);

    // Walks a little way in, then takes hits until it falls (each hit after the second of invincibility).
    order(Order::MoveRight);
    run(60);
    order(Order::NoMoveInput);
    run(30);
    for (int hit = 0; hit < 200 && hero()->currentState != StateManager::State::Die; ++hit) {
        hero()->decreaseHP(hero()->maxHP * 0.3, 0.0, nullptr, false, false, 1.0f, false, false);
        run(70);
    }
    ASSERT_EQ(hero()->currentState, StateManager::State::Die);
    EXPECT_EQ(record->currentFieldType, Field::World_1);
    EXPECT_EQ(CharacterManager::dieBeforeField, Field::Field1_2);
    UIWindowDie* window = UIWindowDie::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpen.value_or(false));
    run(180);

    // The player chooses the rebirth: back in town at full HP, at the in-portal.
    window->rebirthEvent(false);
    for (int n = 0; n < 600 && FieldManager::isFieldChanging; ++n) run(1);
    run(60);
    EXPECT_EQ(onScreen(), Field::World_1);
    EXPECT_EQ(hero()->currentState, StateManager::State::Idle);
    EXPECT_DOUBLE_EQ(hero()->currentHP, hero()->maxHP);
    EXPECT_FALSE(window->isOpen.value_or(false));

    // And walks back out to the first field and home again.
    EXPECT_EQ(through(true), Field::Field1_1);
    EXPECT_EQ(through(false), Field::World_1);
    EXPECT_TRUE(near(true)) << "arrived away from the out-portal";
    // The rest of the ten thousand frames in town.
    if (ran < 10000) run(10000 - ran);
    EXPECT_GE(ran, 10000);

    DataManager::saveData(true);
    ASSERT_TRUE(DataManager::waitForSaves());
    const auto text = engine::Files::readAll(DataManager::getGameDataPath());
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto reloaded = decodeSave(*text, error);
    ASSERT_NE(reloaded, nullptr) << error;
    EXPECT_EQ(encodeSave(reloaded), encodeSave(DataManager::currentGameData));
    const auto saved = reloaded->characterDataList->at(reloaded->currentPlayingCharacterIndex);
    EXPECT_EQ(saved->currentFieldType, Field::World_1);
    EXPECT_EQ(saved->bestHighFieldType, Field::Field1_2);
}

}  // namespace
