#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/object_pool.h"
#include "core/record/record.h"
#include "data/balance_manager.h"
#include "engine/routine/routine.h"
#include "engine/scene/templates.h"
#include "skills/skill_manager.h"
#include "support/fake_routine_skills.h"
#include "support/listed_character.h"
#include "support/skill_fixture.h"
#include "support/unit_fixture.h"
#include "ui/hud/skill_button_object.h"
#include "units/wizard_object.h"

namespace {

using Skill = SkillManager::SkillType;
using test::FakeRoutineSkills;
using test::useSliceRow;

class SkillManagerCastingTest : public test::PlacedHeroTest {
protected:
    void SetUp() override {
        PlacedHeroTest::SetUp();
        skills = &scene().createObject("Skills").addComponent<FakeRoutineSkills>();
    }
    FakeRoutineSkills* skills = nullptr;
};

TEST_F(SkillManagerCastingTest, ASkillCastIsRefusedAtOnceOrAnsweredOneFrameLater) {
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
        EXPECT_DOUBLE_EQ(hero->currentMana, c.mana - 20.0);
        SkillManager::clearSkillCoroutine(hero);
    }
    std::vector<bool> answers;
    SkillManager::castActiveSkill(nullptr, nullptr, true, [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SkillManagerCastingTest, ACasterBackInItsPoolByTheNextFrameCastsNothing) {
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
        skills->log.clear();
        std::vector<bool> answers;
        SkillManager::castActiveSkill(caster, skill, true, [&answers](bool casted) { answers.push_back(casted); });
        if (c.recycled) ObjectPool::Recycle(caster);
        if (c.spawnedAgain) {
            ASSERT_EQ(ObjectPool::Spawn<test::RecordingCharacter>("@RecordingCharacter"), caster);
        }
        frames(1);
        EXPECT_EQ(answers, std::vector<bool>{c.casts});
        EXPECT_EQ(caster->orders, c.casts ? std::vector<std::string>{"Skill manual"} : std::vector<std::string>{});
        // The cast of a caster gone back ends before its routine decides anything.
        EXPECT_EQ(skills->log.size(), c.casts ? 1u : 0u);
        EXPECT_EQ(SkillManager::totalSkillCoroutines.size(), c.casts ? 1u : 0u);
        if (ObjectPool::IsExistCurrentPool(caster)) ObjectPool::Recycle(caster);
        frames(1);
        EXPECT_TRUE(SkillManager::totalSkillCoroutines.empty());
    }
}

// An own job-1 warrior on the field casting through the fake routines; Earthquake costs 20 mana
// and rests 30 s, and plain pooled effects stand for the objects a cast registers.
class SkillManagerCastTest : public test::SkillRecordsTest {
protected:
    static constexpr const char* kEffectPool = "@CastTestEffect";

    void SetUp() override {
        SkillRecordsTest::SetUp();
        scene().find("Managers")->addComponent<ObjectPool>();
        ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base(std::string("Test/") + kEffectPool), 2, false);
        skills = &scene().createObject("Skills").addComponent<FakeRoutineSkills>();
        for (const Skill skill : {Skill::Earthquake, Skill::Slice, Skill::PrudentCounterattack}) {
            (*rows)[skill]->manaCost = 20.0;
            (*rows)[skill]->cooltime = 30.0f;
            holds(*me, skill, 1);
        }
        hero->isMine = true;
        hero->currentMana = 50.0;
    }
    std::shared_ptr<DataManager::SkillData> skill(Skill type) const { return SkillManager::getSkillData(*me, type); }
    // Casts and returns what the callback was told so far.
    std::shared_ptr<std::vector<bool>> cast(Skill type, CharacterObject* caster = nullptr) {
        auto answers = std::make_shared<std::vector<bool>>();
        SkillManager::castActiveSkill(caster != nullptr ? caster : hero, skill(type), true,
                                      [answers](bool casted) { answers->push_back(casted); });
        return answers;
    }
    std::size_t casts() const {
        std::size_t n = 0;
        for (const auto& [data, running] : SkillManager::totalSkillCoroutines) n += running.size();
        return n;
    }
    static engine::GameObject* effect() { return ObjectPool::Spawn<engine::GameObject>(kEffectPool); }
    static std::size_t effectsInUse() { return ObjectPool::instance()->usingCount(kEffectPool); }

