/*
 * Calls the game modes' managers with one hero record and checks that each logged call appears in
 * the call log as a line of text. The log is opened first, the calls follow in a fixed order, and
 * a single comparison at the end reads them all back. The one query answered from the hero's own
 * record sits between the logged calls and leaves no line in the expected list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "modes/achievement_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/quest_manager.h"
#include "modes/soul_stone_manager.h"
#include "support/headless_fixture.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

class ModeStandInsTest : public test::HeadlessTest {};

// What a kill and a clear ask of the game modes comes back from the call log in order, with the
// arguments, and the stand-ins report nothing done.
TEST_F(ModeStandInsTest, CallsComeBackInOrderWithTheirArguments) {
    using MT = MonsterManagerTypes::MonsterType;
    DataManager::CharacterData hero;
    hero.characterName = "Hero";

    // Opened ahead of the first manager call, because the expected list starts with that call.
    test::StandInCallLogFixture log;
    DailyQuestManager::increaseQuestValue(hero, DailyQuestManager::DailyQuestType::HuntMonster, 1.0);
    MonsterCollectionManager::increaseCollection(hero, MT::Beetle, 1, true);
    // The collection itself is read from the record, not a stand-in: one hunt unlocks nothing.
    EXPECT_FALSE(MonsterCollectionManager::isCollectionUnlockedMonster(hero, MT::Beetle));
    EXPECT_EQ(AchievementManager::getGoalValue(AchievementManager::AchievementType::MultipleKill, 2), 0.0);
    EXPECT_EQ(AchievementManager::getMainStatBonus(), 0.0);
    EXPECT_EQ(AchievementManager::getAchievementData(AchievementManager::AchievementType::Die), nullptr);
    AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::StealMonster, 1.0);
    AchievementManager::setAchievementValue(AchievementManager::AchievementType::MultipleKill, 0.0);
    AchievementManager::refreshAchievementData();

    // The whole vector is compared, so a missing, extra or reordered call fails the test as surely
    // as a wrong argument. The record is written by its characterName, enum values by their names
    // and doubles with six decimals, as 1.0 giving 1.000000.
    EXPECT_EQ(log.calls(), (std::vector<std::string>{
                               "DailyQuestManager::increaseQuestValue(Hero, HuntMonster, 1.000000)",
                               "MonsterCollectionManager::increaseCollection(Hero, Beetle, 1, true)",
                               "AchievementManager::getGoalValue(MultipleKill, 2)",
                               "AchievementManager::getMainStatBonus()",
                               "AchievementManager::getAchievementData(Die)",
                               "AchievementManager::increaseAchievementValue(StealMonster, 1.000000)",
                               "AchievementManager::setAchievementValue(MultipleKill, 0.000000)",
                               "AchievementManager::refreshAchievementData()",
                           }));
}

}  // namespace
