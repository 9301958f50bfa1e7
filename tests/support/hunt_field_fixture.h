#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "support/character_field_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/damage_text_object.h"
#include "units/hp_gauge_object.h"
#include "units/targeting_mark_object.h"

namespace test {

// A HUD that keeps the text gain lines.
class RecordingHud : public UIWindowIngame {
    VELOR_CLASS(RecordingHud)
public:
    using UIWindowIngame::setGainText;
    void setGainText(const std::string& text, double value) override { textGains.emplace_back(text, value); }
    std::vector<std::pair<std::string, double>> textGains;
};

// The three-storey field (Field1_1, two spawners) in the field mode with the real balance tables,
// the monster manager and pools, the HUD, and the current warrior "Velor" standing on the floor.
class HuntFieldTest : public CharacterFieldTest {
protected:
    void SetUp() override {
        CharacterFieldTest::SetUp();
        engine::Random::setSeed(7);
        engine::GameObject& managers = *scene().find("Managers");
        monsters = &managers.addComponent<MonsterManager>();
        managers.addComponent<FeverManager>();
        managers.addComponent<DropItemManager>();
        auto& canvas = scene().createObject("WorldCanvas");
        canvas.addComponent<engine::ui::Canvas>().renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
        CachedManager::instance()->hpGaugeParentRectTransform = &engine::ui::rectOf(scene().createObject("Gauges", &canvas));
        hud = &scene().createObject("HUD").addComponent<RecordingHud>();
        hud->monsterInformation = &scene().createObject("Info").addComponent<MonsterInformationObject>();

        pool<MonsterObject>("Ingame/@Monster", 12);
        pool<engine::GameObject>("Ingame/@OrbMarkObject", 2);
        pool<HPGaugeObject>("UI/@HPGauge", 4);
        pool<TargetingMarkObject>("Ingame/@TargetingMarkObject", 1);
        for (const char* text : {"@MonsterPhysicalDamage", "@MonsterMagicalDamage", "@CriticalDamage", "@MagicalCriticalDamage"})
            pool<DamageTextObject>(std::string("Ingame/") + text, 4);
        pool<CharacterObject>("Ingame/Characters/@Warrior", 4);

        me->currentPosition = DataManager::SerializableVector3(-13.0f, -2.8f);
        me->currentFieldType = FieldManager::FieldType::Field1_1;
        hero = characters->spawnCharacter(me, true);
        ASSERT_NE(hero, nullptr);
        // The field was made before the mode was set: made again, as a visit.
        visit();
    }
    void TearDown() override {
        AIManager::currentPartyCharacterList.clear();
        CharacterFieldTest::TearDown();
    }
    template <class T>
    void pool(const std::string& templateName, int count) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, false);
    }
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    // The player leaves the field: the monsters are cleared before the field goes.
    void leave() {
        monsters->endGame();
        fields->clearField();
    }
    // The field made and initialised again as that field, as on a return.
    void visit(FieldManager::FieldType type = FieldManager::FieldType::Field1_1) {
        if (fields->currentFieldObject) leave();
        me->currentFieldType = type;
        load("ThreeStorey", kThreeStoreyFieldText);
        if (type != FieldManager::FieldType::Field1_1) field->initField(type);
    }
    MonsterSpawner& spawner(std::size_t i) { return *field->totalMonsterSpawnerList.at(i); }
    // A spawner's only monster.
    MonsterObject* monsterOf(std::size_t i) {
        auto& list = spawner(i).currentLinkingMonsterList;
        return list.size() == 1 ? list.front().get() : nullptr;
    }
    // Another character on the field, in the party or not.
    CharacterObject& other(const std::string& name, bool inParty) {
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, name);
        record->currentPosition = DataManager::SerializableVector3(-12.0f, -2.8f);
        CharacterObject* unit = characters->spawnCharacter(record, false);
        EXPECT_NE(unit, nullptr);
        if (inParty) AIManager::currentPartyCharacterList.push_back(record);
        return *unit;
    }
    // A hit by the unit that takes the monster's whole HP.
    static void kill(MonsterObject& m, UnitObject* by) {
        for (int i = 0; i < 50 && !m.isDead(); ++i) m.decreaseHP(m.maxHP * 1000.0 + 1e6, 0.0, by, false, true, 1.0f, false, false);
    }
    static std::size_t listed() { return MonsterManager::totalCurrentFieldMonsterList.size(); }

    MonsterManager* monsters = nullptr;
    RecordingHud* hud = nullptr;
    CharacterObject* hero = nullptr;
};

}  // namespace test
