#pragma once

#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "scenes/ingame_scene.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "world/field_manager.h"

namespace test {

// The in-game scene built on a headless runtime, saving into a folder of its own. Subclasses add
// their own set-up after calling SetUp and step the first frame themselves.
class IngameSceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Files::setDataPath(folder.path());
        // The scene's tests play as the --skip-tutorials runs: no tutorial takes the input.
        TutorialManager::isHeldBack = true;
        // Nor does quest auto-play walk the character off for its quest (as the --field runs).
        QuestManager::isQuestAutoPlayHeld = true;
        std::string warning;
        parts = IngameScene::build(scene(), warning);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }

    // The current character's object (the game start may make a new one).
    static CharacterObject* hero() { return CharacterManager::instance()->currentCharacterObject(); }
    // The account's own warrior called name, in slot 0 and playing that field; its record.
    std::shared_ptr<DataManager::CharacterData> playWarrior(FieldManager::FieldType field, const std::string& name) {
        auto& list = *DataManager::currentGameData->characterDataList;
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, name);
        list[0] = record;
        DataManager::refreshCharacterData(*record);
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        IngameScene::playField(field, parts);
        return record;
    }

    TempFolder folder;
    IngameScene::Parts parts;
};

}  // namespace test
