#pragma once

#include <memory>
#include <string>
#include <vector>

#include <utility>

#include "characters/character_manager_types.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "engine/scene/templates.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "skills/skill_manager_types.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"
#include "units/damage_text_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/targeting_mark_object.h"
#include "units/unit_object.h"

namespace test {

// A monster that notes every hit it takes in the order they come.
class CombatTestMonster : public MonsterObject {
    VELOR_CLASS(CombatTestMonster)
public:
    struct Hit {
        const MonsterObject* monster;
        double physical;
        double magical;
        bool isCritical;
        bool isSkill;
        float textScale;
    };
    static inline std::vector<Hit> hitLog;
    // The monsters of the log in order.
    static std::vector<const MonsterObject*> hitMonsters() {
        std::vector<const MonsterObject*> out;
        for (const Hit& h : hitLog) out.push_back(h.monster);
        return out;
    }
    void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                    float damageTextScale, bool forceDamage, bool isIgnoreInvincible) override {
        hitLog.push_back({this, physicalDamage, magicalDamage, isCritical, isSkill, damageTextScale});
        MonsterObject::decreaseHP(physicalDamage, magicalDamage, attacker, isCritical, isSkill, damageTextScale, forceDamage,
                                  isIgnoreInvincible);
    }
};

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
        for (const char* text : {"@MonsterPhysicalDamage", "@MonsterMagicalDamage", "@CriticalDamage", "@MagicalCriticalDamage"})
            pool<DamageTextObject>(std::string("Ingame/") + text, 2);
        UnitObject::floatingTextHook() = [this](const UnitObject::FloatingText& t) { texts.push_back(t); };
        CombatTestMonster::hitLog.clear();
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
        root.addComponent<CombatTestMonster>();
    });
};

// A character of a job facing right at the origin with plain stats (PhysicalDamage 100 and
// BaseAttackSpeed 0.5 make a basic attack 90 to 110), and the balance rows its passives need.
class AttackTest : public CombatTest {
protected:
    using Job = CharacterManagerTypes::CharacterType;
    using Skill = SkillManagerTypes::SkillType;
    using Stat = StatManagerTypes::StatType;

    void SetUp() override {
        CombatTest::SetUp();
        managers->addComponent<BalanceManager>();
        skillRows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
        BalanceManager::currentBalanceData()->skillData = skillRows;
        engine::Random::setSeed(33);
    }
    template <class T>
    T& character(Job job) {
        auto& c = scene().createObject("Hero").addComponent<T>();
        c.currentCharacterType = job;
        c.currentCharacterData = std::make_shared<DataManager::CharacterData>();
        c.currentCharacterData->characterType = job;
        c.currentCharacterData->isMine = true;
        c.isMine = true;
        UnitManager::StatData& base = baseStat(job);
        for (auto [stat, value] : {std::pair{Stat::PhysicalDamage, 100.0}, std::pair{Stat::BaseAttackSpeed, 0.5},
                                   std::pair{Stat::CriticalDamage, 150.0}, std::pair{Stat::AttackRange, 3.0}})
            base.setValue(stat, value);
        c.currentStat = std::make_shared<UnitManager::StatData>(base);
        c.currentHP = c.maxHP = 1000.0;
        c.setDirection(MovingObject::Direction::Right);
        c.refreshRectSize();
        return c;
    }
    // The job's base row, which a stat refresh rebuilds the character's stats from.
    static UnitManager::StatData& baseStat(Job job) {
        auto& rows = BalanceManager::currentBalanceData()->characterBaseData;
        if (!rows) rows = std::make_shared<record::OrderedMap<Job, std::shared_ptr<BalanceManager::UnitData>>>();
        auto& row = (*rows)[job];
        if (!row) row = std::make_shared<BalanceManager::UnitData>();
        if (!row->unitBaseStat) row->unitBaseStat = std::make_shared<UnitManager::StatData>();
        return *row->unitBaseStat;
    }
    // A balance row of an active skill of the job and tier, with a 5 s cool-down and its two values.
    void activeSkillRow(Job job, Skill type, int tier, double value1, double value2 = 0.0) {
        auto row = std::make_shared<BalanceManager::SkillData>();
        row->skillType = type;
        row->usingCharacterType = job;
        row->jobIndex = tier;
        row->castType = SkillManagerTypes::SkillCastType::Active;
        row->cooltime = 5.0f;
        row->firstSkillValue = {value1, 0.0};
        row->secondSkillValue = {value2, 0.0};
        (*skillRows)[type] = row;
    }
    // The character has learned a passive whose value 1 is value (a percentage), and value 2 value2.
    void passive(CharacterObject& c, Skill type, double value, double value2 = 0.0) {
        auto row = std::make_shared<BalanceManager::SkillData>();
        row->skillType = type;
        row->usingCharacterType = c.currentCharacterType;
        row->jobIndex = 1;
        row->castType = SkillManagerTypes::SkillCastType::Passive;
        row->firstSkillValue = {value, 0.0};
        row->secondSkillValue = {value2, 0.0};
        (*skillRows)[type] = row;
        auto& skills = c.currentCharacterData->skillDataList;
        if (!skills) skills = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->isUnlocked = true;
        (*skills)[type] = skill;
        SkillManager::refreshSkillStat(*c.currentCharacterData);
    }
    // Every learned passive is gone from the balance rows; the characters' skill values follow.
    void forgetPassives() {
        skillRows->clear();
        for (const CharacterObject* c : scene().findAll<CharacterObject>(true))
            if (c->currentCharacterData != nullptr) SkillManager::refreshSkillStat(*c->currentCharacterData);
    }
    // A running 30 s buff of that kind with that value, started as its skill starts it; the
    // character keeps the plain stats it was given (the start rebuilds them from the rows).
    void buff(CharacterObject& c, BuffManager::BuffType type, double value) {
        const auto stat = c.currentStat;
        const double hp = c.currentHP;
        const double maxHp = c.maxHP;
        BuffManager::startBuff(&c, type, 30.0f, value, nullptr);
        c.currentStat = stat;
        c.maxHP = maxHp;
        c.currentHP = hp;
    }
    // HP lost since the last reset to full, and the reset.
    static double taken(const MonsterObject& m) { return m.maxHP - m.currentHP; }
    static void heal(MonsterObject& m) { m.currentHP = m.maxHP; }

    std::shared_ptr<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>> skillRows;
};

}  // namespace test
