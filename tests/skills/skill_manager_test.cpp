#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object_pool.h"
#include "core/record/record.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/scene/templates.h"
#include "skills/skill_manager.h"
#include "support/unit_fixture.h"
#include "support/listed_character.h"
#include "units/wizard_object.h"

namespace {

class SkillManagerTest : public test::PlacedHeroTest {};

// A balance table whose one row is the active skill Slice at 20 mana.
void useSliceRow(engine::Scene& scene) {
    using Skill = SkillManager::SkillType;
    scene.createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto slice = std::make_shared<BalanceManager::SkillData>();
    slice->skillType = Skill::Slice;
    slice->castType = SkillManager::SkillCastType::Active;
    slice->manaCost = 20.0;
    (*rows)[Skill::Slice] = slice;
    BalanceManager::currentBalanceData()->skillData = rows;
}

TEST_F(SkillManagerTest, ASkillCastIsRefusedAtOnceOrAnsweredOneFrameLater) {
    using Skill = SkillManager::SkillType;
    using CC = UnitManager::CrowdControlType;
    using State = StateManager::State;
    useSliceRow(scene());
    struct Case {
        std::string name;
        bool learned;
        bool unlocked;
        float cooltime;
        bool dead;
        State state;
        CC cc;
        double mana;
        bool casts;
    };
    for (const Case& c : {
             Case{"castable", true, true, 0.0f, false, State::Idle, CC::None, 50.0, true},
             Case{"mana exactly the cost", true, true, 0.0f, false, State::Move, CC::None, 20.0, true},
             Case{"slowed", true, true, 0.0f, false, State::Idle, CC::Slow, 50.0, true},
             Case{"not learned", false, true, 0.0f, false, State::Idle, CC::None, 50.0, false},
             Case{"locked", true, false, 0.0f, false, State::Idle, CC::None, 50.0, false},
             Case{"cooling down", true, true, 3.0f, false, State::Idle, CC::None, 50.0, false},
             Case{"dead", true, true, 0.0f, true, State::Idle, CC::None, 50.0, false},
             Case{"waiting", true, true, 0.0f, false, State::Wait, CC::None, 50.0, false},
             Case{"stunned", true, true, 0.0f, false, State::Idle, CC::Stun, 50.0, false},
             Case{"silenced", true, true, 0.0f, false, State::Idle, CC::Silence, 50.0, false},
             Case{"short of mana", true, true, 0.0f, false, State::Idle, CC::None, 19.9, false},
         }) {
        SCOPED_TRACE(c.name);
        hero->orders.clear();
        hero->currentCharacterData->skillDataList = nullptr;
        hero->currentHP = c.dead ? 0.0 : 100.0;
        hero->currentState = c.state;
        hero->currentMana = c.mana;
        hero->m_currentCCData.clear();
        if (c.cc != CC::None) {
            auto cc = std::make_shared<UnitManager::CrowdControlData>();
            cc->currentCCType = c.cc;
            hero->m_currentCCData.push_back(cc);
        }
        auto skill = c.learned ? learn(Skill::Slice, c.unlocked, c.cooltime) : std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = Skill::Slice;
        std::vector<bool> answers;
        SkillManager::castActiveSkill(hero, skill, true, [&answers](bool casted) { answers.push_back(casted); });
        if (!c.casts) {
            EXPECT_EQ(answers, std::vector<bool>{false});
            frames(2);
            EXPECT_TRUE(hero->orders.empty());
            continue;
        }
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(hero->orders.empty());
        frames(1);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(hero->orders, (std::vector<std::string>{"Skill manual"}));
    }
    std::vector<bool> answers;
    SkillManager::castActiveSkill(nullptr, nullptr, true, [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SkillManagerTest, ACasterBackInItsPoolByTheNextFrameCastsNothing) {
    using Skill = SkillManager::SkillType;
    engine::Templates::add("Test/@RecordingCharacter", [](engine::GameObject& root) { root.addComponent<test::RecordingCharacter>(); });
    useSliceRow(scene());
    scene().find("Managers")->addComponent<ObjectPool>();
    ObjectPool::CreatePool<CharacterObject>(*engine::Templates::base("Test/@RecordingCharacter"), 1, false);
    const auto skill = learn(Skill::Slice, true, 0.0f);
    struct Case {
        std::string name;
        bool recycled;
        bool spawnedAgain;
        bool casts;
    };
    for (const Case& c : {
             Case{"still out", false, false, true},
             Case{"back in its pool", true, false, false},
             Case{"out again for someone else", true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        auto* caster = ObjectPool::Spawn<test::RecordingCharacter>("@RecordingCharacter");
        ASSERT_NE(caster, nullptr);
        caster->currentCharacterData = hero->currentCharacterData;
        caster->currentHP = caster->maxHP = 100.0;
        caster->currentMana = 50.0;
        caster->orders.clear();
        std::vector<bool> answers;
        SkillManager::castActiveSkill(caster, skill, true, [&answers](bool casted) { answers.push_back(casted); });
        if (c.recycled) ObjectPool::Recycle(caster);
        if (c.spawnedAgain) {
            ASSERT_EQ(ObjectPool::Spawn<test::RecordingCharacter>("@RecordingCharacter"), caster);
        }
        frames(1);
        EXPECT_EQ(answers, std::vector<bool>{c.casts});
        EXPECT_EQ(caster->orders, c.casts ? std::vector<std::string>{"Skill manual"} : std::vector<std::string>{});
        if (ObjectPool::IsExistCurrentPool(caster)) ObjectPool::Recycle(caster);
    }
}

TEST_F(SkillManagerTest, SkillValuesAreZeroForACharacterThatCannotUseTheSkill) {
    using Skill = SkillManager::SkillType;
    EXPECT_EQ(SkillManager::getSkillValue(static_cast<const CharacterObject*>(nullptr), Skill::SwordMastery1, 1, true), 0.0);
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    learn(Skill::SwordMastery1, false, 0.0f);
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1)->currentSkillType, Skill::SwordMastery1);
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::Heal), nullptr);
}

TEST_F(SkillManagerTest, SkillRowsGateTheJobAndGiveTheLevelledValueAndTheManaCost) {
    using Skill = SkillManager::SkillType;
    using Job = CharacterManager::CharacterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto row = [&rows](Skill type, Job job, int jobIndex, SkillManager::SkillCastType cast) {
        auto r = std::make_shared<BalanceManager::SkillData>();
        r->skillType = type;
        r->usingCharacterType = job;
        r->jobIndex = jobIndex;
        r->castType = cast;
        r->firstSkillValue = {10.0, 2.5};
        r->secondSkillValue = {1.0, 1.0};
        r->manaCost = 20.0;
        r->isPercentMana = true;
        (*rows)[type] = r;
    };
    row(Skill::SwordMastery1, Job::Warrior, 1, SkillManager::SkillCastType::Passive);
    row(Skill::Slice, Job::Warrior, 2, SkillManager::SkillCastType::Active);
    BalanceManager::currentBalanceData()->skillData = rows;
    hero->currentCharacterData->characterType = Job::Warrior;
    hero->currentCharacterData->jobIndex = 1;
    learn(Skill::SwordMastery1, true, 0.0f)->level = 5;
    learn(Skill::Slice, true, 0.0f)->level = 3;

    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 10.0 + 2.5 * 4);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 2, true), 1.0 + 1.0 * 4);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero->currentCharacterData.get(), Skill::SwordMastery1, 1, false), 10.0);
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::Slice, true));  // job step 1 < 2
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::Slice, 1, true), 0.0);
    hero->currentCharacterData->characterType = Job::Archer;
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    hero->currentCharacterData->characterType = Job::Warrior;
    hero->currentCharacterData->jobIndex = 2;
    EXPECT_TRUE(SkillManager::isCanUseSkill(hero, Skill::Slice, true));

    std::vector<bool> answers;
    SkillManager::castActiveSkill(hero, SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1), true,
                                  [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // passive

    UnitManager::StatData stats;
    stats.setValue(StatManager::StatType::Mana, 300.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, false), 60.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, true), 20.0);
    EXPECT_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Heal, false), 0.0);
}

