#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/unit_fixture.h"

namespace {

using test::UnitServicesTest;
using Input = CharacterManager::InputType;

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
        hero->orders.clear();
        hero->isAutoHuntPlaying = c.autoHunt;
        hero->isPathFindPlaying = c.pathFind;
        characters->orderToCharacter(c.input, c.manual);
        EXPECT_EQ(hero->orders.size(), c.passed ? 1u : 0u);
    }
    hero->isAutoHuntPlaying = hero->isPathFindPlaying = false;
    hero->orders.clear();
    characters->OnClickOrderToCharacter(static_cast<int>(Input::MoveLeft));
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"MoveLeft manual"}));
    characters->place(nullptr);
    characters->orderToCharacter(Input::Jump, true);
    EXPECT_EQ(hero->orders.size(), 1u);
}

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
        hero->transform().setLocalScale({c.scale, c.scale, c.scale});
        EXPECT_FLOAT_EQ(hero->scale(), c.scale);
        EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 1.5f, 2.0f), c.found);
    }
}

}  // namespace
