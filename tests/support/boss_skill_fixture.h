/*
 * Builds a field where a test can run one boss pattern at a time with repeatable numbers. Set-up
 * seeds the random source, swaps the bosses' balance rows for round stats, makes the pools and
 * starts the warrior last. A test then spawns bosses, positions the warrior, steps whole frames
 * and reads how many casts are registered. Bosses are shared with the game through the static
 * monster list, which tear-down empties.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/spine_manager.h"
#include "data/stat_manager.h"
#include "engine/scene/templates.h"
#include "engine/util/random.h"
#include "monsters/king_hermitcrab_bomb.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/character_field_fixture.h"
#include "units/hp_gauge_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/unit_follow_object.h"

namespace test {

// The three-storey field in the field mode with the monster and projectile managers, the kinds'
// skeletons, the pools of the bosses' patterns, and the warrior standing on the floor with 1e6 HP.
// The five bosses have 1000 HP, physical damage 10, magical damage 20, an attack interval of 2,
// speed 1 and reach 2; their own count-downs stay far away.
class BossSkillTest : public CharacterFieldTest {
protected:
    using Monster = MonsterManager::MonsterType;
    using Skill = MonsterManager::BossSkillType;
    using State = StateManager::State;
    using CC = UnitManager::CrowdControlType;

    void SetUp() override {
        CharacterFieldTest::SetUp();
        // Seeded after the base set-up, so the number of draws made there can't shift the sequence
        // a test sees.
        engine::Random::setSeed(11);
        engine::GameObject& managers = *scene().find("Managers");
        managers.addComponent<ResourcesManager>();
        monsters = &managers.addComponent<MonsterManager>();
        managers.addComponent<ProjectileManager>();
        engine::GameObject& spines = scene().createObject("Spines");
        // Kept inactive until the skeleton lists are loaded, so the component is never active with
        // empty lists.
        spines.setActive(false);
        spines.addComponent<SpineManager>().loadSkeletonDataLists();
        spines.setActive(true);
        using S = StatManager::StatType;
        auto& rows = *BalanceManager::currentBalanceData()->monsterBaseData;
        for (const Monster kind : {Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab, Monster::KingSlime}) {
            // Works on a copy of the row, which keeps its other columns. The copy still points at
            // the original's stats, so it gets a stat object of its own before values are set;
            // otherwise they would be written into the shared original.
            auto row = std::make_shared<BalanceManager::MonsterData>(*rows.at(kind));
            row->statData = std::make_shared<UnitManager::StatData>();
            for (auto [type, value] : {std::pair{S::BaseHp, 1000.0}, std::pair{S::PhysicalDamage, 10.0}, std::pair{S::MagicalDamage, 20.0},
                                       std::pair{S::BaseAttackSpeed, 2.0}, std::pair{S::MoveSpeed, 1.0}, std::pair{S::AttackRange, 2.0}})
                row->statData->setValue(type, value);
            // Puts the copy in the table under the same kind. Whoever already holds the earlier
            // row keeps the old stats, so this comes before bosses are spawned.
            rows[kind] = row;
        }
        pool<MonsterObject>("Ingame/@Monster", 3);
        pool<HPGaugeObject>("UI/@HPGauge", 2);
        pool<ProjectileObject>("Ingame/BossSkills/@BossSkill_MushroomMeteor", 12);
        pool<ProjectileObject>("Ingame/BossSkills/@BossSkill_PoisonMushroomMeteor", 12);
        pool<KingHermitcrabBomb>("Ingame/BossSkills/@BossSkill_KingHermitcrabBomb", 5);
        pool<UnitFollowObject>("Ingame/Effects/@Effect_Smoke", 1);
        for (const char* effect : {"@Effect_MeteorExplosion", "@Effect_KingScorpionExplosion", "@Effect_Roar",
                                   MonsterObject::bossAttackEffectPoolName, MonsterObject::ccWarningPoolName})
            pool<engine::GameObject>(std::string("Ingame/Effects/") + effect, 2);
        for (const char* icon : {"@CC_Stun", "@CC_Slow", "@CC_Silence"})
            pool<engine::GameObject>(std::string("Ingame/CrowdControlEffect/") + icon, 1);
        for (const char* text : {"@MonsterPhysicalDamage", "@MonsterMagicalDamage"})
            pool<DamageTextObject>(std::string("Ingame/") + text, 2);
        hero = startSturdyWarrior();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        // The list is static and outlives the fixture, so it is emptied while the scene its
        // monsters belong to still exists.
        MonsterManager::totalCurrentFieldMonsterList.clear();
        CharacterFieldTest::TearDown();
    }

    template <class T>
    void pool(const std::string& templateName, int count) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, false);
    }
    // A boss of that kind spawned as the spawners do on the ground below (x, -2.6), standing still
    // and listed, facing right, without a target.
    MonsterObject& boss(Monster kind, float x, float y = -2.6f) {
        auto* m = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {x, y, 0.0f});
        EXPECT_NE(m, nullptr);
        m->initMonster(kind, 1, false, true);
        m->initUnit();
        // From here on the boss's movement, state, facing and timers are set after both init
        // calls, so whatever those left behind is overridden.
        m->stopMove();
        m->setState(State::Idle);
        m->setDirection(MovingObject::Direction::Right);
        m->m_timerForAttack = m->m_timerForCCSkill = m->m_timerForSkill = m->m_timerForBossRaidSkill = 1000.0f;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(m);
        return *m;
    }
    void placeHero(float x, float y = -2.8f) {
        // Only x and y change; z stays as it was. The ground is worked out again at once because
        // the jump skips the normal movement that would lead there.
        hero->transform().setPosition({x, y, hero->transform().position().z});
        hero->updateStayingGround();
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 s gives 19.8, then 20.3, so 20 frames, where
    // plain truncation would run 19. The time must not be negative.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
    // The casts registered for the monster.
    static std::size_t casts(const MonsterObject& m) {
        // Looks up with find, so asking about a monster without casts returns 0 and adds no empty
        // entry to the static map.
        const auto found = MonsterManager::totalSkillCoroutines.find(&m);
        return found == MonsterManager::totalSkillCoroutines.end() ? 0u : found->second.size();
    }

    MonsterManager* monsters = nullptr;
    CharacterObject* hero = nullptr;
};

}  // namespace test