TEST_F(SkillManagerTest, TheWizardExplosionCostFallsWithManaConsumptionDecreaseUpToItsCap) {
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(nullptr), 0.6);
    struct Case {
        double decrease;
        double cost;
    };
    // The cap and the division are single precision.
    for (const Case& c : {Case{0.0, 0.6f}, Case{50.0, 0.6f / 1.5f}, Case{80.0, 0.6f / 1.8f}, Case{100.0, 0.6f / 1.8f}}) {
        auto stats = std::make_shared<UnitManager::StatData>();
        stats->setValue(StatManager::StatType::SkillManaConsumptionDecrease, c.decrease);
        hero->currentStat = stats;
        EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(hero), c.cost) << c.decrease;
    }
}

TEST_F(SkillManagerTest, TheManaCostFallsWithTheDecreaseStatAndRisesWithTheWizardsOrbs) {
    using Skill = SkillManager::SkillType;
    using Stat = StatManager::StatType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    for (const Skill type : {Skill::Meteor, Skill::EnergyBolt}) {
        auto r = std::make_shared<BalanceManager::SkillData>();
        r->skillType = type;
        r->castType = SkillManager::SkillCastType::Active;
        r->manaCost = 30.0;
        (*rows)[type] = r;
    }
    BalanceManager::currentBalanceData()->skillData = rows;
    auto& wizard = scene().createObject("Wizard").addComponent<WizardObject>();
    wizard.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    test::listOnField(scene(), wizard);
    const DataManager::CharacterData& data = *wizard.currentCharacterData;
    UnitManager::StatData stats;
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0);
    stats.setValue(Stat::SkillManaConsumptionDecrease, 50.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 20.0);
    stats.setValue(Stat::SkillManaConsumptionDecrease, 200.0);  // capped at 80
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0 / static_cast<double>(1.8f));
    stats.setValue(Stat::SkillManaConsumptionDecrease, 0.0);

    wizard.totalOrdEnergyList.resize(3);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0 * 1.3);
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(&wizard), static_cast<double>(0.6f) * 1.09);
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(hero), static_cast<double>(0.6f));  // not a wizard
    wizard.totalOrdEnergyList.clear();

    // EnergyBolt: the divisor grows by 0.1 with each level above 1.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::EnergyBolt, false), 30.0);
    auto skills = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
    auto bolt = std::make_shared<DataManager::SkillData>();
    bolt->currentSkillType = Skill::EnergyBolt;
    bolt->level = 6;
    (*skills)[Skill::EnergyBolt] = bolt;
    wizard.currentCharacterData->skillDataList = skills;
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::EnergyBolt, false), 20.0);
}

