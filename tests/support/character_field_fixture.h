#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/scene/templates.h"
#include "modes/quest_manager.h"
#include "monsters/monster_object.h"
#include "support/field_mode_fixture.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"

namespace test {

// The three-storey field in the field mode with the balance tables and texts loaded, an account
// whose current character is a warrior, the job pools from their templates, the pools of the
// character's damage texts, name label and bubble, and a pool of plain monsters ("@TestMonster").
class CharacterFieldTest : public FieldModeTest {
protected:
    void SetUp() override {
        FieldModeTest::SetUp();
        engine::GameObject& managers = managersWithGame();
        managers.addComponent<ObjectPool>();
        managers.addComponent<CachedManager>();
        managers.addComponent<ChatManager>();
        auto& balance = managers.addComponent<BalanceManager>();
        ASSERT_TRUE(balance.startLoadBalanceDataFromDocs({})) << BalanceManager::loadError();
        auto& texts = managers.addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        characters = &managers.addComponent<CharacterManager>();
        me = accountWithWarrior();

        for (const char* job : {"Ingame/Characters/@Warrior", "Ingame/Characters/@Archer", "Ingame/Characters/@Wizard"})
            ObjectPool::CreatePool<CharacterObject>(*engine::Templates::base(job), 1, false);
        for (const char* text : {"Ingame/@CharacterDamage", "Ingame/@EditableDamageText"})
            ObjectPool::CreatePool<DamageTextObject>(*engine::Templates::base(text), 2, false);
        ObjectPool::CreatePool<CharacterNameTextObject>(*engine::Templates::base("UI/@CharacterNameTextObject"), 1, false);
        ObjectPool::CreatePool<ChatBubbleObject>(*engine::Templates::base("UI/@ChatBubble"), 1, false);
        engine::Templates::add("Test/@TestMonster", [](engine::GameObject& root) { root.addComponent<MonsterObject>(); });
        ObjectPool::CreatePool<MonsterObject>(*engine::Templates::base("Test/@TestMonster"), 2, false);
    }
    // A record of that job standing at (x, y) of the field.
    static std::shared_ptr<DataManager::CharacterData> record(CharacterManager::CharacterType job, const std::string& name, float x,
                                                              float y) {
        auto r = std::make_shared<DataManager::CharacterData>(job, name);
        r->currentPosition = DataManager::SerializableVector3(x, y);
        return r;
    }
    // A monster from the test pool at (x, y) with that much HP.
    MonsterObject& monster(float x, float y, double hp) {
        auto* m = ObjectPool::Spawn<MonsterObject>("@TestMonster", {x, y, 0.0f});
        EXPECT_NE(m, nullptr);
        m->currentHP = m->maxHP = hp;
        return *m;
    }
    std::size_t inUse(const char* pool) const { return ObjectPool::instance()->usingCount(pool); }
    // The current warrior started on the floor at x = -12 with 1e6 HP, which monsters hardly dent.
    CharacterObject* startSturdyWarrior() {
        me->currentPosition = DataManager::SerializableVector3(-12.0f, -2.8f);
        characters->startGame();
        CharacterObject* warrior = characters->currentCharacterObject();
        if (warrior == nullptr) return nullptr;
        // The quest record's first read decides auto-play afresh, which refreshes the stats: before
        // the HP is raised.
        QuestManager::getCurrentQuestData(*me);
        warrior->currentHP = warrior->maxHP = 1e6;
        return warrior;
    }

    CharacterManager* characters = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

}  // namespace test