    FakeRoutineSkills* skills = nullptr;

private:
    static inline const bool registered_ = engine::Templates::add(std::string("Test/") + kEffectPool, [](engine::GameObject&) {});
};

TEST_F(SkillManagerCastTest, EveryRefusalAnswersAtOnceAndPaysNothingOnlyAnOwnUnitHearsOfTheMana) {
    using CC = UnitManager::CrowdControlType;
    using State = StateManager::State;
    struct Case {
        std::string name;
        Skill skill;
        double mana;
        bool isMine;
        std::vector<std::string> notices;
    };
    const auto none = std::vector<std::string>{};
    const auto shortOfMana = std::vector<std::string>{"NOT_ENOUGH_MANA"};
    for (const Case& c : {
             Case{"dead", Skill::Earthquake, 50.0, true, none},
             Case{"waiting", Skill::Earthquake, 50.0, true, none},
             Case{"stunned", Skill::Earthquake, 50.0, true, none},
             Case{"silenced", Skill::Earthquake, 50.0, true, none},
             Case{"another job's", Skill::Piercing, 50.0, true, none},
             Case{"a higher tier's", Skill::ChainExplosion, 50.0, true, none},
             Case{"locked", Skill::Earthquake, 50.0, true, none},
             Case{"passive", Skill::Shield, 50.0, true, none},
             Case{"cooling down", Skill::Earthquake, 50.0, true, none},
             Case{"0.01 short of mana", Skill::Earthquake, 19.99, true, shortOfMana},
             Case{"a simulated player 0.01 short", Skill::Earthquake, 19.99, false, none},
         }) {
        SCOPED_TRACE(c.name);
        hero->currentHP = c.name == "dead" ? 0.0 : 100.0;
        hero->currentState = c.name == "waiting" ? State::Wait : State::Idle;
        hero->m_currentCCData.clear();
        if (c.name == "stunned" || c.name == "silenced") {
            auto cc = std::make_shared<UnitManager::CrowdControlData>();
            cc->currentCCType = c.name == "stunned" ? CC::Stun : CC::Silence;
            hero->m_currentCCData.push_back(cc);
        }
        for (const Skill type : {Skill::Piercing, Skill::ChainExplosion, Skill::Shield}) holds(*me, type, 1);
        skill(Skill::Earthquake)->isUnlocked = c.name != "locked";
        skill(Skill::Earthquake)->remainCooltime = c.name == "cooling down" ? 0.5f : 0.0f;
        hero->isMine = c.isMine;
        hero->currentMana = c.mana;
        dialog->notices.clear();
        const float cooltime = skill(c.skill)->remainCooltime;
        const auto answers = cast(c.skill);
        EXPECT_EQ(*answers, std::vector<bool>{false});
        EXPECT_EQ(dialog->notices, c.notices);
        frames(2);
        EXPECT_EQ(*answers, std::vector<bool>{false});
        EXPECT_TRUE(skills->startedIds.empty());
        EXPECT_EQ(casts(), 0u);
        EXPECT_EQ(hero->currentMana, c.mana);
        EXPECT_EQ(skill(c.skill)->remainCooltime, cooltime);
        EXPECT_TRUE(hero->orders.empty());
    }
    // Exactly the cost is enough.
    hero->currentMana = 20.0;
    cast(Skill::Earthquake);
    EXPECT_EQ(skills->startedIds, std::vector<std::int64_t>{0});
}

// A skill manager that has no effect routine for any skill.
class NoRoutineSkills : public SkillManager {
    VELOR_CLASS(NoRoutineSkills)
public:
    SkillRoutine getSkillCoroutine(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction) override { return std::nullopt; }
};

TEST_F(SkillManagerCastTest, ASkillWithoutARoutineAnswersFalseAtOnceAndLeavesNoCast) {
    engine::GameObject::destroy(scene().find("Skills"));
    auto& plain = scene().createObject("PlainSkills").addComponent<NoRoutineSkills>();
    ASSERT_EQ(SkillManager::instance(), &plain);
    me->characterType = Job::Archer;
    holds(*me, Skill::Piercing, 1);
    const auto answers = cast(Skill::Piercing);
    EXPECT_EQ(*answers, std::vector<bool>{false});
    frames(2);
    EXPECT_EQ(*answers, std::vector<bool>{false});
    EXPECT_EQ(casts(), 0u);
    EXPECT_EQ(SkillManager::skillCoroutineIdentity, 0);
    EXPECT_EQ(hero->currentMana, 50.0);
    EXPECT_EQ(skill(Skill::Piercing)->remainCooltime, 0.0f);
    EXPECT_TRUE(hero->orders.empty());
}

