#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/record/record.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "support/unit_fixture.h"
#include "world/field_manager.h"

namespace {

class MonsterManagerTest : public test::PlacedHeroTest {};

TEST(MonsterManager, BossMonstersAreExactlyTheFiveRaidBosses) {
    std::vector<int> bosses;
    for (int type = -1; type <= 55; ++type)
        if (MonsterManager::isBossMonster(static_cast<MonsterManager::MonsterType>(type))) bosses.push_back(type);
    EXPECT_EQ(bosses, (std::vector<int>{10, 21, 32, 43, 54}));
}

using Monster = MonsterManager::MonsterType;

using Field = FieldManager::FieldType;

TEST(MonsterManager, MonsterLevelsStayWithinOneOfTheFieldAndAboveZero) {
    engine::Random::setSeed(7);
    for (const Field field : {Field::World_1, Field::Field1_1, Field::Field3_5}) {
        const auto base = static_cast<std::int64_t>(field);
        std::set<std::int64_t> seen;
        for (int i = 0; i < 300; ++i) seen.insert(MonsterManager::getMonsterLevel(field, false));
        EXPECT_EQ(*seen.begin(), std::max<std::int64_t>(base - 1, 1)) << base;
        EXPECT_EQ(*seen.rbegin(), base + 1) << base;
        EXPECT_EQ(MonsterManager::getMonsterLevel(field, true), base + 1);
    }
}

TEST(MonsterManager, MonsterKindsOfAField) {
    struct Case {
        Field field;
        std::vector<Monster> kinds;
    };
    for (const Case& c : {
             Case{Field::World_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_4, {Monster::PoisonMushroom, Monster::LeafSlime}},
             Case{Field::Field1_21, {Monster::RhinocerosBeetle}},
             Case{Field::Field2_4, {Monster::PrimitiveMan_BronzeKnife, Monster::PrimitiveMan_SteelSpear}},
             Case{Field::None, {}},
             Case{Field::Length, {}},
         }) {
        EXPECT_EQ(MonsterManager::getMonsterTypeListByField(c.field), c.kinds) << static_cast<int>(c.field);
    }
    const auto whole = MonsterManager::getMonsterTypeListByField(Field::Field5_22);
    ASSERT_EQ(whole.size(), 10u);
    EXPECT_EQ(whole.front(), Monster::AggressiveMushroom);
    EXPECT_EQ(whole.back(), Monster::WildGinseng);
}

TEST_F(MonsterManagerTest, AFieldMonsterOfLevelOneKeepsItsDamageAndArmour) {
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

    const UnitManager::StatData one = MonsterManager::getMonsterStat(Monster::Mushroom, 1);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalDamage), 10.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalArmor), 20.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::BaseHp), 100.0 * ((1.0 / 0.7 + 1.0) * 20.0 * 0.1 + 100.0) / 100.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::Mana), 60.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::HpHeal), 6.0);
    EXPECT_NEAR(one.getValue(Stat::ArmorPenetration), 100.0 - 10000.0 / 105.2, 1e-12);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::MoveSpeed), 0.8);  // untouched

    const UnitManager::StatData high = MonsterManager::getMonsterStat(Monster::Mushroom, 66);
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalArmor), 60.0);  // 66 / 33 + 1 = 3
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalDamage), 10.0 * (1.0 + 65.0 * (66.0 / 310.0 + 0.07)));
    EXPECT_EQ(MonsterManager::getMonsterStat(Monster::Crab, 5).size(), 0u);  // no row
}

TEST_F(MonsterManagerTest, BossesMiniBossesExperienceAndGoldFollowTheMonsterRules) {
    using Stat = StatManager::StatType;
    using Monster = MonsterManager::MonsterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto base = std::make_shared<UnitManager::StatData>();
    base->setValue(Stat::PhysicalDamage, 10.0);
    base->setValue(Stat::MagicalDamage, 4.0);
    base->setValue(Stat::BaseHp, 100.0);
    base->setValue(Stat::HpHeal, 1.0);
    auto monsters = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
    for (const Monster m : {Monster::Mushroom, Monster::KingMushroom, Monster::SteelMammoth}) {
        auto row = std::make_shared<BalanceManager::MonsterData>();
        row->statData = std::make_shared<UnitManager::StatData>(*base);
        row->baseExp = 8.0;
        (*monsters)[m] = row;
    }
    BalanceManager::currentBalanceData()->monsterBaseData = monsters;

    const auto normal = MonsterManager::getMonsterStat(Monster::Mushroom, 1);
    const auto mini = MonsterManager::getMiniBossStat(Monster::Mushroom, 1);
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::BaseHp), 30.0 * normal.getValue(Stat::BaseHp));
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::PhysicalDamage), 11.5);
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::HpHeal), 7.0 * normal.getValue(Stat::HpHeal));
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::KingMushroom, 1).getValue(Stat::PhysicalDamage), 47.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::PhysicalDamage), 23.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::BaseHp), 70.0 * normal.getValue(Stat::BaseHp));
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::MagicalDamage), 4.0 * 4.3);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::Field1_3), Monster::KingMushroom);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::Field5_22), Monster::KingSlime);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::None), Monster::None);

    // Experience: the level multiplier, x 25 for a mini-boss (also when flagged a boss), x 105 for a boss.
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 1, 0.0, false, false), 8.0);
    const double at10 = 8.0 * (10.0 / 0.24 * std::pow(9.0, 1.293) / 100.0 + 1.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 50.0, false, false), at10 * 1.5);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 0.0, true, true), at10 * 25.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 0.0, false, true), at10 * 105.0);
    EXPECT_EQ(MonsterManager::getMonsterExp(Monster::Crab, 10, 0.0, false, false), 0.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 10, 30.0), 30.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 11, 33.0), 30.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 100, 30.0), 10.0);

    EXPECT_EQ(MonsterManager::getMonsterDropGold(1, false), 3.0);
    EXPECT_EQ(MonsterManager::getMonsterDropGold(51, false), 6.0);
    for (int i = 0; i < 20; ++i) {
        const double gold = MonsterManager::getMonsterDropGold(1, true);
        EXPECT_GE(gold, 6.3 - 1e-9);
        EXPECT_LE(gold, 3.3 * 2.1 + 1e-6);
    }
}

}  // namespace
