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
#include "support/three_storey_field.h"
#include "support/unit_fixture.h"

namespace {

using test::UnitServicesTest;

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

TEST_F(UnitServicesTest, TheNearestOverlappingMonsterWinsAndTheFirstOnATie) {
    MonsterObject& far = monster(4.0f, 0.0f);
    MonsterObject& tieA = monster(2.0f, 0.0f);
    MonsterObject& tieB = monster(2.0f, -0.5f);
    hero->currentDirection = MovingObject::Direction::Right;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f), &tieA);
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f),
              (std::vector<MonsterObject*>{&tieA, &tieB, &far}));
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 10.0f}, 5.0f, 2.0f).empty());
}

// The front box starts at the surface of the character's ground under the point, so a monster
// standing on that ground is found even when the point is higher up the character's body.
class FrontBoxOnGroundTest : public test::ThreeStoreyFieldTest {
protected:
    MonsterObject& monster(float x, float y) {
        auto& m = scene().createObject("Monster").addComponent<MonsterObject>();
        m.transform().setPosition({x, y, 0.0f});
        m.m_unitBaseRectSize = {1.0f, 0.5f};
        m.currentHP = m.maxHP = 10.0;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        return m;
    }
};

TEST_F(FrontBoxOnGroundTest, TheBoxRisesFromTheGroundUnderThePoint) {
    auto& hero = scene().createObject("Hero").addComponent<CharacterObject>();
    hero.currentDirection = MovingObject::Direction::Right;
    MonsterObject& onLow = monster(-5.0f, -1.8f);
    MonsterObject& onFloor = monster(-5.5f, -2.8f);
    // From the middle of the body, 0.8 above Low: Low's monster is under the point but in the box.
    const engine::Vector2 chest{-6.0f, -1.0f};
    hero.currentStayingGround = ground("Low");
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, chest, 2.0f, 0.5f), (std::vector<MonsterObject*>{&onLow}));
    // On the floor the box reaches down to the floor's top.
    hero.currentStayingGround = ground("Floor");
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(hero, {-6.0f, -2.0f}, 2.0f, 0.5f), &onFloor);
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, {-6.0f, -2.0f}, 2.0f, 0.5f),
              (std::vector<MonsterObject*>{&onFloor, &onLow}));
    // Without a ground the box starts at the point itself.
    hero.currentStayingGround = nullptr;
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, chest, 2.0f, 0.5f).empty());
}

TEST_F(UnitServicesTest, OnlyTheRectangleQueryReturnsDeadMonsters) {
    MonsterObject& living = monster(1.0f, 0.0f);
    MonsterObject& dead = monster(0.5f, 0.0f, 0.0);
    living.currentMonsterType = MonsterManager::MonsterType::Seal;
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 3.0f), &living);
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 0.9f), nullptr);
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::None),
              std::vector<MonsterObject*>{&living});
    EXPECT_TRUE(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::Crab).empty());
    EXPECT_EQ(MonsterManager::getBestClosestMonstersWithRect({0.0f, 0.0f}, 3.0f, 0.0f),
              (std::vector<MonsterObject*>{&dead, &living}));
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

TEST_F(UnitServicesTest, BossesMiniBossesExperienceAndGoldFollowTheMonsterRules) {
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