TEST_F(SkillManagerCastTest, ACastWithoutATargetPaysNothingAnswersFalseAndOrdersNothing) {
    skills->hasTarget = false;
    const auto answers = cast(Skill::Earthquake);
    EXPECT_EQ(casts(), 1u);
    frames(1);
    // The routine cleared its own cast; the end step still read that it was called off.
    EXPECT_EQ(skills->log, std::vector<std::string>{"decided 0"});
    EXPECT_EQ(*answers, std::vector<bool>{false});
    EXPECT_EQ(casts(), 0u);
    frames(2);
    EXPECT_EQ(hero->currentMana, 50.0);
    EXPECT_EQ(skill(Skill::Earthquake)->remainCooltime, 0.0f);
    EXPECT_TRUE(skills->skillCooltimeCoroutineData.empty());
    EXPECT_TRUE(hero->orders.empty());
}

TEST_F(SkillManagerCastTest, ASuccessfulCastPaysOnceStartsTheCoolDownAndOrdersSkillAFrameLater) {
    std::vector<std::string>& log = skills->log;
    SkillManager::castActiveSkill(hero, skill(Skill::Earthquake), true, [&log](bool casted) {
        log.push_back(casted ? "answered true" : "answered false");
    });
    EXPECT_EQ(hero->currentMana, 50.0);  // not before the routine decides
    EXPECT_TRUE(hero->orders.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"decided 0", "answered true"}));
    EXPECT_EQ(hero->orders, std::vector<std::string>{"Skill manual"});
    EXPECT_DOUBLE_EQ(hero->currentMana, 30.0);
    EXPECT_GT(skill(Skill::Earthquake)->remainCooltime, 29.9f);
    ASSERT_EQ(skills->skillCooltimeCoroutineData.count(me), 1u);
    EXPECT_EQ(skills->skillCooltimeCoroutineData.at(me).size(), 1u);
    frames(5);
    EXPECT_DOUBLE_EQ(hero->currentMana, 30.0);
    EXPECT_EQ(hero->orders.size(), 1u);
    EXPECT_EQ(casts(), 1u);  // the routine runs on until its cast is cleared
}

TEST_F(SkillManagerCastTest, TwoCastsGetConsecutiveIdsAndEntriesOfTheirOwn) {
    cast(Skill::Earthquake);
    cast(Skill::Slice);
    EXPECT_EQ(skills->startedIds, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(SkillManager::skillCoroutineIdentity, 2);
    ASSERT_EQ(SkillManager::totalSkillCoroutines.size(), 1u);
    const auto& running = SkillManager::totalSkillCoroutines.at(me);
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running.at(0)->skillType, Skill::Earthquake);
    EXPECT_EQ(running.at(1)->skillType, Skill::Slice);
    EXPECT_NE(running.at(0)->coroutine, running.at(1)->coroutine);
    SkillManager::clearSkillCoroutine(me, 0);
    EXPECT_EQ(SkillManager::totalSkillCoroutines.at(me).size(), 1u);
    EXPECT_TRUE(skills->isRoutineRunning(SkillManager::totalSkillCoroutines.at(me).at(1)->coroutine));
    SkillManager::clearSkillCoroutine(me, 1);
    EXPECT_TRUE(SkillManager::totalSkillCoroutines.empty());  // the character goes with its last cast
}

TEST_F(SkillManagerCastTest, AChargedSmashIsPaidAndRunsButAnswersFalseAndPlaysNoCastAnimation) {
    row(Skill::ChargedSmash, Job::Warrior, 1, Cast::Active, 0.0, 40, 15, {50.0, 0.0}, {0.0, 0.0});
    (*rows)[Skill::ChargedSmash]->manaCost = 20.0;
    holds(*me, Skill::ChargedSmash, 1);
    const auto answers = cast(Skill::ChargedSmash);
    frames(1);
    EXPECT_EQ(*answers, std::vector<bool>{false});
    EXPECT_TRUE(hero->orders.empty());
    EXPECT_DOUBLE_EQ(hero->currentMana, 30.0);
    EXPECT_EQ(casts(), 1u);
    EXPECT_TRUE(SkillManager::isSkipSkillCastAnimation(Skill::ChargedSmash));
    EXPECT_FALSE(SkillManager::isSkipSkillCastAnimation(Skill::PrudentCounterattack));
}

