/*
 * Builds the least a hero's unit test needs: a headless scene, a managers object and one hero with
 * 100 health and fresh character data. The character manager answers with whichever character was
 * placed, so code asking it for the current one gets this hero. Orders are logged on their way to
 * the real handling, and SetUp must have run before monsters or skills are added, as they build on
 * its scene and hero.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager_types.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"

namespace test {

using Input = CharacterManager::InputType;

// A character that records the orders it is given.
class RecordingCharacter : public CharacterObject {
    VELOR_CLASS(RecordingCharacter)
public:
    void receiveOrder(Input inputType, bool isManualInput, std::function<void()> endAction) override {
        // Logged before the base call, so an order that leads to another is listed ahead of it. An
        // entry is the enum name followed by " manual" or " auto".
        orders.push_back(std::string(record::enumName(inputType)) + (isManualInput ? " manual" : " auto"));
        CharacterObject::receiveOrder(inputType, isManualInput, std::move(endAction));
    }
    std::vector<std::string> orders;
};

// The character manager with a chosen current character.
class PlacedCharacterManager : public CharacterManager {
    VELOR_CLASS(PlacedCharacterManager)
public:
    void place(CharacterObject* character) { placed = character; }
    CharacterObject* currentCharacterObject() const override { return placed.get(); }
    engine::Ref<CharacterObject> placed;
};

// A scene with the game manager and a placed recording character; the tests of each class derive
// their suite from it under the class's name.
class PlacedHeroTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        characters = &managers.addComponent<PlacedCharacterManager>();
        hero = &scene().createObject("Hero").addComponent<RecordingCharacter>();
        // learn reaches through this pointer without a null check, so it has to be set before a
        // test body runs.
        hero->currentCharacterData = std::make_shared<DataManager::CharacterData>();
        hero->currentHP = hero->maxHP = 100.0;
        characters->place(hero);
    }
    MonsterObject& monster(float x, float y, double hp = 10.0) {
        auto& m = scene().createObject("Monster").addComponent<MonsterObject>();
        m.transform().setLocalPosition({x, y, 0.0f});
        m.currentHP = m.maxHP = hp;
        // Nothing else here puts the monster on the field list, so code that walks the list would
        // miss it without this.
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        return m;
    }
    std::shared_ptr<DataManager::SkillData> learn(SkillManagerTypes::SkillType type, bool unlocked, float cooltime) {
        auto& skills = hero->currentCharacterData->skillDataList;
        // The first skill learned makes the list; later ones join it, and learning the same type
        // again replaces its entry.
        if (!skills) skills = std::make_shared<record::OrderedMap<SkillManagerTypes::SkillType, std::shared_ptr<DataManager::SkillData>>>();
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->isUnlocked = unlocked;
        skill->remainCooltime = cooltime;
        (*skills)[type] = skill;
        // The same object the list holds, so a test can change its cool-down or lock later and the
        // hero sees it.
        return skill;
    }
    PlacedCharacterManager* characters = nullptr;
    RecordingCharacter* hero = nullptr;
};

}  // namespace test
