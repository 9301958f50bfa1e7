/*
 * Exercises the static lookups and formulas of CharacterManager, then the life of character units
 * from spawn to recycling. The first tests work on static state directly, so they call
 * StaticReset::resetAll() before touching it. The stat and damage tests feed hand-made numbers in
 * and compare the results with worked values. The field tests at the end drive startGame, endGame,
 * spawnCharacter and the recycling calls, and read the effect from two places: the ordered list of
 * playing characters and the number of units in use per pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/character_skin_manager.h"
#include "core/record/record.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "monsters/pet_object.h"
#include "support/combat_fixture.h"
#include "support/unit_fixture.h"
#include "world/field_manager.h"

namespace {

// Tests that need a placed hero use this fixture, while those on static state use plain TEST under
// the suite name CharacterManager. The two names must differ, because googletest does not let TEST
// and TEST_F share one suite.
class CharacterManagerTest : public test::PlacedHeroTest {};

TEST(CharacterManager, TheBlankCurrentCharacterIsOneSharedRecord) {
    engine::StaticReset::resetAll();
    const auto blank = CharacterManager::currentCharacterGameData();
    // Both calls must give the same pointer, so that a change made through one result is seen
    // through the next. A fresh blank record per call would pass the field checks but fail here.
    EXPECT_EQ(blank, CharacterManager::currentCharacterGameData());
    EXPECT_EQ(blank->currentFieldType, FieldManager::FieldType::World_1);
    EXPECT_EQ(FieldManager::currentFieldType(), FieldManager::FieldType::World_1);
}

TEST(CharacterManager, OrdEnergySpritesBySkinNumber) {
    engine::StaticReset::resetAll();
    auto sprite = std::make_shared<const engine::Sprite>();
    // Slot 0 holds a null entry and slot 1 the sprite, so the lookups below cover a hit, an empty
    // slot, one past the end (2) and a negative index. The last three must all give null rather
    // than read outside the list.
    CharacterManager::totalOrdEnergySpriteList = {nullptr, sprite};
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(1), sprite);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(0), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(2), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(-1), nullptr);
    // The list is static and would otherwise carry this sprite into whichever test runs next in
    // the process.
    engine::StaticReset::resetAll();
}

TEST(CharacterManager, EverySkinTakesItsOwnOrdEnergySpriteFromTheAtlas) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    engine::StaticReset::resetAll();
    engine::Sprites::clear();
    std::string error;
    // The atlas has to be loaded before setDefaultSprites fills the list, and a failed load ends
    // the test here with its message instead of a string of null sprites.
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    CharacterManager::setDefaultSprites();
    // Length serves as the count of skins, so the loop runs over 0 to Length - 1, and the check
    // after it uses Length itself as the first index out of range.
    for (int skin = 0; skin < static_cast<int>(Skin::Length); ++skin) {
        const auto sprite = CharacterManager::getOrdEnergySprite(skin);
        ASSERT_NE(sprite, nullptr) << skin;
        // Comparing the name catches a list that is full but shifted or out of order, which the
        // null check alone would let through.
        EXPECT_EQ(sprite->name, "OrdEnergy_" + std::string(record::enumName(static_cast<Skin>(skin))));
    }
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(static_cast<int>(Skin::Length)), nullptr);
    engine::Sprites::clear();
    engine::StaticReset::resetAll();
}

class PassiveSkillValueTest : public test::AttackTest {};

TEST_F(PassiveSkillValueTest, OrdOfExplosionTakesTheLearnedOrdMasteryOneWhenCalculated) {
    using P = CharacterManager::PassiveSkillType;
    auto& wizard = character<CharacterObject>(Job::Wizard);
    struct Case {
        double mastery;  // 0: not learned
        bool isCalculated;
        double value1;
        double value2;
    };
    // Only a learned mastery combined with isCalculated changes the result: with 50 the first
    // value goes from 30 to 50 and the second from 0 to 20. The other three combinations must
    // leave the plain 30 and 0.
    for (const Case& c : {Case{0.0, true, 30.0, 0.0}, Case{0.0, false, 30.0, 0.0}, Case{50.0, true, 50.0, 20.0},
                          Case{50.0, false, 30.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << c.mastery << (c.isCalculated ? " calculated" : " plain"));
        // The cases share one wizard, so what an earlier case taught is dropped before the next
        // one is set up.
        forgetPassives();
        if (c.mastery > 0.0) passive(wizard, Skill::OrdMastery1, c.mastery);
        const DataManager::CharacterData* record = wizard.currentCharacterData.get();
        EXPECT_EQ(CharacterManager::getPassiveSkillValue(record, P::OrdOfExplosion, 1, c.isCalculated), c.value1);
        EXPECT_EQ(CharacterManager::getPassiveSkillValue(record, P::OrdOfExplosion, 2, c.isCalculated), c.value2);
    }
    // Without a record nothing is learned.
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(nullptr, P::OrdOfExplosion, 1, true), 30.0);
    EXPECT_EQ(CharacterManager::getPassiveSkillValue(nullptr, P::OrdOfExplosion, 2, true), 0.0);
}

TEST_F(CharacterManagerTest, StoppingPathFindingTakesAPetAsWellAsACharacter) {
    using Input = CharacterManager::InputType;
    auto& pet = scene().createObject("Pet").addComponent<PetObject>();
    pet.currentHP = pet.maxHP = 100.0;
    struct Case {
        std::string name;
        AutoPlayableUnitObject* unit;
        bool pathFinding;
        Input after;
    };
    // The move input is cleared only when path finding was running. The second pet starts with the
    // flag off and must keep MoveRight, so a stop call does not cancel movement ordered in another
    // way. The flag itself is false afterwards in all three cases.
    for (const Case& c : {
             Case{"a path-finding pet", &pet, true, Input::NoMoveInput},
             Case{"a pet that does not path-find", &pet, false, Input::MoveRight},
             Case{"a path-finding character", hero, true, Input::NoMoveInput},
         }) {
        SCOPED_TRACE(c.name);
        c.unit->currentMoveInputType = Input::MoveRight;
        c.unit->isPathFindPlaying = c.pathFinding;
        CharacterManager::stopPathFind(c.unit);
        EXPECT_EQ(c.unit->currentMoveInputType, c.after);
        EXPECT_FALSE(c.unit->isPathFindPlaying);
    }
}

TEST_F(CharacterManagerTest, ABasicAttackSpreadsFromNinetyToOneHundredTenPercent) {
    UnitManager::StatData stats;
    stats.setValue(StatManager::StatType::PhysicalDamage, 50.0);
    stats.setValue(StatManager::StatType::BaseAttackSpeed, 1.5);
    // A fixed seed makes the 2000 rolls repeatable, so the checks on the extremes below cannot
    // pass in one run and fail in another.
    engine::Random::setSeed(3);
    double low = 1e9;
    double high = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double damage = CharacterManager::getBasicAttackDamage(stats);
        low = std::min(low, damage);
        high = std::max(high, damage);
    }
    // The bounds are centred on 150, which allows 135 to 165, with 1e-3 of slack for rounding.
    EXPECT_GE(low, 150.0 * 0.9 - 1e-3);
    EXPECT_LE(high, 150.0 * 1.1 + 1e-3);
    // These two demand real spread: the lowest roll must fall below 138 and the highest rise above
    // 162. A constant 150 would satisfy the outer bounds but fail here.
    EXPECT_LT(low, 150.0 * 0.92);
    EXPECT_GT(high, 150.0 * 1.08);
    // The cast selects the overload that takes a character pointer, for which null means no
    // damage.
    EXPECT_EQ(CharacterManager::getBasicAttackDamage(static_cast<const CharacterObject*>(nullptr)), 0.0);
}

TEST_F(CharacterManagerTest, ALevelOneWarriorHasItsClassBaseWithTheIronWillAndTheCaps) {
    using Stat = StatManager::StatType;
    using Job = CharacterManager::CharacterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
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
    // Warrior and Archer share one row, so any difference between their results comes from the
    // class and not from the base numbers.
    BalanceManager::currentBalanceData()->characterBaseData = units;

    DataManager::CharacterData warrior;
    warrior.characterType = Job::Warrior;
    UnitManager::StatData stat = characters->getCharacterStat(warrior);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalChance), 100.0);  // 80 + 30, capped
    // The row sets neither CriticalDamage nor CurrentAttackSpeed, so both values have to be
    // supplied by getCharacterStat; the latter equals the base speed of 1.2.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalDamage), 200.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CurrentAttackSpeed), 1.2);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::MoveSpeed), 1.5);  // 1.8 capped at 1.5 x base

    warrior.characterLevel = 11;
    stat = characters->getCharacterStat(warrior);
    // Level 11 lies ten levels above the first: damage grows from 10 to 65, health from 200 to 460
    // and mana from 100 to 150, so the three stats grow at different rates.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0 * 6.5);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::BaseHp), 200.0 * 2.3);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::Mana), 150.0);

    DataManager::CharacterData archer;
    archer.characterType = Job::Archer;
    // The same 80 stays at 80 here, which shows that the extra 30 belongs to the warrior.
    EXPECT_DOUBLE_EQ(characters->getCharacterStat(archer).getValue(Stat::CriticalChance), 80.0);
    EXPECT_EQ(characters->getCharacterStat(DataManager::CharacterData{}).size(), 0u);  // no class row
}

}  // namespace

// ---- the characters on the field ----

#include <string>
#include <vector>

#include "support/character_field_fixture.h"
#include "units/archer_object.h"
#include "units/warrior_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"

namespace {

using test::CharacterFieldTest;
using Job = CharacterManager::CharacterType;
using State = StateManager::State;
using Mode = GameManager::GameModeType;

class CharactersOnTheFieldTest : public CharacterFieldTest {
protected:
    // Gives the names in the list's own iteration order, so a comparison checks order as well as
    // membership.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const auto& [record, unit] : characters->totalPlayingCharacterList) names.push_back(record->characterName);
        return names;
    }
};

TEST_F(CharactersOnTheFieldTest, TheGameStartSpawnsTheCurrentCharacterOnceAndInitialisesItAgainOnlyInAnotherMode) {
    me->currentPosition = DataManager::SerializableVector3(-6.0f, -1.0f);
    characters->startGame();
    CharacterObject* hero = characters->currentCharacterObject();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(dynamic_cast<WarriorObject*>(hero), nullptr);
    EXPECT_TRUE(hero->isMine);
    EXPECT_EQ(hero->currentCharacterData, me);
    EXPECT_EQ(hero->currentState, State::Idle);
    EXPECT_FLOAT_EQ(hero->transform().position().x, -6.0f);
    EXPECT_FLOAT_EQ(hero->transform().position().y, -1.8f);  // on the platform under its record's position
    EXPECT_EQ(hero->initialGameMode, Mode::Field);
    EXPECT_EQ(listed(), std::vector<std::string>{"Velor"});

    // A field change keeps the unit as it is.
    MonsterObject& marker = monster(0.0f, -2.8f, 5.0);
    // The target acts as a probe: initialising the unit clears it, so finding it still set after
    // the next start proves the unit was left alone, and finding it null after the mode change
    // proves the opposite.
    hero->attackTargetMonster = &marker;
    characters->endGame();
    EXPECT_EQ(hero->currentState, State::Wait);
    hero->receiveOrder(CharacterManager::InputType::MoveRight, true);
    EXPECT_EQ(hero->currentState, State::Wait);  // locked until the next start
    characters->startGame();
    EXPECT_EQ(characters->currentCharacterObject(), hero);
    EXPECT_EQ(hero->currentState, State::Idle);
    EXPECT_EQ(hero->attackTargetMonster.get(), &marker);
    // One warrior in use means the second start reused the unit instead of taking another from the
    // pool.
    EXPECT_EQ(inUse("@Warrior"), 1u);

    // A mode change initialises it again.
    GameManager::currentGameMode = Mode::Dungeon;
    // The mode is switched before the end and start pair, and startGame then meets a unit whose
    // initialGameMode is still Field.
    characters->endGame();
    characters->startGame();
    EXPECT_EQ(characters->currentCharacterObject(), hero);
    EXPECT_EQ(hero->attackTargetMonster.get(), nullptr);
    EXPECT_EQ(hero->initialGameMode, Mode::Dungeon);
    // The same order that was ignored while the unit was locked now moves it, so the start has
    // released the lock.
    hero->receiveOrder(CharacterManager::InputType::MoveRight, true);
    EXPECT_EQ(hero->currentState, State::Move);
}

TEST_F(CharactersOnTheFieldTest, EachJobSpawnsFromItsOwnPool) {
    struct Case {
        Job job;
        const char* pool;
        const char* type;
    };
    for (const Case& c : {Case{Job::Warrior, "@Warrior", "WarriorObject"}, Case{Job::Archer, "@Archer", "ArcherObject"},
                          Case{Job::Wizard, "@Wizard", "WizardObject"}}) {
        SCOPED_TRACE(c.type);
        me->characterType = c.job;
        characters->startGame();
        CharacterObject* hero = characters->currentCharacterObject();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->className(), c.type);
        EXPECT_EQ(inUse(c.pool), 1u);
        // Without this the next pass would find a current unit already present, and startGame
        // keeps such a unit, so the new job would not be spawned.
        characters->clearAllCharacter();
        EXPECT_EQ(inUse(c.pool), 0u);
        EXPECT_EQ(characters->currentCharacterObject(), nullptr);
    }
}

TEST_F(CharactersOnTheFieldTest, WithoutARecordOrAJobNothingIsSpawned) {
    EXPECT_EQ(characters->spawnCharacter(nullptr, false), nullptr);
    EXPECT_EQ(characters->spawnCharacter(record(Job::None, "Nobody", 0.0f, -2.8f), false), nullptr);
    // With no record behind the index, both startGame and endGame must run through without a
    // current character and leave the list empty.
    DataManager::currentGameData->currentPlayingCharacterIndex = 4;  // no such slot
    characters->startGame();
    characters->endGame();
    EXPECT_EQ(characters->currentCharacterObject(), nullptr);
    EXPECT_TRUE(characters->totalPlayingCharacterList.empty());
}

TEST_F(CharactersOnTheFieldTest, ThePlayingListKeepsTheOrderOfSpawningAndClearingEmptiesEveryPool) {
    characters->startGame();
    const auto archer = record(Job::Archer, "Archer", -10.0f, -2.8f);
    const auto wizard = record(Job::Wizard, "Wizard", 10.0f, -2.8f);
    const auto second = record(Job::Warrior, "Second", 0.0f, -2.8f);
    CharacterObject* a = characters->spawnCharacter(archer, false);
    characters->spawnCharacter(wizard, false);
    characters->spawnCharacter(second, false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Velor", "Archer", "Wizard", "Second"}));
    EXPECT_EQ(inUse("@Warrior"), 2u);  // the pool grew for a second warrior
    // The lookup goes from a record to its unit, and the unit must hold that very record, not an
    // equal copy.
    EXPECT_EQ(CharacterManager::getCharacterObjectByData(*wizard)->currentCharacterData, wizard);

    // Spawning a record again replaces its unit in place.
    CharacterObject* again = characters->spawnCharacter(archer, false);
    // The archer's entry keeps second place and only its unit changes, so respawning does not move
    // a character to the end.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Velor", "Archer", "Wizard", "Second"}));
    EXPECT_EQ(characters->totalPlayingCharacterList.find(archer)->second.get(), again);
    // The list now refers to the new unit, so clearing by the list would not reach the first one.
    // It is handed back here, as the pool count at the end expects no archer in use.
    ObjectPool::Recycle(a);

    // Recycling through the manager both drops the list entry and returns the unit to its pool,
    // and the remaining names keep their order.
    characters->recycleCharacter(characters->totalPlayingCharacterList.find(wizard)->second.get());
    EXPECT_EQ(listed(), (std::vector<std::string>{"Velor", "Archer", "Second"}));
    EXPECT_EQ(inUse("@Wizard"), 0u);

    characters->clearAllCharacter();
    EXPECT_TRUE(characters->totalPlayingCharacterList.empty());
    for (const char* pool : {"@Warrior", "@Archer", "@Wizard"}) EXPECT_EQ(inUse(pool), 0u) << pool;
    // The next game start spawns the current character again.
    characters->startGame();
    EXPECT_NE(characters->currentCharacterObject(), nullptr);
}

}  // namespace