TEST_F(SkillManagerCastTest, AnObjectGoesBackToItsPoolWhenItsCastEndsOrAtOnceWhenItCannotBeRegistered) {
    cast(Skill::Earthquake);
    engine::GameObject* kept = effect();
    SkillManager::addSkillObject(me, 0, kept);
    EXPECT_EQ(effectsInUse(), 1u);
    // A registered object recycled by itself and spawned for someone else is left to its new owner.
    engine::GameObject* reused = effect();
    SkillManager::addSkillObject(me, 0, reused);
    ObjectPool::Recycle(reused);
    ASSERT_EQ(effect(), reused);
    EXPECT_EQ(effectsInUse(), 2u);
    SkillManager::clearSkillCoroutine(me, 0);
    EXPECT_FALSE(ObjectPool::IsExistCurrentPool(kept));
    EXPECT_TRUE(ObjectPool::IsExistCurrentPool(reused));
    ObjectPool::Recycle(reused);

    // After its cast was cleared, or with its caster off the field, an object goes straight back.
    SkillManager::addSkillObject(me, 0, effect());
    EXPECT_EQ(effectsInUse(), 0u);
    cast(Skill::Slice);
    characters->totalPlayingCharacterList.erase(me);
    SkillManager::addSkillObject(me, 1, effect());
    EXPECT_EQ(effectsInUse(), 0u);
    EXPECT_TRUE(SkillManager::totalSkillCoroutines.at(me).at(1)->totalSkillObjectList.empty());
}

TEST_F(SkillManagerCastTest, ClearingACharacterEndsAllItsCastsAndRecyclesTheirObjects) {
    cast(Skill::Earthquake);
    cast(Skill::PrudentCounterattack);
    SkillManager::addSkillObject(me, 0, effect());
    SkillManager::addSkillObject(me, 1, effect());
    const auto first = SkillManager::totalSkillCoroutines.at(me).at(0)->coroutine;
    SkillManager::clearSkillCoroutine(hero);
    EXPECT_TRUE(SkillManager::totalSkillCoroutines.empty());
    EXPECT_EQ(effectsInUse(), 0u);
    EXPECT_FALSE(skills->isRoutineRunning(first));
    frames(1);
    EXPECT_TRUE(skills->log.empty());  // no routine took another step
}

TEST_F(SkillManagerCastTest, AWizardGainsAnOrdEnergyOnlyFromACastThatGoesAhead) {
    row(Skill::Meteor, Job::Wizard, 1, Cast::Active, 0.0, 40, 15, {300.0, 0.0}, {0.0, 0.0});
    auto& wizard = scene().createObject("Wizard").addComponent<WizardObject>();
    wizard.currentCharacterData = std::make_shared<DataManager::CharacterData>(Job::Wizard, "Mage");
    newSkills(*wizard.currentCharacterData);
    wizard.currentCharacterData->jobIndex = 1;
    holds(*wizard.currentCharacterData, Skill::Meteor, 1);
    wizard.currentHP = wizard.maxHP = 100.0;
    wizard.currentMana = 50.0;
    test::listOnField(scene(), wizard);
    for (const bool hasTarget : {false, true}) {
        SCOPED_TRACE(hasTarget ? "goes ahead" : "no target");
        skills->hasTarget = hasTarget;
        wizard.m_timerForRecycleOrdEnergy = 0.0f;
        SkillManager::castActiveSkill(&wizard, SkillManager::getSkillData(*wizard.currentCharacterData, Skill::Meteor), false, nullptr);
        EXPECT_EQ(wizard.m_timerForRecycleOrdEnergy, 0.0f);
        frames(1);
        // spawnOrdEnergy restarts the orbs' lifetime even where no orb can be taken from a pool.
        EXPECT_EQ(wizard.m_timerForRecycleOrdEnergy, hasTarget ? WizardObject::ordEnergyLifetime : 0.0f);
    }
}

