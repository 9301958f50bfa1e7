/*
 * Drives the character, skill, monster, party and skin services, mostly inside a headless scene,
 * and checks the orders, costs, stats and lists they give back. The shared fixture builds the
 * managers first, then a hero that logs the orders it receives, and makes that hero the current
 * character. Tests feed the services through shared static state such as the field monster list,
 * the party list and the balance data; those that need balance rows create a BalanceManager before
 * setting them. Deferred work, such as an accepted cast or a running cooldown, shows its effect
 * after frames() has advanced the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"
#include "units/wizard_object.h"

namespace {

using Input = CharacterManager::InputType;

// A character that records the orders it is given.
class RecordingCharacter : public CharacterObject {
    VELOR_CLASS(RecordingCharacter)
public:
    // The order is logged before it is forwarded, so an entry means the order was delivered,
    // whatever the base class then does with it. The suffix keeps manual and automatic orders
    // apart, as in "MoveLeft manual". The callback is moved on, so it must not be used here after
    // the call.
    void receiveOrder(Input inputType, bool isManualInput, std::function<void()> endAction) override {
        orders.push_back(std::string(record::enumName(inputType)) + (isManualInput ? " manual" : " auto"));
        CharacterObject::receiveOrder(inputType, isManualInput, std::move(endAction));
    }
    std::vector<std::string> orders;
};

// The character manager with a chosen current character.
class PlacedCharacterManager : public CharacterManager {
    VELOR_CLASS(PlacedCharacterManager)
public:
    // Writes the inherited pointer directly, skipping any selection logic. Null is allowed and
    // stands for having no current character.
    void place(CharacterObject* character) { currentCharacterObject_ = character; }
};

class UnitServicesTest : public test::HeadlessTest {
protected:
    // The base SetUp has to run first because the scene is used right after it. The hero gets
    // character data and full health here, since learn() dereferences that data and a hero at 0 HP
    // would be refused every cast.
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        characters = &managers.addComponent<PlacedCharacterManager>();
        hero = &scene().createObject("Hero").addComponent<RecordingCharacter>();
        hero->currentCharacterData = std::make_shared<DataManager::CharacterData>();
        hero->currentHP = hero->maxHP = 100.0;
        characters->place(hero);
    }
    // Adds the monster to the static field list by hand, because the queries under test search
    // that list. Creation order is therefore list order, which matters for ties. The hp value sets
    // both current and maximum health, so passing 0 makes a dead monster.
    MonsterObject& monster(float x, float y, double hp = 10.0) {
        auto& m = scene().createObject("Monster").addComponent<MonsterObject>();
        m.transform().setLocalPosition({x, y, 0.0f});
        m.currentHP = m.maxHP = hp;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        return m;
    }
    // Creates the hero's skill map on first use and replaces an existing entry of the same type.
    // The returned pointer shares the stored entry, so a test can set its level afterwards or
    // watch its cooldown run down.
    std::shared_ptr<DataManager::SkillData> learn(SkillManager::SkillType type, bool unlocked, float cooltime) {
        auto& skills = hero->currentCharacterData->skillDataList;
        if (!skills) skills = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<DataManager::SkillData>>>();
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->isUnlocked = unlocked;
        skill->remainCooltime = cooltime;
        (*skills)[type] = skill;
        return skill;
    }
    PlacedCharacterManager* characters = nullptr;
    RecordingCharacter* hero = nullptr;
};

// An order is dropped when three things hold together: it is manual, it is NoMoveInput, and the
// hero is auto-hunting or path-finding. The cases break one of these conditions at a time to show
// that the order then passes.
TEST_F(UnitServicesTest, AManualStopIsDroppedOnlyWhileTheCharacterPlaysAutomatically) {
    struct Case {
        std::string name;
        bool autoHunt;
        bool pathFind;
        Input input;
        bool manual;
        bool passed;
    };
    for (const Case& c : {
             Case{"manual stop while idle", false, false, Input::NoMoveInput, true, true},
             Case{"manual stop while auto-hunting", true, false, Input::NoMoveInput, true, false},
             Case{"manual stop while path-finding", false, true, Input::NoMoveInput, true, false},
             Case{"automatic stop while auto-hunting", true, false, Input::NoMoveInput, false, true},
             Case{"manual jump while auto-hunting", true, false, Input::Jump, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The hero is shared by all cases, so the log is emptied to make the expected count 0 or 1
        // for this case alone.
        hero->orders.clear();
        hero->isAutoHuntPlaying = c.autoHunt;
        hero->isPathFindPlaying = c.pathFind;
        characters->orderToCharacter(c.input, c.manual);
        EXPECT_EQ(hero->orders.size(), c.passed ? 1u : 0u);
    }
    hero->isAutoHuntPlaying = hero->isPathFindPlaying = false;
    hero->orders.clear();
    // The click handler takes the input as a plain int, hence the cast, and the order has to
    // arrive marked as manual.
    characters->OnClickOrderToCharacter(static_cast<int>(Input::MoveLeft));
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"MoveLeft manual"}));
    // With no current character the jump must vanish without a crash. The log still holds the one
    // earlier entry, which shows the hero is no longer reached through the manager.
    characters->place(nullptr);
    characters->orderToCharacter(Input::Jump, true);
    EXPECT_EQ(hero->orders.size(), 1u);
}

// Both modes are running, yet stopping the hunt clears both flags and sends a single automatic
// stop, not one for each mode.
TEST_F(UnitServicesTest, StoppingAutoHuntAlsoStopsPathFinding) {
    hero->isAutoHuntPlaying = true;
    hero->isPathFindPlaying = true;
    EXPECT_TRUE(CharacterManager::isAutoPlaying());
    CharacterManager::stopAutoHunt(hero);
    EXPECT_FALSE(hero->isAutoHuntPlaying);
    EXPECT_FALSE(hero->isPathFindPlaying);
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"NoMoveInput auto"}));
    CharacterManager::stopPathFind(hero);  // nothing runs: no further order
    EXPECT_EQ(hero->orders.size(), 1u);
    EXPECT_FALSE(CharacterManager::isAutoPlaying());
}

// A refusal calls back with false inside the call itself, while an accepted cast stays silent
// until the next frame and then both answers true and orders the skill. Callers must therefore
// cope with a callback that comes before castActiveSkill returns as well as one that comes later.
TEST_F(UnitServicesTest, ASkillCastIsRefusedAtOnceOrAnsweredOneFrameLater) {
    using Skill = SkillManager::SkillType;
    using CC = UnitManager::CrowdControlType;
    using State = StateManager::State;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto slice = std::make_shared<BalanceManager::SkillData>();
    slice->skillType = Skill::Slice;
    slice->castType = SkillManager::SkillCastType::Active;
    // The mana cases turn on this cost: 20.0 mana is enough, 19.9 is not.
    slice->manaCost = 20.0;
    (*rows)[Skill::Slice] = slice;
    BalanceManager::currentBalanceData()->skillData = rows;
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
    // The refused cases each spoil one condition of the castable one, so a failure points at a
    // single check. Slow is included among the accepted cases because crowd control as such does
    // not block a cast; Stun and Silence do.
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
        // Dropping the whole skill map keeps an entry learned in an earlier case from making the
        // "not learned" case pass the check.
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
        // For the unlearned case the skill object exists but is not in the hero's map, so the
        // service has to look at what the hero owns and not just at the object it is handed.
        auto skill = c.learned ? learn(Skill::Slice, c.unlocked, c.cooltime) : std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = Skill::Slice;
        std::vector<bool> answers;
        SkillManager::castActiveSkill(hero, skill, true, [&answers](bool casted) { answers.push_back(casted); });
        if (!c.casts) {
            EXPECT_EQ(answers, std::vector<bool>{false});
            // Two frames go by, one more than an accepted cast needs, so an order that was merely
            // delayed would be caught here.
            frames(2);
            EXPECT_TRUE(hero->orders.empty());
            continue;
        }
        // Neither the answer nor the order may exist before a frame has passed; this is what
        // separates a deferred cast from an immediate one.
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(hero->orders.empty());
        frames(1);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(hero->orders, (std::vector<std::string>{"Skill manual"}));
    }
    std::vector<bool> answers;
    // A missing caster and skill still produce an answer, so a caller waiting on the callback is
    // not left hanging.
    SkillManager::castActiveSkill(nullptr, nullptr, true, [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(UnitServicesTest, SkillValuesAreZeroForACharacterThatCannotUseTheSkill) {
    using Skill = SkillManager::SkillType;
    // The cast picks the overload: getSkillValue also accepts character data, so a bare nullptr
    // would not say which one is meant.
    EXPECT_EQ(SkillManager::getSkillValue(static_cast<const CharacterObject*>(nullptr), Skill::SwordMastery1, 1, true), 0.0);
    // At this point the hero has no skill map at all, which must count as not having the skill.
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    learn(Skill::SwordMastery1, false, 0.0f);
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 0.0);
    // Lookup ignores the lock: a locked skill is still found, though it cannot be used and is
    // worth 0. A skill that was never added gives null instead.
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1)->currentSkillType, Skill::SwordMastery1);
    EXPECT_EQ(SkillManager::getSkillData(*hero->currentCharacterData, Skill::Heal), nullptr);
}

// Two monsters stand 2.5 to either side, so the facing alone decides which one can be found. At
// scale 1 the width of 1.5 falls short of them; at scale 2.5 it grows to 1.5 * 2.5 = 3.75 and
// covers the one in front. No hit gives null.
TEST_F(UnitServicesTest, TheFrontBoxFollowsTheFacingAndTheScale) {
    MonsterObject& right = monster(2.5f, 0.0f);
    MonsterObject& left = monster(-2.5f, 0.0f);
    struct Case {
        std::string name;
        MovingObject::Direction facing;
        float scale;
        MonsterObject* found;
    };
    for (const Case& c : {
             Case{"right, short reach", MovingObject::Direction::Right, 1.0f, nullptr},
             Case{"right, scaled reach", MovingObject::Direction::Right, 2.5f, &right},
             Case{"left, scaled reach", MovingObject::Direction::Left, 2.5f, &left},
         }) {
        SCOPED_TRACE(c.name);
        hero->currentDirection = c.facing;
        hero->scale = c.scale;
        EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 1.5f, 2.0f), c.found);
    }
}

// The farthest monster is registered first, so returning list order unchanged would fail. The two
// at x = 2 must come out in the order they were registered.
TEST_F(UnitServicesTest, TheNearestOverlappingMonsterWinsAndTheFirstOnATie) {
    MonsterObject& far = monster(4.0f, 0.0f);
    MonsterObject& tieA = monster(2.0f, 0.0f);
    MonsterObject& tieB = monster(2.0f, -0.5f);
    hero->currentDirection = MovingObject::Direction::Right;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f), &tieA);
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f),
              (std::vector<MonsterObject*>{&tieA, &tieB, &far}));
    // Moving the box up by 10 with a height of 2 takes it clear of the monsters, and the result is
    // an empty list.
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 10.0f}, 5.0f, 2.0f).empty());
}

// The dead monster is closer than the living one, so any query that forgets to skip it would
// return it first.
TEST_F(UnitServicesTest, OnlyTheRectangleQueryReturnsDeadMonsters) {
    MonsterObject& living = monster(1.0f, 0.0f);
    MonsterObject& dead = monster(0.5f, 0.0f, 0.0);
    living.currentMonsterType = MonsterManager::MonsterType::Seal;
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 3.0f), &living);
    // Within 0.9 there is just the dead monster at 0.5, as the living one stands at 1.0. The
    // answer is null, not the corpse.
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 0.9f), nullptr);
    // MonsterType::None works as "no filter": the living monster is a Seal and is still returned,
    // whereas asking for Crab below yields nothing.
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::None),
              std::vector<MonsterObject*>{&living});
    EXPECT_TRUE(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::Crab).empty());
    // The dead monster is included here and comes first because it is nearer, although it was
    // registered second. A height of 0 still catches monsters lying on the line y = 0. Code using
    // this query has to check health itself.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersWithRect({0.0f, 0.0f}, 3.0f, 0.0f),
              (std::vector<MonsterObject*>{&dead, &living}));
}

TEST_F(UnitServicesTest, APartyListsItsSpawnedMembersAndTheCurrentCharacterOnce) {
    EXPECT_TRUE(AIManager::getPartyCharacterList(*hero->currentCharacterData).empty());
    auto member = std::make_shared<DataManager::CharacterData>();
    auto& memberObject = scene().createObject("Member").addComponent<CharacterObject>();
    // Sharing this data object is what ties the spawned character to its party entry; the absent
    // member has data but no character in the scene, so it is left out of the list.
    memberObject.currentCharacterData = member;
    auto absent = std::make_shared<DataManager::CharacterData>();
    AIManager::currentPartyCharacterList = {member, absent};
    (*DataManager::currentGameData->characterDataList)[0] = hero->currentCharacterData;
    // Index 0 points at the hero's data stored just above, which makes him the current character.
    // He is not in the party list himself, yet he is added after the spawned member.
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    EXPECT_EQ(AIManager::getPartyCharacterList(*member), (std::vector<CharacterObject*>{&memberObject, hero}));
    // Fresh data belongs to nobody in the party, so even with a party set up the result is empty.
    EXPECT_TRUE(AIManager::getPartyCharacterList(DataManager::CharacterData{}).empty());
}

TEST_F(UnitServicesTest, SkillRowsGateTheJobAndGiveTheLevelledValueAndTheManaCost) {
    using Skill = SkillManager::SkillType;
    using Job = CharacterManager::CharacterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    // The rows share their numbers and differ in type, job, job step and cast type, so differing
    // results come from the gates. In each value pair the first number applies at level 1 and the
    // second is added per further level.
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
    // Setting the level through the returned pointer changes the hero's own entry.
    learn(Skill::SwordMastery1, true, 0.0f)->level = 5;
    learn(Skill::Slice, true, 0.0f)->level = 3;

    // Level 5 is four steps above level 1, so value 1 is 10 + 2.5 * 4 = 20 and value 2 is 1 + 1 *
    // 4 = 5. With the last argument false the level is ignored and the plain 10 comes back.
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 1, true), 10.0 + 2.5 * 4);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero, Skill::SwordMastery1, 2, true), 1.0 + 1.0 * 4);
    EXPECT_DOUBLE_EQ(SkillManager::getSkillValue(hero->currentCharacterData.get(), Skill::SwordMastery1, 1, false), 10.0);
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::Slice, true));  // job step 1 < 2
    EXPECT_EQ(SkillManager::getSkillValue(hero, Skill::Slice, 1, true), 0.0);
    // The job step still fits, so the wrong class alone is enough to block the skill.
    hero->currentCharacterData->characterType = Job::Archer;
    EXPECT_FALSE(SkillManager::isCanUseSkill(hero, Skill::SwordMastery1, true));
    hero->currentCharacterData->characterType = Job::Warrior;
    // Reaching the row's job step exactly is sufficient to open Slice.
    hero->currentCharacterData->jobIndex = 2;
    EXPECT_TRUE(SkillManager::isCanUseSkill(hero, Skill::Slice, true));

    std::vector<bool> answers;
    SkillManager::castActiveSkill(hero, SkillManager::getSkillData(*hero->currentCharacterData, Skill::SwordMastery1), true,
                                  [&answers](bool casted) { answers.push_back(casted); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // passive

    UnitManager::StatData stats;
    // The cost is a percentage of the Mana stat passed in: 20 percent of 300 is 60. With the last
    // argument true the row's raw 20 is returned, and a skill without a row costs 0.
    stats.setValue(StatManager::StatType::Mana, 300.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, false), 60.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Slice, true), 20.0);
    EXPECT_EQ(SkillManager::getRequireMana(*hero->currentCharacterData, stats, Skill::Heal, false), 0.0);
}

TEST_F(UnitServicesTest, TheWizardExplosionCostFallsWithManaConsumptionDecreaseUpToItsCap) {
    // Without a character the result is 0.6 in double precision, whereas the cases below start
    // from 0.6f. EXPECT_DOUBLE_EQ allows a few units in the last place, so it tells the two apart.
    EXPECT_DOUBLE_EQ(CharacterManager::getWizardBasicAttackManaCost(nullptr), 0.6);
    // The cost is 0.6 / (1 + decrease / 100) with the decrease held at 80. So 50 gives 0.6 / 1.5 =
    // 0.4, while 80 and 100 both give 0.6 / 1.8, about 0.333.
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

TEST_F(UnitServicesTest, ABasicAttackSpreadsFromNinetyToOneHundredTenPercent) {
    UnitManager::StatData stats;
    stats.setValue(StatManager::StatType::PhysicalDamage, 50.0);
    stats.setValue(StatManager::StatType::BaseAttackSpeed, 1.5);
    // A fixed seed repeats the same draws on each run, so the range checks below cannot fail by
    // chance.
    engine::Random::setSeed(3);
    // Both start values lie outside the possible damage, so the first draw replaces them.
    double low = 1e9;
    double high = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double damage = CharacterManager::getBasicAttackDamage(stats);
        low = std::min(low, damage);
        high = std::max(high, damage);
    }
    EXPECT_GE(low, 150.0 * 0.9 - 1e-3);
    EXPECT_LE(high, 150.0 * 1.1 + 1e-3);
    // The outer bounds alone would also accept a constant 150. These two demand draws below 138
    // and above 162, near the ends of the 135 to 165 range.
    EXPECT_LT(low, 150.0 * 0.92);
    EXPECT_GT(high, 150.0 * 1.08);
    EXPECT_EQ(CharacterManager::getBasicAttackDamage(static_cast<const CharacterObject*>(nullptr)), 0.0);
}

TEST(CharacterServices, SkinValuesByKindAndIndex) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    // The index selects among a skin's values, as Doctor gives 2 at index 1 and 50 at index 2.
    // Normal, None and the Length marker have no bonus and give 0.
    struct Case {
        Skin skin;
        int index;
        double value;
    };
    for (const Case& c : {Case{Skin::Doctor, 2, 50.0}, Case{Skin::Doctor, 1, 2.0}, Case{Skin::Pirate, 2, 2.0},
                          Case{Skin::Zeus, 3, 200.0}, Case{Skin::Dino, 1, 0.05}, Case{Skin::Normal, 1, 0.0},
                          Case{Skin::None, 1, 0.0}, Case{Skin::Length, 2, 0.0}}) {
        // The comparison is exact, so even 0.05 has to come back as that double and not as a
        // widened float.
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinValue(c.skin, c.index), c.value)
            << static_cast<int>(c.skin) << " " << c.index;
    }
}

TEST_F(UnitServicesTest, TheManaCostFallsWithTheDecreaseStatAndRisesWithTheWizardsOrbs) {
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
    // This is a reference to the wizard's own data, so the skill map attached further down is seen
    // by later calls. Replacing the wizard's data object instead would leave it pointing at the
    // old one.
    const DataManager::CharacterData& data = *wizard.currentCharacterData;
    UnitManager::StatData stats;
    // An empty stat set counts as no decrease, so the row's cost comes back unchanged.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0);
    // The decrease divides the cost instead of being subtracted from it: 30 / (1 + 0.5) = 20, not
    // 15.
    stats.setValue(Stat::SkillManaConsumptionDecrease, 50.0);
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 20.0);
    stats.setValue(Stat::SkillManaConsumptionDecrease, 200.0);  // capped at 80
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::Meteor, false), 30.0 / static_cast<double>(1.8f));
    stats.setValue(Stat::SkillManaConsumptionDecrease, 0.0);

    // The number of orbs is what counts, so default entries suffice. Three orbs raise Meteor by 10
    // percent each, 30 * 1.3 = 39, and the basic attack by 3 percent each, 0.6 * 1.09 = 0.654.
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
    // Level 6 is five steps above 1, giving a divisor of 1 + 5 * 0.1 = 1.5 and a cost of 30 / 1.5
    // = 20.
    EXPECT_DOUBLE_EQ(SkillManager::getRequireMana(data, stats, Skill::EnergyBolt, false), 20.0);
}

TEST_F(UnitServicesTest, CoolDownsOfPlayingCharactersCountDownInGameTimeOneTimerPerSkill) {
    using Skill = SkillManager::SkillType;
    auto& skills = scene().createObject("Skills").addComponent<SkillManager>();
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<BalanceManager::SkillData>>>();
    auto passive = std::make_shared<BalanceManager::SkillData>();
    passive->castType = SkillManager::SkillCastType::Passive;
    (*rows)[Skill::Shield] = passive;
    BalanceManager::currentBalanceData()->skillData = rows;

    // Slice and Hack have no balance row and must still be timed; the passive row is what keeps
    // Shield out.
    const auto slice = learn(Skill::Slice, true, 0.1f);
    const auto hack = learn(Skill::Hack, true, 0.5f);
    const auto shield = learn(Skill::Shield, true, 0.5f);  // passive: never counted
    const auto ready = learn(Skill::Earthquake, true, 0.0f);
    auto offField = std::make_shared<DataManager::CharacterData>(*hero->currentCharacterData);
    offField->skillDataList = nullptr;
    // Characters are found through this list of playing characters, so the hero has to be
    // registered before the check.
    characters->totalPlayingCharacterList[hero->currentCharacterData] = hero;

    skills.checkAllSkillCooltime();
    // Repeating the check must not start second timers, which would make the cooldowns run at
    // double speed.
    skills.checkAllSkillCooltime();  // nothing new
    ASSERT_EQ(skills.skillCooltimeCoroutineData.size(), 1u);
    // The reference is used just until frames run. After that the entry is looked up again,
    // because finished timers are removed and finally the hero's entry too.
    const auto& timers = skills.skillCooltimeCoroutineData.at(hero->currentCharacterData);
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].skillType, Skill::Slice);
    EXPECT_EQ(timers[1].skillType, Skill::Hack);

    // The pause flag is static and has to be cleared again below, or the cooldowns would stay
    // frozen for the rest of the test.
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

    // Together with the earlier ten this makes about 0.83 s of running time, past Hack's 0.5 s.
    // With its last timer gone the hero's entry must disappear as well, not stay behind empty.
    frames(40);
    EXPECT_LE(hack->remainCooltime, 0.0f);
    EXPECT_TRUE(skills.skillCooltimeCoroutineData.empty());
    EXPECT_FLOAT_EQ(shield->remainCooltime, 0.5f);
    EXPECT_EQ(ready->remainCooltime, 0.0f);
}

TEST_F(UnitServicesTest, AFieldMonsterOfLevelOneKeepsItsDamageAndArmour) {
    using Stat = StatManager::StatType;
    using Monster = MonsterManager::MonsterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto base = std::make_shared<UnitManager::StatData>();
    base->setValue(Stat::PhysicalDamage, 10.0);
    base->setValue(Stat::MagicalDamage, 4.0);
    base->setValue(Stat::PhysicalArmor, 20.0);
    base->setValue(Stat::MagicalArmor, 5.0);
    base->setValue(Stat::BaseHp, 100.0);
    base->setValue(Stat::Mana, 10.0);
    base->setValue(Stat::HpHeal, 1.0);
    base->setValue(Stat::MoveSpeed, 0.8);
    auto row = std::make_shared<BalanceManager::MonsterData>();
    row->statData = base;
    auto monsters = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
    (*monsters)[Monster::Mushroom] = row;
    BalanceManager::currentBalanceData()->monsterBaseData = monsters;

    // Level 1 leaves damage and armour at their base but not everything else: health rises from
    // 100 to about 104.86, mana from 10 to 60 and healing from 1 to 6.
    const UnitManager::StatData one = MonsterManager::getMonsterStat(Monster::Mushroom, 1);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalDamage), 10.0);
    // The armour factor uses whole-number division: 1 / 33 is 0, so the factor is 1. Dividing with
    // fractions would give about 20.6 here.
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalArmor), 20.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::BaseHp), 100.0 * ((1.0 / 0.7 + 1.0) * 20.0 * 0.1 + 100.0) / 100.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::Mana), 60.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::HpHeal), 6.0);
    // Subtracting two close numbers, 100 and about 95.06, loses digits, so an absolute tolerance
    // is used in place of the relative one.
    EXPECT_NEAR(one.getValue(Stat::ArmorPenetration), 100.0 - 10000.0 / 105.2, 1e-12);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::MoveSpeed), 0.8);  // untouched

    const UnitManager::StatData high = MonsterManager::getMonsterStat(Monster::Mushroom, 66);
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalArmor), 60.0);  // 66 / 33 + 1 = 3
    // The growth is multiplied by level - 1, which is why level 1 adds nothing. At level 66 the
    // factor is 1 + 65 * (0.2129 + 0.07), about 19.39, so 10 becomes about 193.9.
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalDamage), 10.0 * (1.0 + 65.0 * (66.0 / 310.0 + 0.07)));
    EXPECT_EQ(MonsterManager::getMonsterStat(Monster::Crab, 5).size(), 0u);  // no row
}

TEST_F(UnitServicesTest, ALevelOneWarriorHasItsClassBaseWithTheIronWillAndTheCaps) {
    using Stat = StatManager::StatType;
    using Job = CharacterManager::CharacterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    // One row serves both Warrior and Archer, so a difference between their results comes from
    // class rules and not from the base numbers.
    auto unit = std::make_shared<BalanceManager::UnitData>();
    unit->unitBaseStat = std::make_shared<UnitManager::StatData>();
    unit->unitBaseStat->setValue(Stat::PhysicalDamage, 10.0);
    unit->unitBaseStat->setValue(Stat::BaseHp, 200.0);
    unit->unitBaseStat->setValue(Stat::Mana, 100.0);
    unit->unitBaseStat->setValue(Stat::BaseAttackSpeed, 1.2);
    unit->unitBaseStat->setValue(Stat::CriticalChance, 80.0);
    unit->unitBaseStat->setValue(Stat::MoveSpeed, 1.0);
    unit->unitBaseStat->setValue(Stat::ExtraMoveSpeed, 80.0);
    auto units = std::make_shared<record::OrderedMap<Job, std::shared_ptr<BalanceManager::UnitData>>>();
    (*units)[Job::Warrior] = unit;
    (*units)[Job::Archer] = unit;
    BalanceManager::currentBalanceData()->characterBaseData = units;

    // Stats are worked out from character data alone; no character object is spawned for it.
    DataManager::CharacterData warrior;
    warrior.characterType = Job::Warrior;
    UnitManager::StatData stat = characters->getCharacterStat(warrior);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalChance), 100.0);  // 80 + 30, capped
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalDamage), 200.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CurrentAttackSpeed), 1.2);
    // ExtraMoveSpeed is a percentage: 1.0 * (1 + 0.8) = 1.8 before the cap.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::MoveSpeed), 1.5);  // 1.8 capped at 1.5 x base

    // The stats are calculated anew from the data at each call, so changing the level is enough.
    // Ten levels take damage from 10 to 65 and health from 200 to 460.
    warrior.characterLevel = 11;
    stat = characters->getCharacterStat(warrior);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0 * 6.5);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::BaseHp), 200.0 * 2.3);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::Mana), 150.0);

    DataManager::CharacterData archer;
    archer.characterType = Job::Archer;
    // The archer keeps the base 80, so the extra 30 belongs to the warrior and is not given to
    // both classes.
    EXPECT_DOUBLE_EQ(characters->getCharacterStat(archer).getValue(Stat::CriticalChance), 80.0);
    EXPECT_EQ(characters->getCharacterStat(DataManager::CharacterData{}).size(), 0u);  // no class row
}

TEST(CharacterServices, OrdEnergySpritesBySkinNumber) {
    // This test has no fixture and writes to a static list, so it resets static state before use
    // and again at the end to leave no sprite behind for other tests.
    engine::StaticReset::resetAll();
    auto sprite = std::make_shared<const engine::Sprite>();
    CharacterManager::totalOrdEnergySpriteList = {nullptr, sprite};
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(1), sprite);
    // Slot 0 exists but holds null. Index 2 equals the list size and -1 lies below it, so both
    // must be caught by a range check instead of reading outside the list.
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(0), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(2), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(-1), nullptr);
    engine::StaticReset::resetAll();
}

}  // namespace
