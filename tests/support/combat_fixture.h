#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/targeting_mark_object.h"
#include "units/unit_object.h"

namespace test {

// A scene with the game manager, the pools of the projectiles, their trails, the marks and the
// attack effects, the projectile manager and pooled monsters on the field's monster list; the
// unit base's floating texts are collected. Frames are 1/60 s of game time.
class CombatTest : public HeadlessTest {
protected:
    static constexpr const char* kMonsterPool = "@CombatTestMonster";

    void SetUp() override {
        HeadlessTest::SetUp();
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        managers = &scene().createObject("Managers");
        managers->addComponent<GameManager>();
        managers->addComponent<ObjectPool>();
        managers->addComponent<ResourcesManager>();
        projectiles = &managers->addComponent<ProjectileManager>();
        pool<ProjectileObject>("Ingame/@Projectile", 4);
        pool<TargetingMarkObject>("Ingame/@TargetingMarkObject", 2);
        for (const char* effect : {"@ProjectileEffect_ZeusArcher", "@ProjectileEffect_ZeusWizard", "@Effect_WarriorRangedAttack",
                                   "@Effect_ChargedSmashAttackEffect", "@Effect_GroundExplosion", "@Effect_TargetingMarkBrokenEffect"})
            pool<engine::GameObject>(std::string("Ingame/Effects/") + effect, 1);
        pool<MonsterObject>(std::string("Test/") + kMonsterPool, 3);
        UnitObject::floatingTextHook() = [this](const UnitObject::FloatingText& t) { texts.push_back(t); };
    }
    void TearDown() override {
        UnitObject::floatingTextHook() = nullptr;
        GameManager::isPause = false;
        HeadlessTest::TearDown();
    }

    // The pool named after the template's last part.
    template <class T>
    void pool(const std::string& templateName, int count) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, false);
    }
    // A pooled monster standing at (x, y) with hp, listed on the field.
    MonsterObject& monster(float x, float y = 0.0f, double hp = 100.0) {
        auto* m = ObjectPool::Spawn<MonsterObject>(kMonsterPool, {x, y, 0.0f});
        m->currentStat = std::make_shared<UnitManager::StatData>();
        m->currentHP = m->maxHP = hp;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(m);
        return *m;
    }
    std::size_t inUse(const char* poolName) const { return ObjectPool::instance()->usingCount(poolName); }
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    engine::GameObject* managers = nullptr;
    ProjectileManager* projectiles = nullptr;
    std::vector<UnitObject::FloatingText> texts;

private:
    static inline const bool registered_ = engine::Templates::add(std::string("Test/") + kMonsterPool, [](engine::GameObject& root) {
        root.addComponent<MonsterObject>();
    });
};

}  // namespace test
