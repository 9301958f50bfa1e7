#include <gtest/gtest.h>

#include <vector>

#include "support/three_storey_field.h"
#include "support/unit_fixture.h"

namespace {

class MonsterManagerQueriesTest : public test::PlacedHeroTest {};

TEST_F(MonsterManagerQueriesTest, TheNearestOverlappingMonsterWinsAndTheFirstOnATie) {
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
class MonsterManagerQueriesOnGroundTest : public test::ThreeStoreyFieldTest {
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

TEST_F(MonsterManagerQueriesOnGroundTest, TheBoxRisesFromTheGroundUnderThePoint) {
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

TEST_F(MonsterManagerQueriesTest, OnlyTheRectangleQueryReturnsDeadMonsters) {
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

}  // namespace
