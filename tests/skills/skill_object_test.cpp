/*
 * Checks when a pooled skill object returns to its pool and leaves the object list of its cast.
 * The fixture sets up field play on Field1_1, and its helper ties a spawned object to a cast entry
 * in the shared static map of SkillManager. The tests then change the player's field, the game
 * mode or the pause flag, run frames, and look at the pool and that list.
 */
#include "skills/skill_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "skills/skill_manager.h"
#include "support/skill_fixture.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Mode = GameManagerTypes::GameModeType;

// A skill object from its pool, spawned for a cast of the own warrior on Field1_1 in field play.
class SkillObjectTest : public test::SkillRecordsTest {
protected:
    static constexpr const char* kPool = "@TestSkillObject";
    static constexpr std::int64_t kCast = 4;

    void SetUp() override {
        SkillRecordsTest::SetUp();
        scene().find("Managers")->addComponent<ObjectPool>();
        ObjectPool::CreatePool<SkillObject>(*engine::Templates::base(std::string("Test/") + kPool), 1, false);
        GameManager::currentGameMode = Mode::Field;
        GameManager::isPause = false;
        me->currentFieldType = Field::Field1_1;
    }
    void TearDown() override {
        GameManager::isPause = false;
        SkillRecordsTest::TearDown();
    }
    // A skill object of that skill, registered with its cast.
    SkillObject* spawn(Skill skillType) {
        auto cast = std::make_shared<SkillManager::SkillCoroutineData>();
        cast->caster = hero;
        cast->skillType = skillType;
        // The same id is used on each call, so a new cast replaces the entry of an earlier one;
        // the init and registration below must use this id too.
        SkillManager::totalSkillCoroutines[me][kCast] = cast;
        auto* object = ObjectPool::Spawn<SkillObject>(kPool);
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = skillType;
        object->initSkillObject(hero, skill, kCast);
        SkillManager::addSkillObject(me, kCast, &object->gameObject());
        return object;
    }
    // Both lookups throw if the entry is gone, so a count of 0 means the cast is still in the map
    // with an empty list.
    std::size_t registered() const { return SkillManager::totalSkillCoroutines.at(me).at(kCast)->totalSkillObjectList.size(); }

private:
    // Runs during static initialisation, before any SetUp asks for the template by this same path.
    static inline const bool registered_ =
        engine::Templates::add(std::string("Test/") + kPool, [](engine::GameObject& root) { root.addComponent<SkillObject>(); });
};

TEST_F(SkillObjectTest, InAnotherFieldOrModeItGoesBackOnItsFirstUnpausedFrameUnlessItsSkillRunsOn) {
    struct Case {
        std::string name;
        Skill skill;
        Field field;
        Mode mode;
        bool recycled;
    };
    for (const Case& c : {
             Case{"the same field", Skill::Meteor, Field::Field1_1, Mode::Field, false},
             Case{"another field", Skill::Meteor, Field::Field1_2, Mode::Field, true},
             Case{"another mode", Skill::ArrowRain, Field::Field1_1, Mode::Dungeon, true},
             Case{"a skill that runs on", Skill::ElectricField, Field::Field1_2, Mode::Field, false},
         }) {
        SCOPED_TRACE(c.name);
        // The previous case may have left another field or mode behind, and the object has to be
        // spawned at the starting place before the move.
        me->currentFieldType = Field::Field1_1;
        GameManager::currentGameMode = Mode::Field;
        SkillObject* object = spawn(c.skill);
        me->currentFieldType = c.field;
        GameManager::currentGameMode = c.mode;
        // The move is already made here, so three paused frames show that pausing holds the
        // recycling back; the single unpaused frame then decides.
        GameManager::isPause = true;
        frames(3);
        EXPECT_TRUE(ObjectPool::IsExistCurrentPool(object)) << "paused";
        GameManager::isPause = false;
        frames(1);
        EXPECT_EQ(ObjectPool::IsExistCurrentPool(object), !c.recycled);
        // It leaves its cast's list as it goes.
        EXPECT_EQ(registered(), c.recycled ? 0u : 1u);
        // The two cases that stay, Meteor in the same field and ElectricField, are recycled by
        // hand, so the list ends empty in all four.
        if (!c.recycled) object->recycleSkillObject();
        EXPECT_EQ(registered(), 0u);
        SkillManager::totalSkillCoroutines.clear();
    }
}

TEST_F(SkillObjectTest, BeforeItIsInitialisedItStaysWhereverThePlayIs) {
    auto* object = ObjectPool::Spawn<SkillObject>(kPool);
    // The object came straight from the pool without initSkillObject, so the field change that
    // recycles Meteor above must leave it alone.
    me->currentFieldType = Field::Field1_2;
    frames(2);
    EXPECT_TRUE(ObjectPool::IsExistCurrentPool(object));
    // Without a registered cast it only goes back to its pool.
    object->m_caster = hero;
    object->recycleSkillObject();
    EXPECT_FALSE(ObjectPool::IsExistCurrentPool(object));
}

}  // namespace
