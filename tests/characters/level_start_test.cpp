// A character put straight at a level: job, skill points and skills, story and auto level.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "characters/character_manager.h"
#include "characters/level_start.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "modes/quest_manager.h"
#include "skills/skill_manager.h"
#include "support/character_rules_fixture.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Resource = GameResourcesManager::GameResourceType;
using SkillType = SkillManager::SkillType;

class LevelStartTest : public test::CharacterRulesTest {};

TEST_F(LevelStartTest, EachLevelGetsItsJobSkillsStoryAndAutoLevel) {
    struct Case {
        Job job;
        std::int64_t level;
        int jobIndex;
    };
    for (const Case& c : {Case{Job::Warrior, 1, 1}, Case{Job::Archer, 29, 1}, Case{Job::Wizard, 30, 2}, Case{Job::Warrior, 85, 3},
                          Case{Job::Archer, 200, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const auto record = fresh(c.job);
        LevelStart::apply(*record, c.level);
        EXPECT_EQ(record->characterLevel, c.level);
        EXPECT_EQ(record->jobIndex, c.jobIndex);
        EXPECT_EQ(record->currentAutoLevel(), CharacterManager::autoMaxLevel);

        // Every skill of the tiers reached is bought, the actives on buttons while they last.
        double cheapestLevelUp = 1e18;
        int actives = 0;
        int onButtons = 0;
        for (int tier = 1; tier <= c.jobIndex; ++tier)
            for (const SkillType skill : SkillManager::getCharacterTotalSkillType(c.job, tier, true)) {
                const auto data = SkillManager::getSkillData(*record, skill);
                ASSERT_NE(data, nullptr);
                EXPECT_TRUE(data->isUnlocked) << record::enumName(skill);
                if (!SkillManager::isPassiveSkill(skill)) {
                    ++actives;
                    if (SkillManager::getSkillDeckIndex(*record, skill) != INT_MIN) ++onButtons;
                }
                if (data->level < SkillManager::getSkillMaxLevel(skill))
                    cheapestLevelUp = std::min(cheapestLevelUp, SkillManager::getSkillLevelUpPrice(skill));
            }
        EXPECT_EQ(onButtons, std::min(actives, SkillManager::skillButtonMaxIndex));
        // The points of the level-ups are spent until no skill can be raised.
        EXPECT_LT(GameResourcesManager::getGameResource(*record, Resource::SkillPoint), cheapestLevelUp);

        // The story stands at the first quest above the level (the last one from its level on).
        const auto& quests = *BalanceManager::currentBalanceData()->questDataDictionary;
        const int at = QuestManager::getCurrentQuestData(*record)->currentQuestIndex;
        const auto row = quests.at(at);
        if (at < static_cast<int>(quests.size())) {
            EXPECT_GT(row->questRequireLevel, c.level);
        }
        if (at > 1) {
            EXPECT_LE(quests.at(at - 1)->questRequireLevel, c.level);
        }
    }
}

TEST_F(LevelStartTest, ALowerLevelChangesNothingAndAHigherOneIsCapped) {
    const auto record = fresh(Job::Wizard);
    LevelStart::apply(*record, 50);
    const double points = GameResourcesManager::getGameResource(*record, Resource::SkillPoint);
    LevelStart::apply(*record, 20);
    EXPECT_EQ(record->characterLevel, 50);
    EXPECT_EQ(GameResourcesManager::getGameResource(*record, Resource::SkillPoint), points);
    LevelStart::apply(*record, LevelManager::getMaxLevel() + 40);
    EXPECT_EQ(record->characterLevel, LevelManager::getMaxLevel());
}

}  // namespace