// Records whether the skill values were already rebuilt when its object went back to its pool.
class ValueProbe : public engine::Behaviour {
    VELOR_CLASS(ValueProbe)
public:
    void onDeactivate() override {
        if (record != nullptr) seen.push_back(SkillManager::getSkillValue(record.get(), SkillManager::SkillType::Earthquake, 1, true));
    }
    static inline std::shared_ptr<DataManager::CharacterData> record;
    static inline std::vector<double> seen;
};

TEST_F(SkillManagerCastTest, AGameStartRefreshesTheValuesThenEndsTheCastsAFieldChangeEnds) {
    engine::Templates::add("Test/@ValueProbe", [](engine::GameObject& root) { root.addComponent<ValueProbe>(); });
    ObjectPool::CreatePool<engine::GameObject>(*engine::Templates::base("Test/@ValueProbe"), 1, false);
    ValueProbe::seen.clear();
    // A simulated player on the field casts too.
    auto& other = scene().createObject("Other").addComponent<test::RecordingCharacter>();
    other.currentCharacterData = std::make_shared<DataManager::CharacterData>(*me);
    newSkills(*other.currentCharacterData);
    other.currentCharacterData->isMine = false;
    holds(*other.currentCharacterData, Skill::Slice, 1);
    other.currentHP = other.maxHP = 100.0;
    other.currentMana = 50.0;
    test::listOnField(scene(), other);

    cast(Skill::Earthquake);                // 0: ends
    cast(Skill::PrudentCounterattack);      // 1: runs on
    SkillManager::castActiveSkill(&other, SkillManager::getSkillData(*other.currentCharacterData, Skill::Slice), false, nullptr);  // 2: ends
    SkillManager::addSkillObject(me, 0, ObjectPool::Spawn<engine::GameObject>("@ValueProbe"));
    SkillManager::addSkillObject(me, 1, effect());
    SkillManager::addSkillObject(other.currentCharacterData, 2, effect());
    // A buff skill and ElectricField run on.
    row(Skill::ChargedSmash, Job::Warrior, 1, Cast::Active, 0.0, 40, 15, {50.0, 0.0}, {0.0, 0.0});
    holds(*me, Skill::ChargedSmash, 1);
    cast(Skill::ChargedSmash);              // 3: runs on
    auto field = std::make_shared<SkillManager::SkillCoroutineData>();
    field->caster = &other;
    field->skillType = Skill::ElectricField;
    SkillManager::totalSkillCoroutines[other.currentCharacterData][9] = field;
    SkillManager::addSkillObject(other.currentCharacterData, 9, effect());
    frames(1);
    ASSERT_EQ(casts(), 5u);

    SkillManager::refreshSkillStat(*me);
    skill(Skill::Earthquake)->level = 3;  // not seen by the values until they are rebuilt
    ValueProbe::record = me;
    skills->startGame();
    ValueProbe::record = nullptr;
    EXPECT_EQ(ValueProbe::seen, std::vector<double>{190.0});
    ASSERT_EQ(casts(), 3u);
    EXPECT_EQ(SkillManager::totalSkillCoroutines.at(me).count(1), 1u);
    EXPECT_EQ(SkillManager::totalSkillCoroutines.at(me).count(3), 1u);
    EXPECT_EQ(SkillManager::totalSkillCoroutines.at(other.currentCharacterData).count(9), 1u);
    EXPECT_EQ(effectsInUse(), 2u);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@ValueProbe"), 0u);
}

TEST_F(SkillManagerCastTest, ASkillButtonCastsItsSkillOnTheCurrentCharacterByHand) {
    SkillManager::registerSkillButton(*me, 3, Skill::Earthquake, false, nullptr);
    auto& button = scene().createObject("Button").addComponent<SkillButtonObject>();
    for (const int index : {2, 9}) {  // an empty button and one that does not exist
        button.m_currentButtonIndex = index;
        button.castingSkill();
    }
    EXPECT_TRUE(skills->startedIds.empty());
    button.m_currentButtonIndex = 3;
    button.castingSkill();
    EXPECT_EQ(skills->startedIds, std::vector<std::int64_t>{0});
    frames(1);
    EXPECT_EQ(hero->orders, std::vector<std::string>{"Skill manual"});
}

}  // namespace
