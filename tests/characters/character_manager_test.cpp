#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/record/record.h"
#include "data/balance_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "support/unit_fixture.h"

namespace {

using test::UnitServicesTest;

TEST(CharacterManager, TheBlankCurrentCharacterIsOneSharedRecord) {
    engine::StaticReset::resetAll();
    const auto blank = CharacterManager::currentCharacterGameData();
    EXPECT_EQ(blank, CharacterManager::currentCharacterGameData());
    EXPECT_EQ(blank->currentFieldType, FieldManager::FieldType::World_1);
    EXPECT_EQ(FieldManager::currentFieldType(), FieldManager::FieldType::World_1);
}

TEST(CharacterManager, OrdEnergySpritesBySkinNumber) {
    engine::StaticReset::resetAll();
    auto sprite = std::make_shared<const engine::Sprite>();
    CharacterManager::totalOrdEnergySpriteList = {nullptr, sprite};
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(1), sprite);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(0), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(2), nullptr);
    EXPECT_EQ(CharacterManager::getOrdEnergySprite(-1), nullptr);
    engine::StaticReset::resetAll();
}

TEST_F(UnitServicesTest, ABasicAttackSpreadsFromNinetyToOneHundredTenPercent) {
    UnitManager::StatData stats;
    stats.setValue(StatManager::StatType::PhysicalDamage, 50.0);
    stats.setValue(StatManager::StatType::BaseAttackSpeed, 1.5);
    engine::Random::setSeed(3);
    double low = 1e9;
    double high = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double damage = CharacterManager::getBasicAttackDamage(stats);
        low = std::min(low, damage);
        high = std::max(high, damage);
    }
    EXPECT_GE(low, 150.0 * 0.9 - 1e-3);
    EXPECT_LE(high, 150.0 * 1.1 + 1e-3);
    EXPECT_LT(low, 150.0 * 0.92);
    EXPECT_GT(high, 150.0 * 1.08);
    EXPECT_EQ(CharacterManager::getBasicAttackDamage(static_cast<const CharacterObject*>(nullptr)), 0.0);
}

TEST_F(UnitServicesTest, ALevelOneWarriorHasItsClassBaseWithTheIronWillAndTheCaps) {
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
    BalanceManager::currentBalanceData()->characterBaseData = units;

    DataManager::CharacterData warrior;
    warrior.characterType = Job::Warrior;
    UnitManager::StatData stat = characters->getCharacterStat(warrior);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalChance), 100.0);  // 80 + 30, capped
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CriticalDamage), 200.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::CurrentAttackSpeed), 1.2);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::MoveSpeed), 1.5);  // 1.8 capped at 1.5 x base

    warrior.characterLevel = 11;
    stat = characters->getCharacterStat(warrior);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0 * 6.5);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::BaseHp), 200.0 * 2.3);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::Mana), 150.0);

    DataManager::CharacterData archer;
    archer.characterType = Job::Archer;
    EXPECT_DOUBLE_EQ(characters->getCharacterStat(archer).getValue(Stat::CriticalChance), 80.0);
    EXPECT_EQ(characters->getCharacterStat(DataManager::CharacterData{}).size(), 0u);  // no class row
}

}  // namespace