TEST_F(SkillManagerTest, CoolDownsOfPlayingCharactersCountDownInGameTimeOneTimerPerSkill) {
    using Skill = SkillManager::SkillType;
    auto& skills = scene().createObject("Skills").addComponent<SkillManager>();
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto passive = std::make_shared<BalanceManager::SkillData>();
    passive->castType = SkillManager::SkillCastType::Passive;
    (*rows)[Skill::Shield] = passive;
    BalanceManager::currentBalanceData()->skillData = rows;

    const auto slice = learn(Skill::Slice, true, 0.1f);
    const auto hack = learn(Skill::Hack, true, 0.5f);
    const auto shield = learn(Skill::Shield, true, 0.5f);  // passive: never counted
    const auto ready = learn(Skill::Earthquake, true, 0.0f);
    auto offField = std::make_shared<DataManager::CharacterData>(*hero->currentCharacterData);
    offField->skillDataList = nullptr;
    characters->totalPlayingCharacterList[hero->currentCharacterData] = hero;

    skills.checkAllSkillCooltime();
    skills.checkAllSkillCooltime();  // nothing new
    ASSERT_EQ(skills.skillCooltimeCoroutineData.size(), 1u);
    const auto& timers = skills.skillCooltimeCoroutineData.at(hero->currentCharacterData);
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].skillType, Skill::Slice);
    EXPECT_EQ(timers[1].skillType, Skill::Hack);

    GameManager::isPause = true;
    const float held = slice->remainCooltime;
    frames(5);
    EXPECT_FLOAT_EQ(slice->remainCooltime, held);
    GameManager::isPause = false;

    frames(10);  // about 0.17 s: Slice is done and its timer gone
    EXPECT_LE(slice->remainCooltime, 0.0f);
    ASSERT_EQ(skills.skillCooltimeCoroutineData.at(hero->currentCharacterData).size(), 1u);
    EXPECT_EQ(skills.skillCooltimeCoroutineData.at(hero->currentCharacterData)[0].skillType, Skill::Hack);
    EXPECT_GT(hack->remainCooltime, 0.0f);

    frames(40);
    EXPECT_LE(hack->remainCooltime, 0.0f);
    EXPECT_TRUE(skills.skillCooltimeCoroutineData.empty());
    EXPECT_FLOAT_EQ(shield->remainCooltime, 0.5f);
    EXPECT_EQ(ready->remainCooltime, 0.0f);
}

}  // namespace
