/*
 * Pins down the target searches of MonsterManager over the static field list: nearest to a point,
 * ahead of a character, to either side, and by overlapping boxes. Monsters are placed at chosen
 * coordinates, with ground, type and HP where these matter, and the returned pointers are
 * compared. Searches for one monster give nullptr when nothing fits, searches for several an empty
 * list. The order in which monsters are created is part of the setup, as it is their order in the
 * field list and decides ties.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "support/three_storey_field.h"
#include "support/unit_fixture.h"
#include "world/ground_object.h"

namespace {

// Adds nothing to its base; it names the group of tests and is the parent of the fixture for the
// target queries.
class MonsterManagerQueriesTest : public test::PlacedHeroTest {};

// tieA enters the field list before tieB, so it wins the tie and also leads in the list. far comes
// last although it was created first, because this query sorts by distance.
TEST_F(MonsterManagerQueriesTest, TheNearestOverlappingMonsterWinsAndTheFirstOnATie) {
    MonsterObject& far = monster(4.0f, 0.0f);
    MonsterObject& tieA = monster(2.0f, 0.0f);
    MonsterObject& tieB = monster(2.0f, -0.5f);
    hero->currentDirection = MovingObject::Direction::Right;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f), &tieA);
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f),
              (std::vector<MonsterObject*>{&tieA, &tieB, &far}));
    // With the point raised to y = 10 the box overlaps none of the three.
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFrontWithRect(*hero, {0.0f, 10.0f}, 5.0f, 2.0f).empty());
}

// The front box starts at the surface of the character's ground under the point, so a monster
// standing on that ground is found even when the point is higher up the character's body.
class MonsterManagerQueriesOnGroundTest : public test::ThreeStoreyFieldTest {
protected:
    // The queries walk the static field list, so a monster that is only added to the scene would
    // not be found; it has to be entered there as well.
    MonsterObject& monster(float x, float y) {
        auto& m = scene().createObject("Monster").addComponent<MonsterObject>();
        m.transform().setPosition({x, y, 0.0f});
        m.m_unitBaseRectSize = {1.0f, 0.5f};
        m.currentHP = m.maxHP = 10.0;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        return m;
    }
};

// Both monsters are ahead of x = -6, onFloor by 0.5 and onLow by 1.0. The ground under the hero
// decides which of them the box takes in.
TEST_F(MonsterManagerQueriesOnGroundTest, TheBoxRisesFromTheGroundUnderThePoint) {
    auto& hero = scene().createObject("Hero").addComponent<CharacterObject>();
    hero.currentDirection = MovingObject::Direction::Right;
    MonsterObject& onLow = monster(-5.0f, -1.8f);
    MonsterObject& onFloor = monster(-5.5f, -2.8f);
    // From the middle of the body, 0.8 above Low: Low's monster is under the point but in the box.
    const engine::Vector2 chest{-6.0f, -1.0f};
    hero.currentStayingGround = ground("Low");
    // Low's surface is at -1.8, so the box starts there and not at the chest at -1.0. The monster
    // on the floor, at -2.8, stays below it.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, chest, 2.0f, 0.5f), (std::vector<MonsterObject*>{&onLow}));
    // On the floor the box reaches down to the floor's top.
    hero.currentStayingGround = ground("Floor");
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(hero, {-6.0f, -2.0f}, 2.0f, 0.5f), &onFloor);
    // onLow stands 1.0 above the floor, more than the height of 0.5 passed in, and is found all
    // the same: the box also covers the stretch from the floor up to the point. onFloor leads
    // because it is nearer.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, {-6.0f, -2.0f}, 2.0f, 0.5f),
              (std::vector<MonsterObject*>{&onFloor, &onLow}));
    // Without a ground the box starts at the point itself.
    hero.currentStayingGround = nullptr;
    // The box now begins at -1.0 and goes up, which leaves the monster at -1.8 below it.
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFrontWithRect(hero, chest, 2.0f, 0.5f).empty());
}

// The dead monster is the nearer one, so a distance query that forgot to check HP would return it
// instead of the living one.
TEST_F(MonsterManagerQueriesTest, OnlyTheRectangleQueryReturnsDeadMonsters) {
    MonsterObject& living = monster(1.0f, 0.0f);
    MonsterObject& dead = monster(0.5f, 0.0f, 0.0);
    living.currentMonsterType = MonsterManager::MonsterType::Seal;
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 3.0f), &living);
    // Within 0.9 there is only the dead monster at 0.5; the living one at 1.0 is too far.
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}, 0.9f), nullptr);
    // MonsterType::None switches the type filter off, while Crab matches neither of the two.
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::None),
              std::vector<MonsterObject*>{&living});
    EXPECT_TRUE(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, 3.0f, MonsterManager::MonsterType::Crab).empty());
    // Sorted by distance: the dead one at 0.5 leads although the living one was created first.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersWithRect({0.0f, 0.0f}, 3.0f, 0.0f),
              (std::vector<MonsterObject*>{&dead, &living}));
}

using Monster = MonsterManager::MonsterType;
using Direction = MovingObject::Direction;

// A hero at the origin among monsters on two storeys: grounds are bare objects with a floor number.
class MonsterManagerTargetQueriesTest : public MonsterManagerQueriesTest {
protected:
    GroundObject& storey(int floor) {
        auto& g = scene().createObject("Ground").addComponent<GroundObject>();
        g.currentFloor = floor;
        return g;
    }
    // No query here asks for the default type, so a monster left with it turns up only in searches
    // without a type filter.
    MonsterObject& monsterOn(float x, float y, GroundObject& ground, Monster type = Monster::Mushroom) {
        MonsterObject& m = monster(x, y);
        m.currentStayingGround = &ground;
        m.currentMonsterType = type;
        return m;
    }
};

TEST_F(MonsterManagerTargetQueriesTest, TheNearestPointQueriesFilterByRangeGroundTypeAndFloor) {
    GroundObject& low = storey(1);
    GroundObject& high = storey(2);
    // The nearest to the origin but without HP, so the searches below have to pass over it.
    MonsterObject& dying = monsterOn(0.5f, 0.0f, low);
    dying.currentHP = 0.0;
    MonsterObject& atRange = monsterOn(2.0f, 0.0f, low);
    MonsterObject& tieA = monsterOn(-3.0f, 0.0f, low, Monster::Seal);
    MonsterObject& tieB = monsterOn(3.0f, 0.0f, low, Monster::Seal);
    MonsterObject& above = monsterOn(0.0f, 4.0f, high, Monster::Crab);
    // A pair around the height limit of 1.0 used below: seen from y = 0, oneUp is exactly 1.0 away
    // and still allowed, justOver is 1.01 away and not.
    MonsterObject& oneUp = monsterOn(6.0f, 1.0f, low, Monster::Clam);
    MonsterObject& justOver = monsterOn(6.0f, -1.01f, low, Monster::Starfish);
    const engine::Vector2 o{0.0f, 0.0f};
    const float any = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        MonsterObject* got;
        MonsterObject* want;
    };
    // Some distances behind the expected results: above is 4 from the origin and oneUp about 6.1,
    // so above wins among Crab and Clam. From (0, 3.5), above is only 0.5 away, but on the low
    // ground atRange is nearest at about 4.0. From (0, 2), above, atRange and the tied pair are
    // nearer but differ by 2 in height, which leaves oneUp, 1 lower and about 6.1 away.
    for (const Case& c : {
             Case{"nearest living at any distance", MonsterManager::getBestClosestMonster(o), &atRange},
             Case{"a monster at exactly range is out", MonsterManager::getBestClosestMonster(o, 2.0f), nullptr},
             Case{"ties go to the earliest", MonsterManager::getBestClosestMonster(o, std::vector<Monster>{Monster::Seal}), &tieA},
             Case{"any of several types", MonsterManager::getBestClosestMonster(o, std::vector<Monster>{Monster::Crab, Monster::Clam}), &above},
             Case{"an empty type list is any type", MonsterManager::getBestClosestMonster(o, std::vector<Monster>{}), &atRange},
             Case{"only on that ground", MonsterManager::getBestClosestMonster(o, &high), &above},
             Case{"only on that ground, though another is nearer", MonsterManager::getBestClosestMonster({0.0f, 3.5f}, &low), &atRange},
             Case{"one unit up qualifies", MonsterManager::getBestClosestMonster({6.0f, 0.0f}, 1.5f, false, 1.0f), &oneUp},
             Case{"1.01 down does not",
                  MonsterManager::getBestClosestMonster({6.0f, 0.0f}, any, nullptr, false, 1.0f, {Monster::Starfish}), nullptr},
             Case{"other floors allowed",
                  MonsterManager::getBestClosestMonster({6.0f, 0.0f}, any, nullptr, true, 1.0f, {Monster::Starfish}), &justOver},
             Case{"the floor rule passes over nearer ones",
                  MonsterManager::getBestClosestMonster({0.0f, 2.0f}, any, nullptr, false, 1.0f, {}), &oneUp},
         }) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
    // This list keeps the order of the field list and is not sorted: from (5, 0), oneUp is about
    // 1.4 away and atRange 3, yet atRange comes first.
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({5.0f, 0.0f}, Monster::None),
              (std::vector<MonsterObject*>{&atRange, &tieA, &tieB, &above, &oneUp, &justOver}));
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({5.0f, 0.0f}, Monster::Clam), std::vector<MonsterObject*>{&oneUp});
    // Range 100, strict: the one at exactly 100 is out.
    EXPECT_EQ(MonsterManager::getBestClosestMonsters({-98.0f, 0.0f}, Monster::None), (std::vector<MonsterObject*>{&tieA, &above}));
}

// The search for one monster also accepts one slightly behind the hero, here by 0.2, and prefers
// it as the nearest. The search for several takes only those ahead. A hero facing None is treated
// as facing right.
TEST_F(MonsterManagerTargetQueriesTest, TheFrontQueriesLookAheadWithAMarginOnlyForTheSingleOne) {
    GroundObject& ground = storey(1);
    hero->currentStayingGround = &ground;
    MonsterObject& behind = monsterOn(-0.2f, 0.0f, ground);
    MonsterObject& ahead = monsterOn(1.0f, 0.0f, ground);
    MonsterObject& far = monsterOn(2.5f, 0.0f, ground);
    for (const Direction facing : {Direction::Right, Direction::None}) {
        hero->currentDirection = facing;
        EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFront(*hero, 3.0f, false, 0.5f), &behind);
        EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFront(*hero, 3.0f, false, 0.5f), (std::vector<MonsterObject*>{&ahead, &far}));
    }
    // Turned to the left, the monster at -0.2 is the one ahead, so both searches agree on it.
    hero->currentDirection = Direction::Left;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFront(*hero, 3.0f, false, 0.5f), &behind);
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFront(*hero, 3.0f, false, 0.5f), (std::vector<MonsterObject*>{&behind}));
    // The range grows with the hero's scale and stays strict.
    hero->currentDirection = Direction::Right;
    hero->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    // Scale 2 doubles the range of 1.25 to 2.5. far stands at exactly 2.5 and is left out.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFront(*hero, 1.25f, false, 0.5f), (std::vector<MonsterObject*>{&ahead}));
    hero->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Dying monsters are out.
    behind.currentHP = ahead.currentHP = 0.0;
    // With the two nearer ones at 0 HP the search moves on to the monster at 2.5.
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFront(*hero, 3.0f, false, 0.5f), &far);
}

// A jump widens the height allowed on the character's own ground to just under 1.5, up or down.
// Other grounds gain nothing from it and need either allowOtherFloor or a small difference in
// height.
TEST_F(MonsterManagerTargetQueriesTest, AJumpingCharacterReachesItsOwnStoreyWithinOneAndAHalf) {
    GroundObject& own = storey(2);
    GroundObject& other = storey(3);
    hero->currentStayingGround = &own;
    hero->currentDirection = Direction::Right;
    struct Case {
        float height;
        GroundObject* ground;
        bool jumping;
        bool allowOtherFloor;
        bool found;
    };
    // The hero is at height 0 with scale 1, so the ordinary limit is 1 x 0.5. A monster 1.4 up on
    // the own ground is therefore found only while jumping, 1.5 is out even then, and exactly 0.5
    // on another ground still counts.
    for (const Case& c : {
             Case{1.4f, &own, true, false, true},
             Case{-1.4f, &own, true, false, true},
             Case{1.5f, &own, true, false, false},
             Case{1.4f, &own, false, false, false},
             Case{1.4f, &other, true, false, false},
             Case{1.4f, &other, false, true, true},
             Case{0.5f, &other, false, false, true},  // within scale x floorCheckInterval
         }) {
        // Each round leaves just its own monster in the list, so the result depends on that case
        // alone.
        MonsterManager::totalCurrentFieldMonsterList.clear();
        MonsterObject& m = monsterOn(1.0f, c.height, *c.ground);
        hero->isJumping = c.jumping;
        // The search for one and the search for several have to agree on each case.
        EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFront(*hero, 5.0f, c.allowOtherFloor, 0.5f), c.found ? &m : nullptr)
            << c.height << (c.jumping ? " jumping" : "");
        EXPECT_EQ(MonsterManager::getBestClosestMonstersOnFront(*hero, 5.0f, c.allowOtherFloor, 0.5f).size(), c.found ? 1u : 0u);
    }
}

// The height limit is half the scale, 0.5 here, and includes the limit itself: left at 0.5 up
// counts, while the unnamed monster at 0.6 up does not, although it is the nearest. Facing right
// does not keep left from being found.
TEST_F(MonsterManagerTargetQueriesTest, TheSideQueryTakesEitherSideWithinHalfTheScaleInHeight) {
    GroundObject& ground = storey(1);
    MonsterObject& left = monsterOn(-0.8f, 0.5f, ground);
    MonsterObject& right = monsterOn(1.0f, 0.0f, ground);
    monsterOn(0.2f, 0.6f, ground);
    hero->currentDirection = Direction::Right;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnSide(*hero, 2.0f), &left);
    // The distance is not the horizontal one: left is 0.8 to the side and 0.5 up, about 0.94 in
    // all, and so beyond 0.9.
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnSide(*hero, 0.9f), nullptr);
    left.currentHP = 0.0;
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnSide(*hero, 2.0f), &right);
}

// Overlap is strict, so boxes that share only an edge do not count. The second half runs the
// searches over an empty list.
TEST_F(MonsterManagerTargetQueriesTest, TouchingBoxesDoNotOverlapAndAnEmptyFieldFindsNothing) {
    MonsterObject& touching = monster(3.5f, 0.0f);
    touching.m_unitBaseRectSize = {1.0f, 1.0f};
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersWithRect({0.0f, 0.0f}, 3.0f, 0.0f).empty());  // its left edge is x = 3
    // A reach of 3.01 overlaps the left edge at x = 3 by 0.01, which is enough.
    EXPECT_EQ(MonsterManager::getBestClosestMonstersWithRect({0.0f, 0.0f}, 3.01f, 0.0f), std::vector<MonsterObject*>{&touching});
    // From here on there is nothing to find, even with wide ranges and other floors allowed.
    MonsterManager::totalCurrentFieldMonsterList.clear();
    hero->currentDirection = Direction::Right;
    EXPECT_EQ(MonsterManager::getBestClosestMonster({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFront(*hero, 5.0f, true, 1.0f), nullptr);
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnSide(*hero, 5.0f), nullptr);
    EXPECT_TRUE(MonsterManager::getBestClosestMonstersOnFront(*hero, 5.0f, true, 1.0f).empty());
    EXPECT_TRUE(MonsterManager::getBestClosestMonsters({0.0f, 0.0f}, Monster::None).empty());
    EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 5.0f, 2.0f), nullptr);
}

}  // namespace
