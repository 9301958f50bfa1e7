/*
 * Checks the lookups that pick playing characters near a point, either within a radius or inside a
 * box sized by the asking monster. The tests fill the playing list through the fixture's helpers
 * in an order they then rely on, since ties and result lists follow that order. The radius lookups
 * pass over units without health, while the box lookups count them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/unit_fixture.h"

namespace {

// Units put on the field in order, each 1 wide and 1 high, and a monster that asks for them.
class CharacterManagerQueriesTest : public test::PlacedHeroTest {
protected:
    CharacterObject& unit(float x, float y, double hp = 50.0) {
        auto& c = scene().createObject("Unit").addComponent<CharacterObject>();
        c.transform().setLocalPosition({x, y, 0.0f});
        c.m_unitBaseRectSize = {1.0f, 1.0f};
        c.currentHP = c.maxHP = hp;
        // A fresh record as the key gives each unit its own entry; the value is a bare pointer to
        // the component in the scene.
        characters->totalPlayingCharacterList[std::make_shared<DataManager::CharacterData>()] = &c;
        return c;
    }
    MonsterObject& asker(float scale) {
        MonsterObject& m = monster(0.0f, 0.0f);
        m.transform().setLocalScale({scale, scale, scale});
        return m;
    }
    using Units = std::vector<CharacterObject*>;
};

TEST_F(CharacterManagerQueriesTest, TheRadiusQueriesSkipTheDeadKeepListOrderAndAreStrict) {
    CharacterObject& far = unit(-2.0f, 0.0f);
    CharacterObject& tieA = unit(1.0f, 0.0f);
    CharacterObject& dead = unit(0.2f, 0.0f, 0.0);
    CharacterObject& tieB = unit(0.0f, 1.0f);
    (void)dead;
    // tieA and tieB both lie at distance 1, so the earlier entry wins. A distance of 1 is not
    // below a radius of 1, so the next call finds nothing.
    EXPECT_EQ(characters->getBestClosestCharacter({0.0f, 0.0f}), &tieA);
    EXPECT_EQ(characters->getBestClosestCharacter({0.0f, 0.0f}, 1.0f), nullptr);
    EXPECT_EQ(characters->getBestClosestCharacter({-1.0f, 0.0f}, 1.5f), &far);
    // far comes first although it is the farthest: results are not sorted by distance. At exactly
    // 2 it drops out of the radius of 2 below.
    EXPECT_EQ(characters->getBestClosestCharacters({0.0f, 0.0f}, 3.0f), (Units{&far, &tieA, &tieB}));
    EXPECT_EQ(characters->getBestClosestCharacters({0.0f, 0.0f}, 2.0f), (Units{&tieA, &tieB}));
}

TEST_F(CharacterManagerQueriesTest, TheBoxOfAScaleTwoMonsterReachesThreeUnitsOnEitherSideAndCountsTheDead) {
    // 1.5 x scale 2 reaches to 3. A unit 1 wide at 3.4 begins at 2.9 and overlaps; at 3.5 it
    // begins at 3.0 and merely touches, which does not count.
    CharacterObject& rightIn = unit(3.4f, 0.0f);
    unit(3.5f, 0.0f);  // touches the box's right edge
    CharacterObject& leftIn = unit(-3.4f, 0.0f, 0.0);
    unit(-3.5f, 0.0f);
    unit(0.0f, 2.0f);  // above the box's top
    const MonsterObject& monster = asker(2.0f);
    EXPECT_EQ(characters->getBestClosestCharactersWithRect(monster, {0.0f, 0.0f}, 1.5f, 2.0f), (Units{&rightIn, &leftIn}));
    EXPECT_EQ(characters->getBestClosestCharacterWithRect(monster, {0.0f, 0.0f}, 1.5f, 2.0f), &rightIn);
    // Without a ground the box starts at the point: a unit below it only touches.
    EXPECT_TRUE(characters->getBestClosestCharactersWithRect(monster, {3.4f, 1.0f}, 0.2f, 1.0f).empty());
    // Last in the list and dead, yet it wins by distance, 0.5 against 3.4.
    CharacterObject& nearer = unit(-0.5f, 0.0f, 0.0);
    EXPECT_EQ(characters->getBestClosestCharacterWithRect(monster, {0.0f, 0.0f}, 1.5f, 2.0f), &nearer);
}

TEST_F(CharacterManagerQueriesTest, WithoutUnitsNothingIsFound) {
    const MonsterObject& monster = asker(1.0f);
    EXPECT_EQ(characters->getBestClosestCharacter({0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(characters->getBestClosestCharacters({0.0f, 0.0f}, 10.0f).empty());
    EXPECT_EQ(characters->getBestClosestCharacterWithRect(monster, {0.0f, 0.0f}, 10.0f, 10.0f), nullptr);
    EXPECT_TRUE(characters->getBestClosestCharactersWithRect(monster, {0.0f, 0.0f}, 10.0f, 10.0f).empty());
}

}  // namespace
