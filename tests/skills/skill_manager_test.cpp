/*
 * Checks the static SkillManager functions against character records and balance rows: who may use
 * a skill, what it is worth and costs, its cool-down, buttons, texts and icons. The first fixture
 * places a bare hero, and tests there that need balance rows install them themselves; the later
 * fixtures share a prepared record, me, that also backs the hero. Calculated values are cached per
 * record, so a test that writes levels or unlocks directly has to call refreshSkillStat before it
 * reads a new value. Payments, saves, dialogs, logged events and HUD redraws are recorded by
 * fakes, which lets a case also prove that nothing happened. Much of the state is static, so
 * several tests put it back before they end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "core/i18n_data.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/record/record.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "modes/fever_manager.h"
#include "online/plugin_manager.h"
#include "skills/skill_manager.h"
#include "support/fake_routine_skills.h"
#include "support/skill_fixture.h"
#include "support/temp_folder.h"
#include "support/unit_fixture.h"
#include "support/listed_character.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_skill.h"
#include "units/wizard_object.h"

namespace {

// A placed hero without skill rows of its own making: a test here that needs rows builds a map and
// hands it to the current balance data, and learn() adds the skill records one by one.
class SkillManagerTest : public test::PlacedHeroTest {};

TEST_F(SkillManagerTest, SkillValuesAreZeroForACharacterThatCannotUseTheSkill) {
    using Skill = SkillManager::SkillType;
    // The cast picks the overload: getSkillValue takes a unit or a character record by pointer, so
    // a bare nullptr would be ambiguous.
    EXPECT_EQ(SkillManager::getSkillValue(static_cast<const CharacterObject*>(nullptr), Skill::SwordMastery1, 1, true), 0.0);
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    // The record now exists but is locked. The value stays 0 for that reason too, not only for a
    // missing record as in the line before.
    learn(Skill::SwordMastery1, false, 0.0f);
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    // Looking a record up does not depend on the unlock, so a locked skill is still found. Only a
    // skill without a record gives null, which callers have to expect.
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1)->currentSkillType, Skill::SwordMastery1);
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::Heal), nullptr);
}

// The value is base + growth × (level − 1), with base and growth taken from the row's pair.
// SwordMastery1 at level 5 gives 10 + 2.5 × 4 = 20 for value 1 and 1 + 1 × 4 = 5 for value 2.
// Asked uncalculated, it gives the bare 10 whatever the level.
TEST_F(SkillManagerTest, SkillRowsGateTheJobAndGiveTheLevelledValueAndTheManaCost) {
    using Skill = SkillManager::SkillType;
    using Job = CharacterManager::CharacterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    // Each row gets the same values and cost, so the cases below differ only in job, job step and
    // cast type.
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
    // Job and job step are separate gates. An archer is refused a warrior row although his step is
    // high enough, and back as a warrior step 2 opens Slice, which step 1 did not.
    hero->currentCharacterData->characterType = Job::Archer;
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    hero->currentCharacterData->characterType = Job::Warrior;
    hero->currentCharacterData->jobIndex = 2;
    EXPECT_TRUE(SkillManager::isCanUseSkill(hero, Skill::Slice, true));

    std::vector<bool> answers;
    // A refused cast still answers, with false, and it does so before castActiveSkill returns; the
    // answers are read on the next statement without running a frame.
    SkillManager::castActiveSkill(hero, SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1), true,
                                  [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // passive

    UnitManager::StatData stats;
    stats.setValue(StatManager::StatType::Mana, 300.0);
    // With isPercentMana the cost is a share of the Mana stat: 20 % of 300 is 60. The last
    // argument set to true asks for the row's own number instead, here the 20. A skill without a
    // row costs 0.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, false), 60.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, true), 20.0);
    EXPECT_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Heal, false), 0.0);
}

TEST_F(SkillManagerTest, TheWizardExplosionCostFallsWithManaConsumptionDecreaseUpToItsCap) {
    // Without a character the cost is the double 0.6, while a character's cost starts from the
    // float 0.6f. The two differ by about 2e-8, more than EXPECT_DOUBLE_EQ forgives, so the
    // literals here and in the table are not interchangeable.
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(nullptr), 0.6);
    // The cost is 0.6 / (1 + decrease / 100) with the decrease held at 80. A decrease of 50 gives
    // 0.6 / 1.5 = 0.4, and 80 and 100 both give 0.6 / 1.8, about 0.333. It divides rather than
    // subtracts, so the cost never reaches 0.
    struct Case {
        double decrease;
        double cost;
    };
    // The cap and the division are single precision.
    for (const Case& c : {Case{0.0, 0.6f}, Case{50.0, 0.6f / 1.5f}, Case{80.0, 0.6f / 1.8f}, Case{100.0, 0.6f / 1.8f}}) {
        // A new stat block for each case, so the hero carries nothing over from the case before.
        auto stats = std::make_shared<UnitManager::StatData>();
        stats->setValue(StatManager::StatType::SkillManaConsumptionDecrease, c.decrease);
        hero->currentStat = stats;
        EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(hero), c.cost) << c.decrease;
    }
}

// Three things act on the row's cost: the decrease stat divides it, the wizard's orbs multiply it,
// and EnergyBolt has a divisor of its own that grows with its level. Each is set back to neutral
// before the next is tried, so the expected numbers show one effect at a time.
TEST_F(SkillManagerTest, TheManaCostFallsWithTheDecreaseStatAndRisesWithTheWizardsOrbs) {
    using Skill = SkillManager::SkillType;
    using Stat = StatManager::StatType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    for (const Skill type : {Skill::Meteor, Skill::EnergyBolt}) {
        auto r = std::make_shared<BalanceManager::SkillData>();
        r->skillType = type;
        r->castType = SkillManager::SkillCastType::Active;
        // isPercentMana is not set here, so 30 is a plain amount and the empty stat block, with no
        // Mana in it, does not matter.
        r->manaCost = 30.0;
        (*rows)[type] = r;
    }
    BalanceManager::currentBalanceData()->skillData = rows;
    auto& wizard = scene().createObject("Wizard").addComponent<WizardObject>();
    wizard.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    // getRequireMana is handed only the record, while the orbs belong to the unit. The wizard has
    // to be listed on the field for the record to lead to its orbs.
    test::listOnField(scene(), wizard);
    const DataManager::CharacterData& data = *wizard.currentCharacterData;
    UnitManager::StatData stats;
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0);
    stats.setValue(Stat::SkillManaConsumptionDecrease, 50.0);
    // 30 / (1 + 50 / 100) = 20.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 20.0);
    stats.setValue(Stat::SkillManaConsumptionDecrease, 200.0);  // capped at 80
    // Only the divisor is single precision here: 1.8f is widened first and the division is done in
    // double. The basic attack cost above divides in float, so its expected value is written
    // differently.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0 / static_cast<double>(1.8f));
    stats.setValue(Stat::SkillManaConsumptionDecrease, 0.0);

    // Only the length of the list counts, so default entries will do. Three orbs add 10 % each to
    // a skill, 30 × 1.3 = 39, but only 3 % each to the basic attack, 0.6 × 1.09.
    wizard.totalOrdEnergyList.resize(3);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0 * 1.3);
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(&wizard), static_cast<double>(0.6f) * 1.09);
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(hero), static_cast<double>(0.6f));  // not a wizard
    // Left in place, the orbs would raise the EnergyBolt costs below by the same 1.3.
    wizard.totalOrdEnergyList.clear();

    // EnergyBolt: the divisor grows by 0.1 with each level above 1.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::EnergyBolt, false), 30.0);
    auto skills = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
    auto bolt = std::make_shared<DataManager::SkillData>();
    bolt->currentSkillType = Skill::EnergyBolt;
    bolt->level = 6;
    (*skills)[Skill::EnergyBolt] = bolt;
    wizard.currentCharacterData->skillDataList = skills;
    // At level 6 the divisor is 1 + 0.1 × 5 = 1.5, so 30 / 1.5 = 20. Meteor has no such term; its
    // cost moved only with the stat and the orbs.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::EnergyBolt, false), 20.0);
}

// checkAllSkillCooltime starts one timer for each active skill with time left, grouped by
// character record; the timers then run with the frames. A timer removes itself when its skill is
// ready, and the record's group goes with its last timer.
TEST_F(SkillManagerTest, CoolDownsOfPlayingCharactersCountDownInGameTimeOneTimerPerSkill) {
    using Skill = SkillManager::SkillType;
    auto& skills = scene().createObject("Skills").addComponent<SkillManager>();
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto passive = std::make_shared<BalanceManager::SkillData>();
    // Shield alone gets a row, because the passive cast type is what keeps it from being counted.
    // Slice and Hack have no row and are counted all the same.
    passive->castType = SkillManager::SkillCastType::Passive;
    (*rows)[Skill::Shield] = passive;
    BalanceManager::currentBalanceData()->skillData = rows;

    const auto slice = learn(Skill::Slice, true, 0.1f);
    const auto hack = learn(Skill::Hack, true, 0.5f);
    const auto shield = learn(Skill::Shield, true, 0.5f);  // passive: never counted
    const auto ready = learn(Skill::Earthquake, true, 0.0f);
    auto offField = std::make_shared<DataManager::CharacterData>(*hero->currentCharacterData);
    offField->skillDataList = nullptr;
    // Only characters in the playing list are looked at, so without this entry no timer would
    // start.
    characters->totalPlayingCharacterList[hero->currentCharacterData] = hero;

    // The check can be called again while timers run. A second timer for the same skill would make
    // it count down twice as fast, so the second call has to leave the group at two.
    skills.checkAllSkillCooltime();
    skills.checkAllSkillCooltime();  // nothing new
    ASSERT_EQ(skills.skillCooltimeCoroutineData.size(), 1u);
    const auto& timers = skills.skillCooltimeCoroutineData.at(hero->currentCharacterData);
    // Four skills were learned but two are timed: Shield is passive, and Earthquake has no time
    // left.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].skillType, Skill::Slice);
    EXPECT_EQ(timers[1].skillType, Skill::Hack);

    // The pause holds the cool-down itself and not just its display: five frames pass and the
    // remaining time stays as it was.
    GameManager::isPause = true;
    const float held = slice->remainCooltime;
    frames(5);
    EXPECT_FLOAT_EQ(slice->remainCooltime, held);
    GameManager::isPause = false;

    frames(10);  // about 0.17 s: Slice is done and its timer gone
    EXPECT_LE(slice->remainCooltime, 0.0f);
    // The group is looked up again rather than read through the earlier reference, since the
    // frames in between have changed the container.
    ASSERT_EQ(skills.skillCooltimeCoroutineData.at(hero->currentCharacterData).size(), 1u);
    EXPECT_EQ(skills.skillCooltimeCoroutineData.at(hero->currentCharacterData)[0].skillType, Skill::Hack);
    EXPECT_GT(hack->remainCooltime, 0.0f);

    // Together with the 10 frames before, this is about 0.83 s, past Hack's 0.5 s. The outer map
    // must then be empty, without an empty group left behind for the record.
    frames(40);
    EXPECT_LE(hack->remainCooltime, 0.0f);
    EXPECT_TRUE(skills.skillCooltimeCoroutineData.empty());
    EXPECT_FLOAT_EQ(shield->remainCooltime, 0.5f);
    EXPECT_EQ(ready->remainCooltime, 0.0f);
}

// The cool-down is divided by 1 + decrease / 100 and then, for the player's own character in
// FireBlindly, halved. Unlike the mana cost, the decrease is capped at 100, so the stat alone can
// at best halve it.
TEST_F(SkillManagerTest, TheCoolDownFallsWithTheDecreaseStatUpToItsCapAndOwnCharactersHalveItInFireBlindly) {
    using Skill = SkillManager::SkillType;
    using Fever = FeverManager::FeverType;
    using Job = CharacterManager::CharacterType;
    test::useSliceRow(scene());
    auto& balance = *BalanceManager::currentBalanceData();
    (*balance.skillData)[Skill::Slice]->cooltime = 30.0f;
    auto fever = std::make_shared<BalanceManager::FeverData>();
    fever->feverType = Fever::FireBlindly;
    fever->feverValue = 50.0;
    balance.feverData = std::make_shared<record::OrderedMap<Fever, std::shared_ptr<BalanceManager::FeverData>>>();
    (*balance.feverData)[Fever::FireBlindly] = fever;
    // getSkillCooltime gets only a record, so the decrease stat is supplied through the base stats
    // of the record's job. The job set below must therefore match the key of this entry.
    auto base = std::make_shared<BalanceManager::UnitData>();
    base->unitBaseStat = std::make_shared<UnitManager::StatData>();
    balance.characterBaseData = std::make_shared<record::OrderedMap<Job, std::shared_ptr<BalanceManager::UnitData>>>();
    (*balance.characterBaseData)[Job::Warrior] = base;
    DataManager::CharacterData& data = *hero->currentCharacterData;
    data.characterType = Job::Warrior;
    // With a row of 30 s, a decrease of 50 gives 30 / 1.5 = 20 and 100 gives 30 / 2 = 15; 150 is
    // cut to 100 and gives 15 again. With the fever on top, 15 / 2 = 7.5. The simulated character
    // keeps its full 30 s during the same fever.
    struct Case {
        double decrease;
        bool isMine;
        Fever fever;
        float cooltime;
    };
    for (const Case& c : {Case{0.0, true, Fever::None, 30.0f}, Case{50.0, true, Fever::None, 20.0f}, Case{100.0, true, Fever::None, 15.0f},
                          Case{150.0, true, Fever::None, 15.0f}, Case{0.0, true, Fever::FireBlindly, 15.0f},
                          Case{0.0, false, Fever::FireBlindly, 30.0f}, Case{150.0, true, Fever::FireBlindly, 7.5f}}) {
        SCOPED_TRACE(testing::Message() << c.decrease << (c.isMine ? " own" : " simulated") << " fever " << record::enumName(c.fever));
        // The base stats are changed in place and the next call already follows them, so no
        // refresh is needed between cases, unlike for skill values.
        base->unitBaseStat->setValue(StatManager::StatType::SkillCooltimeDecrease, c.decrease);
        data.isMine = c.isMine;
        FeverManager::currentPlayingFeverType = c.fever;
        EXPECT_FLOAT_EQ(SkillManager::getSkillCooltime(data, Skill::Slice), c.cooltime);
    }
    // The fever type is static and would otherwise reach the tests that run after this one.
    FeverManager::currentPlayingFeverType = Fever::None;
    EXPECT_EQ(SkillManager::getSkillCooltime(data, Skill::Hack), 0.0f);  // no row
}

// The skill records: who may use a skill, the tier lists, prices and the cached values; unlocking
// for gold, levelling for skill points and resetting for diamonds or for free; the eight buttons of
// the two decks; names, descriptions and icons.

using Dialog = UIWindowDialog::DialogType;
using Resource = GameResourcesManagerTypes::GameResourceType;

// Works on the shared records fixture, whose rows give the numbers expected below. Earthquake, for
// example, is worth 160 + 15 per level above 1 as value 1 and 1 + 0.5 as value 2, costs 500 gold
// to unlock and 40 points a level, and ends at level 3.
class SkillManagerRecordsTest : public test::SkillRecordsTest {};

// A skill is usable when it has a row and a record, the row's job is the character's or open to
// every job, the character's tier is at least the row's, and, if asked for, it is unlocked. The
// table breaks these conditions one at a time.
TEST_F(SkillManagerRecordsTest, WhoMayUseASkillGoesByJobTierAndUnlock) {
    struct Case {
        std::string name;
        Skill skill;
        Job job;
        int tier;
        bool unlocked;
        bool withUnlock;
        bool usable;
    };
    for (const Case& c : {
             Case{"every job's, unlocked", Skill::Shield, Job::Archer, 1, true, true, true},
             Case{"own job's, unlocked", Skill::Earthquake, Job::Warrior, 1, true, true, true},
             Case{"other job's", Skill::Piercing, Job::Warrior, 1, true, true, false},
             Case{"other job's, unlock not asked", Skill::Piercing, Job::Warrior, 1, false, false, false},
             Case{"tier below the row's", Skill::ChainExplosion, Job::Warrior, 1, true, true, false},
             Case{"tier equal to the row's", Skill::ChainExplosion, Job::Warrior, 2, true, true, true},
             Case{"tier above the row's", Skill::Earthquake, Job::Warrior, 3, true, true, true},
             Case{"a tier-0 skill at tier 1", Skill::Focus, Job::Warrior, 1, true, true, true},
             Case{"locked", Skill::Earthquake, Job::Warrior, 1, false, true, false},
             Case{"locked, unlock not asked", Skill::Earthquake, Job::Warrior, 1, false, false, true},
             Case{"no balance row", Skill::Hack, Job::Warrior, 3, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        me->characterType = c.job;
        me->jobIndex = c.tier;
        SkillManager::getSkillData(*me, c.skill)->isUnlocked = c.unlocked;
        EXPECT_EQ(SkillManager::isCanUseSkill(*me, c.skill, c.withUnlock), c.usable);
        // The unit form always asks for the unlock.
        EXPECT_EQ(SkillManager::isCanUseSkill(hero, c.skill, c.withUnlock), c.usable && c.unlocked);
        // Locked again, because several cases share a skill on the same record.
        SkillManager::getSkillData(*me, c.skill)->isUnlocked = false;
    }
    // A missing record refuses even when the unlock is not asked for, so having the record is a
    // condition of its own.
    me->skillDataList->erase(Skill::Shield);
    EXPECT_FALSE(SkillManager::isCanUseSkill(*me, Skill::Shield, false));  // no record
    EXPECT_FALSE(SkillManager::isCanUseSkill(nullptr, Skill::Shield, true));
}

TEST_F(SkillManagerRecordsTest, TheUsableListAndTheTierListKeepTypeOrder) {
    me->jobIndex = 2;
    // Unlocked in mixed order on purpose: the lists must come back in the order of the skill type,
    // not of the unlocks.
    for (const Skill skill : {Skill::Slice, Skill::Shield, Skill::Earthquake, Skill::SwordMastery2, Skill::Focus}) holds(*me, skill, 1);
    // The flag asks for the passives as well. With false, Focus, Shield and SwordMastery2 drop out
    // and the two actives remain. ChainExplosion is missing from both lists although tier 2 allows
    // it, because it was never unlocked.
    EXPECT_EQ(SkillManager::getCanUseSkillList(*me, true),
              (std::vector{Skill::Focus, Skill::Shield, Skill::Earthquake, Skill::Slice, Skill::SwordMastery2}));
    EXPECT_EQ(SkillManager::getCanUseSkillList(*me, false), (std::vector{Skill::Earthquake, Skill::Slice}));

    // One tier exactly, no unlock test: the tier-0 Focus is not a tier-1 skill.
    EXPECT_EQ(SkillManager::getCharacterTotalSkillType(Job::Warrior, 1, true),
              (std::vector{Skill::Shield, Skill::PrudentCounterattack, Skill::Earthquake, Skill::Slice}));
    EXPECT_EQ(SkillManager::getCharacterTotalSkillType(Job::Warrior, 1, false),
              (std::vector{Skill::PrudentCounterattack, Skill::Earthquake, Skill::Slice}));
    EXPECT_EQ(SkillManager::getCharacterTotalSkillType(Job::Warrior, 2, true), (std::vector{Skill::SwordMastery2, Skill::ChainExplosion}));
    EXPECT_EQ(SkillManager::getCharacterTotalSkillType(Job::Archer, 1, true), (std::vector{Skill::Shield, Skill::Piercing}));
    EXPECT_EQ(SkillManager::getCharacterTotalSkillType(Job::Wizard, 0, true), (std::vector{Skill::Focus}));
}

// A skill without a row reads as not passive and free instead of failing. A price of 0 therefore
// does not mean that the skill can be had; the usability check is what refuses it.
TEST_F(SkillManagerRecordsTest, PricesComeFromTheRow) {
    EXPECT_EQ(SkillManager::getSkillUnlockPrice(Skill::Earthquake), 500.0);
    EXPECT_EQ(SkillManager::getSkillLevelUpPrice(Skill::Earthquake), 40.0);
    EXPECT_EQ(SkillManager::getSkillMaxLevel(Skill::Earthquake), 3);
    EXPECT_TRUE(SkillManager::isPassiveSkill(Skill::Shield));
    EXPECT_FALSE(SkillManager::isPassiveSkill(Skill::Earthquake));
    EXPECT_FALSE(SkillManager::isPassiveSkill(Skill::Hack));  // no row
    EXPECT_EQ(SkillManager::getSkillUnlockPrice(Skill::Hack), 0.0);
}

// The calculated flag decides between two answers for a locked skill. Calculated values are what
// the character really gets, hence 0, while the base values describe the skill itself and can be
// shown before it is unlocked.
TEST_F(SkillManagerRecordsTest, ALockedSkillIsWorthNothingCalculatedButItsRowsBaseValues) {
    struct Case {
        int index;
        bool calculated;
        double value;
    };
    for (const Case& c : {Case{1, true, 0.0}, Case{2, true, 0.0}, Case{1, false, 160.0}, Case{2, false, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "value " << c.index << (c.calculated ? " calculated" : " base"));
        EXPECT_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, c.index, c.calculated), c.value);
    }
    holds(*me, Skill::Earthquake, 3);
    // The reads above were made while the skill was locked. Without the refresh the calculated
    // value would stay at that 0 instead of 160 + 15 × 2 = 190.
    SkillManager::refreshSkillStat(*me);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 190.0);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 2, true), 2.0);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, false), 160.0);
    // The unit form gives the calculated value whatever it is asked.
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero, Skill::Earthquake, 1, false), 190.0);
    EXPECT_EQ(SkillManager::getSkillValue(static_cast<const DataManager::CharacterData*>(nullptr), Skill::Earthquake, 1, true), 0.0);
}

// The cache is keyed by the record's address and filled for every skill type on the first read.
// Writing to a record afterwards changes no value until a refresh; only a replaced skill list is
// noticed by the read itself.
TEST_F(SkillManagerRecordsTest, ReadsTakeTheCacheAndBuildItForARecordWhoseSkillListIsNew) {
    holds(*me, Skill::Earthquake, 2);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 175.0);  // built on the first read
    ASSERT_TRUE(SkillManager::m_totalSkillValueData.contains(me.get()));
    EXPECT_EQ(SkillManager::m_totalSkillValueData.at(me.get()).values.size(), static_cast<std::size_t>(Skill::Length));

    // A level set behind the operations' back is not seen until the entries are rebuilt.
    SkillManager::getSkillData(*me, Skill::Earthquake)->level = 3;
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 175.0);
    // This form rebuilds the entry of one skill: level 3 now gives 160 + 15 × 2 = 190 in place of
    // the stale 175.
    SkillManager::refreshSkillStat(*me, Skill::Earthquake, false);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 190.0);

    // The same record loaded again (a new skill list) reads its own levels, not the old entries.
    newSkills(*me);
    EXPECT_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 0.0);
    holds(*me, Skill::Slice, 1);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Slice, 1, true), 0.0);  // cached while locked
    SkillManager::refreshSkillStat(*me);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Slice, 1, true), 170.0);
}

// Shield is worth 2 at level 1 and 3 at level 2, and its value goes into the unit's armour. The
// level-up itself has to renew both the cached value and the unit's stats; the test calls no
// refresh after it.
TEST_F(SkillManagerRecordsTest, ALevelUpRefreshesTheValueAndTheStatsOfTheUnitOnTheField) {
    holds(*me, Skill::Shield, 1);
    me->skillPoint = 100;
    // The starting armour must already contain Shield's level 1, or the difference below would be
    // more than the one level.
    hero->refreshStat();
    const double armour = hero->currentStat->getValue(StatManager::StatType::PhysicalArmor);
    SkillManager::levelUpSkill(*me, Skill::Shield, false);
    EXPECT_EQ(level(Skill::Shield), 2);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Shield, 1, true), 3.0);
    EXPECT_DOUBLE_EQ(hero->currentStat->getValue(StatManager::StatType::PhysicalArmor), armour + 1.0);
}

class SkillManagerLevelsTest : public test::SkillRecordsTest {
protected:
    // Diamonds belong to the game data as a whole, unlike gold and skill points, which each
    // character record has for itself. The reference lets a case both set and read them.
    std::int64_t& diamonds() { return DataManager::currentGameData->diamond; }
};

// A refusal has to leave everything as it was: gold, buttons, saves, event log and value. A full
// set of buttons is no refusal; the skill is paid for and unlocked and just gets no button.
TEST_F(SkillManagerLevelsTest, AnUnlockPaysGoldAndPlacesAnActiveSkillOnTheFirstFreeButton) {
    struct Case {
        std::string name;
        Skill skill;
        std::vector<int> takenButtons;  // held by Slice... before the unlock
        double gold;
        bool unlocks;
        int button;  // 0: none
    };
    for (const Case& c : {
             Case{"first button free", Skill::Earthquake, {}, 600.0, true, 1},
             Case{"buttons 1, 2 and 4 taken", Skill::Earthquake, {1, 2, 4}, 500.0, true, 3},
             Case{"all eight taken", Skill::Earthquake, {1, 2, 3, 4, 5, 6, 7, 8}, 500.0, true, 0},
             Case{"a passive gets no button", Skill::Shield, {}, 100.0, true, 0},
             Case{"another job's skill", Skill::Piercing, {}, 10000.0, false, 0},
             Case{"a higher tier's skill", Skill::ChainExplosion, {}, 10000.0, false, 0},
             Case{"short of gold", Skill::Earthquake, {}, 499.0, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        newSkills(*me);
        for (const int button : c.takenButtons) {
            auto held = std::make_shared<DataManager::SkillButtonData>();
            held->currentIndex = button;
            held->currentSkillType = Skill::Slice;
            (*me->skillButtonData)[button] = held;
        }
        me->gold = c.gold;
        saves->saves.clear();
        // Starts an empty log for the case, so the count below is this unlock's alone.
        PluginManager::startEventLog();
        SkillManager::unlockSkill(*me, c.skill, true);
        EXPECT_EQ(unlocked(c.skill), c.unlocks);
        EXPECT_EQ(me->gold, c.unlocks ? c.gold - SkillManager::getSkillUnlockPrice(c.skill) : c.gold);
        // A skill on no button answers INT_MIN, which cannot be mistaken for a deck. Buttons 1 to
        // 4 are deck 1 and 5 to 8 deck 2, so button 3 gives 1.
        EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, c.skill), c.button == 0 ? INT_MIN : (c.button < 5 ? 1 : 2));
        if (c.button != 0) {
            // Buttons are numbered from 1, the vector from 0.
            EXPECT_EQ(buttons(*me)[static_cast<std::size_t>(c.button - 1)], c.skill);
        }
        // The payment's unforced save, then the unlock's.
        EXPECT_EQ(saves->saves, c.unlocks ? (std::vector<bool>{false, false}) : std::vector<bool>{});
        EXPECT_EQ(PluginManager::loggedEvents.size(), c.unlocks ? 1u : 0u);
        // The value follows the unlock at once.
        EXPECT_EQ(SkillManager::getSkillValue(me.get(), c.skill, 1, true) > 0.0, c.unlocks);
    }
    newSkills(*me);
    me->gold = 500.0;
    SkillManager::unlockSkill(*me, Skill::Earthquake, false);
    // The gold is exactly one price, so it is the single log entry that shows the second call
    // ended before paying: 500 gold was logged once.
    SkillManager::unlockSkill(*me, Skill::Earthquake, false);  // already unlocked: nothing more
    EXPECT_EQ(me->gold, 0.0);
    ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
    EXPECT_EQ(PluginManager::loggedEvents[0].category, "Gold");
    EXPECT_EQ(PluginManager::loggedEvents[0].action, "MonterBootyMix");
    EXPECT_EQ(PluginManager::loggedEvents[0].label, "Earthquake : 500");
}

// A record listed among the AI players goes another way than the player's own: it is written to a
// file under its own name, and its payments, shortages and unlocks reach neither the player's
// save, the event log nor a dialog.
TEST_F(SkillManagerLevelsTest, ASimulatedPlayerSavesItsOwnFileAndLogsNothing) {
    PluginManager::startEventLog();
    auto other = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Rogue");
    newSkills(*other);
    other->gold = 500.0;
    // Enough for exactly one level at 40 points, so the second level-up below runs into the
    // shortage.
    other->skillPoint = 40;
    test::TempFolder folder;
    // The path is static. It points to a temporary folder while the AI file is written, and the
    // old value is kept to be put back below.
    const std::string dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
    AIManager::totalAIPlayerData["Rogue"] = other;
    int writes = 0;
    // Returning false lets the write go ahead, so the hook only counts. It holds a reference to a
    // local variable and must be taken off again before the test returns.
    AIManager::setWriteFaultHook([&writes](const std::string&) {
        ++writes;
        return false;
    });
    SkillManager::unlockSkill(*other, Skill::Earthquake, true);
    SkillManager::levelUpSkill(*other, Skill::Earthquake, true);
    SkillManager::levelUpSkill(*other, Skill::Earthquake, true);  // short of points: silent
    AIManager::setWriteFaultHook(nullptr);
    EXPECT_EQ(SkillManager::getSkillData(*other, Skill::Earthquake)->level, 2);
    EXPECT_EQ(buttons(*other)[0], Skill::Earthquake);
    // One write for the unlock and one for the level-up. The refused level-up writes nothing.
    EXPECT_EQ(writes, 2);
    std::string error;
    // Saves may still be under way, so they are waited for before the file is read back.
    DataManager::waitForSaves();
    const auto text = engine::Files::readAll(AIManager::getGameDataPath("Rogue"));
    ASSERT_TRUE(text);
    const auto saved = Util::DeserializeFromText<DataManager::CharacterData>(*text, "not a character", error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(SkillManager::getSkillData(*saved, Skill::Earthquake)->level, 2);
    AIManager::totalAIPlayerData.clear();
    DataManager::persistentDataPath = dataPath;
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    EXPECT_TRUE(dialog->opened.empty());
    EXPECT_TRUE(dialog->notices.empty());
}

// Each level costs the row's 40 points: 100 pays for two, from level 1 to 3, and leaves 20. The
// three refusals after that differ in what the player is told: a notice at the highest level,
// nothing for a locked skill and a dialog when points are short.
TEST_F(SkillManagerLevelsTest, ALevelUpPaysSkillPointsUpToTheHighestLevel) {
    holds(*me, Skill::Earthquake, 1);
    me->skillPoint = 100;
    SkillManager::levelUpSkill(*me, Skill::Earthquake, true);
    SkillManager::levelUpSkill(*me, Skill::Earthquake, false);
    EXPECT_EQ(level(Skill::Earthquake), 3);
    EXPECT_EQ(me->skillPoint, 20);
    EXPECT_EQ(saves->saves, (std::vector<bool>{false, true, false}));  // each payment's, and the forced one asked for
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 190.0);

    SkillManager::levelUpSkill(*me, Skill::Earthquake, true);  // at the highest level
    EXPECT_EQ(level(Skill::Earthquake), 3);
    EXPECT_EQ(dialog->notices, std::vector<std::string>{"DIALOG_CANNOT_SKILL_LEVEL_UP_ANYMORE"});

    SkillManager::levelUpSkill(*me, Skill::Slice, true);  // locked: silent, free
    EXPECT_EQ(level(Skill::Slice), 1);
    holds(*me, Skill::Slice, 1);
    SkillManager::levelUpSkill(*me, Skill::Slice, true);  // 20 of 40 points: the shortage dialog
    EXPECT_EQ(level(Skill::Slice), 1);
    EXPECT_EQ(me->skillPoint, 20);
    // Exactly one dialog after both tries on Slice, which also shows that the locked one opened
    // none.
    ASSERT_EQ(dialog->opened.size(), 1u);
    EXPECT_EQ(dialog->opened[0].key, "DIALOG_NOT_ENOUGH_SKILL_POINT");
}

// A reset returns (level − 1) × the level price for each skill, so levels 3, 2 and 1 give 2 × 40 +
// 1 × 10 + 0 = 90. The expected prices follow 50 + refund / 5 in whole numbers, at most 500: 80
// gives 66, 2001 gives 50 + 400 = 450, 2249 gives 499 and 2250 reaches 500.
TEST_F(SkillManagerLevelsTest, AResetRefundsTheLevelsForItsPriceOnlyWhenDone) {
    // Earthquake costs 40 points a level, Shield 10 and this Hack 1.
    row(Skill::Hack, Job::Warrior, 1, Cast::Active, 0.0, 1, 100, {100.0, 1.0}, {0.0, 0.0});
    struct Case {
        std::string name;
        int earthquake;  // levels held
        int shield;
        int hack;
        std::int64_t diamonds;
        bool force;
        bool ok;
        std::int64_t refund;  // 0: nothing to reset
        std::int64_t price;
        bool done;
    };
    // Levels such as 51 or 201 lie far above Earthquake's highest level of 3. They are written
    // straight into the record to reach large refunds, and the refund counts the level held.
    for (const Case& c : {
             Case{"all at level 1", 1, 1, 1, 1000, false, true, 0, 0, false},
             Case{"a small refund", 3, 1, 1, 1000, false, true, 80, 66, true},
             Case{"a refund of 2000 costs 450", 51, 1, 1, 1000, false, true, 2000, 450, true},
             Case{"a refund of 2001 too (whole numbers)", 51, 1, 2, 1000, false, true, 2001, 450, true},
             Case{"2249 costs 499", 57, 1, 10, 1000, false, true, 2249, 499, true},
             Case{"2250 costs the cap", 57, 2, 1, 1000, false, true, 2250, 500, true},
             Case{"far above the cap", 201, 1, 1, 1000, false, true, 8000, 500, true},
             Case{"cancelled", 3, 1, 1, 1000, false, false, 80, 66, false},
             Case{"too few diamonds", 3, 1, 1, 65, false, true, 80, 66, false},
             Case{"forced, OK, nothing paid", 3, 2, 1, 0, true, true, 90, 0, true},
             Case{"forced, cancelled", 3, 2, 1, 0, true, false, 90, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        newSkills(*me);
        holds(*me, Skill::Earthquake, c.earthquake);
        holds(*me, Skill::Shield, c.shield);
        holds(*me, Skill::Hack, c.hack);
        (*me->skillButtonData)[6] = std::make_shared<DataManager::SkillButtonData>();
        (*me->skillButtonData)[6]->currentIndex = 6;
        (*me->skillButtonData)[6]->currentSkillType = Skill::Earthquake;
        // The levels were written directly, so the values are rebuilt first and the unit's stats
        // second; the stats draw on the values, and the armour kept below must include Shield's
        // levels.
        SkillManager::refreshSkillStat(*me);
        hero->refreshStat();
        const double armour = hero->currentStat->getValue(StatManager::StatType::PhysicalArmor);
        // Not 0, so that the result tells points added to the old ones from points that replace
        // them.
        me->skillPoint = 5;
        diamonds() = c.diamonds;
        DataManager::currentGameData->isCanLoadFromCloud = true;
        saves->saves.clear();
        dialog->opened.clear();
        dialog->notices.clear();
        std::vector<bool> responses;
        // No record is passed: the reset works on the current character and answers through the
        // callback, once the dialog has been closed.
        SkillManager::resetSkill([&responses](bool ok) { responses.push_back(ok); }, c.force);
        if (c.refund == 0) {
            EXPECT_EQ(dialog->notices, std::vector<std::string>{"NO_RESET_SKILLS"});
            EXPECT_TRUE(dialog->opened.empty());
            EXPECT_TRUE(responses.empty());
            continue;
        }
        ASSERT_EQ(dialog->opened.size(), 1u);
        const auto& asked = dialog->opened[0];
        // A forced reset is free, so its dialog carries no price. It still has to be confirmed,
        // and cancelling it changes nothing.
        EXPECT_EQ(asked.type, c.force ? Dialog::DelegateOKAndCancelUI : Dialog::ValueDelegateOKAndCancelUI);
        if (!c.force) {
            EXPECT_EQ(asked.valueType, Resource::Diamond);
            EXPECT_EQ(asked.value, Util::Format("{0:N0}", c.price));
        }
        EXPECT_TRUE(responses.empty()) << "answered before the dialog";
        // The refund and the price were fixed when the dialog opened.
        holds(*me, Skill::Slice, 9);
        dialog->answer(c.ok);
        // The callback only ever reports success here. Cancelling or having too few diamonds
        // leaves it uncalled, so a caller cannot wait for a false.
        EXPECT_EQ(responses, c.done ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(me->skillPoint, c.done ? 5 + c.refund : 5);
        EXPECT_EQ(diamonds(), c.done ? c.diamonds - c.price : c.diamonds);
        EXPECT_EQ(level(Skill::Earthquake), c.done ? 1 : c.earthquake);
        EXPECT_EQ(level(Skill::Slice), c.done ? 1 : 9);
        EXPECT_TRUE(unlocked(Skill::Earthquake));
        // Button 6 is in deck 2: the reset lowers levels but keeps unlocks and button places.
        EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Earthquake), 2);
        // A finished reset bars loading from the cloud, and the reason code checked below says
        // why. An unfinished one leaves loading allowed.
        EXPECT_EQ(DataManager::currentGameData->isCanLoadFromCloud, !c.done);
        // A forced save after the diamond payment's unforced one.
        EXPECT_EQ(saves->saves.empty() ? false : saves->saves.back(), c.done);
        // Counted as well as looked at last, so a second forced save would be noticed.
        EXPECT_EQ(saves->forcedSaves(), c.done ? 1 : 0);
        if (!c.done) continue;
        EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::ResetSkill);
        EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(me.get(), Skill::Earthquake, 1, true), 160.0);
        // Shield back at level 1: its armour falls on the unit at once.
        EXPECT_DOUBLE_EQ(hero->currentStat->getValue(StatManager::StatType::PhysicalArmor), armour - (c.shield - 1));
    }
}

// A HUD that counts its skill-button redraws.
class CountingHud : public UIWindowIngame {
    VELOR_CLASS(CountingHud)
public:
    // Replaces the real drawing and only notes the arguments, in call order.
    void refreshSkillButton(int deckIndex, int slideDirection, bool isFirstInit) override {
        redraws.push_back({deckIndex, slideDirection, isFirstInit});
    }
    struct Redraw {
        int deck;
        int slide;
        bool first;
        // Lets a whole vector of redraws be compared in one EXPECT_EQ.
        bool operator==(const Redraw&) const = default;
    };
    std::vector<Redraw> redraws;
};

class SkillManagerButtonsTest : public test::SkillRecordsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it makes the record and the scene used below.
        SkillRecordsTest::SetUp();
        for (const Skill skill : {Skill::Earthquake, Skill::Slice, Skill::Shield}) holds(*me, skill, 1);
        hud = &scene().createObject("Hud").addComponent<CountingHud>();
    }
    // Registers and returns what endAction reported, in order.
    std::vector<bool> place(int button, Skill skill, bool isRefreshUI = false) {
        std::vector<bool> reports;
        SkillManager::registerSkillButton(*me, button, skill, isRefreshUI, [&reports](bool ok) { reports.push_back(ok); });
        return reports;
    }
    CountingHud* hud = nullptr;
};

// A skill sits on one button at most and a button holds one skill. Placing Earthquake on 6 takes
// it off 2, and placing Slice on 6 pushes Earthquake out without looking for another button for
// it.
TEST_F(SkillManagerButtonsTest, ASkillMovesBetweenButtonsAndDecks) {
    const Skill none = Skill::None;
    EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Earthquake), INT_MIN);
    EXPECT_EQ(place(2, Skill::Earthquake), std::vector<bool>{true});
    EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Earthquake), 1);
    EXPECT_EQ(place(6, Skill::Earthquake), std::vector<bool>{true});
    EXPECT_EQ(buttons(*me), (std::vector{none, none, none, none, none, Skill::Earthquake, none, none}));
    EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Earthquake), 2);
    EXPECT_EQ(SkillManager::getSkillButtonData(*me, 6)->currentIndex, 6);

    // Slice on Earthquake's button takes its place; Earthquake stays unlocked on no button.
    EXPECT_EQ(place(6, Skill::Slice), std::vector<bool>{true});
    EXPECT_EQ(buttons(*me), (std::vector{none, none, none, none, none, Skill::Slice, none, none}));
    EXPECT_TRUE(unlocked(Skill::Earthquake));
    EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Earthquake), INT_MIN);

    SkillManager::removeSkillButton(*me, 6, false);
    // An emptied button reads as null, but its key stays in the map, which keeps its size of 8.
    EXPECT_EQ(SkillManager::getSkillButtonData(*me, 6), nullptr);
    EXPECT_EQ(me->skillButtonData->size(), 8u);
    EXPECT_EQ(SkillManager::getSkillDeckIndex(*me, Skill::Slice), INT_MIN);
}

TEST_F(SkillManagerButtonsTest, RefusalsChangeNothingAndReportFalse) {
    // Something must already be placed, or a refusal that wiped the buttons would go unnoticed.
    place(3, Skill::Slice);
    const auto before = buttons(*me);
    struct Case {
        std::string name;
        int button;
        Skill skill;
    };
    for (const Case& c : {
             Case{"no skill", 1, Skill::None},
             Case{"locked", 1, Skill::PrudentCounterattack},
             Case{"passive", 1, Skill::Shield},
             Case{"another job's", 1, Skill::Piercing},
             Case{"button 0", 0, Skill::Earthquake},
             Case{"button 9", 9, Skill::Earthquake},
         }) {
        SCOPED_TRACE(c.name);
        // Piercing is unlocked so that its refusal can come only from the job.
        SkillManager::getSkillData(*me, Skill::Piercing)->isUnlocked = true;
        EXPECT_EQ(place(c.button, c.skill, true), std::vector<bool>{false});
        EXPECT_EQ(buttons(*me), before);
        // Buttons 0 and 9 must not slip into the map as new keys.
        EXPECT_EQ(me->skillButtonData->size(), 8u);
    }
    EXPECT_TRUE(hud->redraws.empty());
}

TEST_F(SkillManagerButtonsTest, TheReportComesBeforeTheChangeAndAnOwnHudRedrawsItsDeck) {
    place(2, Skill::Earthquake);
    // Button 2 is in deck 1 and button 6 in deck 2, yet both redraws below name deck 2: the HUD
    // redraws the deck that is selected, not the one the button belongs to.
    me->currentSelectedSkillDexIndex = 2;
    std::vector<Skill> seen;
    // The callback takes a copy of the buttons at the moment it is told, since after the call the
    // old state is gone.
    SkillManager::registerSkillButton(*me, 6, Skill::Earthquake, true, [this, &seen](bool) { seen = buttons(*me); });
    EXPECT_EQ(seen[1], Skill::Earthquake);  // still on button 2 when told
    // Taken off button 2 (a redraw), then placed on 6 (a redraw).
    EXPECT_EQ(hud->redraws, (std::vector<CountingHud::Redraw>{{2, -100, false}, {2, -100, false}}));

    // The open hot-key editor loses its selection.
    auto& window = scene().createObject("SkillWindow").addComponent<UIWindowSkill>();
    window.currentSelectedSkillType = Skill::Slice;
    UIWindowSkill::isOpenedHotkeySelectUI = true;
    place(1, Skill::Slice, true);
    EXPECT_EQ(window.currentSelectedSkillType, Skill::None);

    // Without isRefreshUI, or for a simulated player, the HUD is left alone.
    hud->redraws.clear();
    // Slice was on button 1, so the move first takes it off there. That removal redraws even
    // though the caller asked for no refresh; placing it on 4 does not.
    place(4, Skill::Slice, false);
    EXPECT_EQ(hud->redraws.size(), 1u);  // only taking it off button 1 redraws
    // For a record that is not the player's own, the redraw for the removal is left out as well.
    me->isMine = false;
    hud->redraws.clear();
    place(5, Skill::Slice, true);
    EXPECT_TRUE(hud->redraws.empty());
}

class SkillManagerTextsTest : public test::SkillRecordsTest {
protected:
    void SetUp() override {
        SkillRecordsTest::SetUp();
        I18NManager::I18NTable table;
        table["SKILL_NAME_9"] = I18NManager::addLocalI18NData("지진", "Earthquake");
        table["SKILL_DESCRIPTION_9"] = I18NManager::addLocalI18NData("{value1}% / {value2}", "Deals {value1}% and stuns {value2} s.");
        // The override has to be in place before the manager loads, because the load reads the
        // I18NData resource by name.
        engine::Resources::setOverride("I18NData", writeI18NData(table));
        ASSERT_TRUE(scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr));
        // Set after the load, and it picks the second text of each pair, the one the tests expect.
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
    }
    void TearDown() override {
        // Overrides outlive the scene, so they are dropped here before the base fixture takes
        // itself down.
        engine::Resources::clearOverrides();
        SkillRecordsTest::TearDown();
    }
};

// Level 2 fills in 160 + 15 = 175 and 1 + 0.5 = 1.5. Uncalculated, the row's bare 160 and 1
// appear, and a whole number is written without a decimal point.
TEST_F(SkillManagerTextsTest, DescriptionsFillInTheValuesAndColourThem) {
    holds(*me, Skill::Earthquake, 2);  // 175 and 1.5
    SkillManager::refreshSkillStat(*me);
    EXPECT_EQ(SkillManager::getSkillName(Skill::Earthquake), "Earthquake");
    struct Case {
        std::string name;
        bool calculated;
        bool colour;
        std::string text;
    };
    for (const Case& c : {
             Case{"calculated", true, false, "Deals 175% and stuns 1.5 s."},
             Case{"base values", false, false, "Deals 160% and stuns 1 s."},
             // A placeholder followed by % is wrapped twice, in the same colour.
             Case{"coloured", true, true,
                  "Deals <color=#FAD725><color=#FAD725>175</color>%</color> and stuns <color=#FAD725>1.5</color> s."},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillManager::getSkillDescription(Skill::Earthquake, me.get(), c.calculated, c.colour), c.text);
        // The short form describes the current character.
        EXPECT_EQ(SkillManager::getSkillDescription(Skill::Earthquake, c.calculated, c.colour), c.text);
    }
    SkillManager::getSkillData(*me, Skill::Earthquake)->level = 4;  // two decimals at most, no trailing zeros
    SkillManager::refreshSkillStat(*me);
    row(Skill::Earthquake, Job::Warrior, 1, Cast::Active, 0.0, 0, 9, {1.0, 0.3333}, {2.0, 0.125});
    // The values were cached from the old row, so the new row shows only after this call. At level
    // 4 it gives 1 + 0.3333 × 3 = 1.9999, rounded to 2.00 and written as 2, and 2 + 0.125 × 3 =
    // 2.375, written as 2.38.
    SkillManager::refreshSkillStat(*me);
    EXPECT_EQ(SkillManager::getSkillDescription(Skill::Earthquake, me.get(), true, false), "Deals 2% and stuns 2.38 s.");
}

TEST_F(SkillManagerTextsTest, EverySkillHasItsIcon) {
    // Starts without sprites, so the icons found below come from the atlas loaded here.
    engine::Sprites::clear();
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    SkillManager::setDefaultSprites();
    // Goes through every type below Length, so a new skill type fails here until the atlas has a
    // sprite called Skill_ plus the type's name.
    for (int skill = 0; skill < static_cast<int>(Skill::Length); ++skill) {
        const auto sprite = SkillManager::getSkillIconSprite(static_cast<Skill>(skill));
        // An assertion that stops the test, because the next line reads through the pointer.
        ASSERT_NE(sprite, nullptr) << skill;
        EXPECT_EQ(sprite->name, "Skill_" + std::string(record::enumName(static_cast<Skill>(skill))));
    }
    EXPECT_EQ(SkillManager::getSkillIconSprite(Skill::None), nullptr);
    engine::Sprites::clear();
}

}  // namespace
