#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "support/character_field_fixture.h"
#include "support/recording_dialog.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace test {

// The simulated players' manager with the re-placement recorded instead of done (" changed" after
// the name of one called after a field change).
class RecordingAIManager : public AIManager {
    VELOR_CLASS(RecordingAIManager)
public:
    using AIManager::refreshAICharacter;
    void refreshAICharacter(const CharacterDataRef& record, bool isCalledFromFieldChanged) override {
        const std::string name = record != nullptr ? record->characterName : std::string("null");
        refreshed.push_back(name + (isCalledFromFieldChanged ? " changed" : ""));
    }
    std::vector<std::string> refreshed;
};

// The player's warrior on Field1_1 (the three-storey field) with the recording manager, a recording
// dialog, a server clock the test sets and the simulated players' draws answered by `roll` and
// kept in `draws`. A suite adds what it needs, then calls startHero: the sturdy warrior at x = -12,
// the manager's start-up (which reloads the empty list of simulated players) and a friend "Friend".
class AIPartyFieldTest : public CharacterFieldTest {
protected:
    void SetUp() override {
        CharacterFieldTest::SetUp();
        ai = &scene().find("Managers")->addComponent<RecordingAIManager>();
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        dialog->install();
        engine::Time::setUtcSource([this] { return clock; });
        AIManager::setRandomSource([this](int min, int max) {
            draws.emplace_back(min, max);
            return roll;
        });
        me->currentFieldType = FieldManager::FieldType::Field1_1;
    }
    void TearDown() override {
        AIManager::setRandomSource(nullptr);
        engine::Time::setUtcSource(nullptr);
        CharacterFieldTest::TearDown();
    }
    void startHero() {
        hero = startSturdyWarrior();
        ASSERT_NE(hero, nullptr);
        frames(1);
        DataManager::currentGameData->friendList->push_back(std::make_shared<DataManager::FriendData>(DataManager::FriendData{"Friend"}));
        ai->refreshed.clear();
    }

    RecordingAIManager* ai = nullptr;
    RecordingDialog* dialog = nullptr;
    CharacterObject* hero = nullptr;
    engine::Time::UtcClock::time_point clock{std::chrono::seconds(1700000000)};
    int roll = 0;
    std::vector<std::pair<int, int>> draws;
};

}  // namespace test
