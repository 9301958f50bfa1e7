#pragma once

#include <memory>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "support/three_storey_field.h"

namespace test {

// The three-storey field in the field mode, running at normal speed, with helpers for the game
// manager and an account whose current character is the warrior "Velor".
class FieldModeTest : public ThreeStoreyFieldTest {
protected:
    void SetUp() override {
        ThreeStoreyFieldTest::SetUp();
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        GameManager::currentGameMode = GameManager::GameModeType::Field;
    }
    void TearDown() override {
        GameManager::currentGameMode = GameManager::GameModeType::None;
        ThreeStoreyFieldTest::TearDown();
    }

    // The scene's "Managers" object with a game manager on it.
    engine::GameObject& managersWithGame() {
        engine::GameObject& managers = *scene().find("Managers");
        managers.addComponent<GameManager>();
        return managers;
    }
    // A new account whose current character (index 1) is the player's own warrior "Velor".
    static std::shared_ptr<DataManager::CharacterData> accountWithWarrior() {
        auto data = std::make_shared<DataManager::GameData>();
        auto me = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Velor");
        me->isMine = true;
        (*data->characterDataList)[1] = me;
        data->currentPlayingCharacterIndex = 1;
        DataManager::currentGameData = data;
        return me;
    }
};

}  // namespace test
