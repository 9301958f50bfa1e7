// The auto-hunt schedule of the balance report: the auto timer's pace, the cool-downs, the mana, and
// the criticals' mean.

#include <gtest/gtest.h>

#include <memory>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "skills/skill_manager.h"
#include "support/character_rules_fixture.h"
#include "tools/balance/auto_cast_model.h"

namespace {

using Stat = StatManager::StatType;
using Job = CharacterManagerTypes::CharacterType;

class AutoCastModelTest : public test::CharacterRulesTest {};

TEST_F(AutoCastModelTest, CastsKeepToTheAutoTimerAndTheCoolDowns) {
    for (const Job job : {Job::Warrior, Job::Archer, Job::Wizard}) {
        SCOPED_TRACE(record::enumName(job));
        const auto record = startedAt(job, 85);
        const UnitStatData stat = characters->getCharacterStat(*record);
        const AutoCastModel::Schedule schedule = AutoCastModel::play(*record, stat);
        EXPECT_GT(schedule.castsPerMinute(), 0.0);
        // The half cast a minute is slack for where the run happens to begin and end.
        EXPECT_LE(schedule.castsPerMinute(), 60.0 / CharacterManager::autoSkillInterval + 0.5);
        for (const auto& [skill, rate] : schedule.castsPerSecond) {
            EXPECT_NE(skill, SkillManager::SkillType::Heal);
            // The first cast need not wait for a cool-down, so a run may hold one cast more than
            // its length divided by the cool-down. With a 10 second cool-down, 100 seconds allow
            // 11 casts, a rate of 0.11: 1/10 plus 1/100.
            EXPECT_LE(rate, 1.0 / SkillManager::getSkillCooltime(*record, skill) + 1.0 / AutoCastModel::kSeconds)
                << record::enumName(skill);
        }
        // A cast takes a basic attack's place: together they never outrun the attack interval.
        EXPECT_LE(schedule.basicPerSecond + schedule.castsPerMinute() / 60.0, 1.0 / stat.getValue(Stat::CurrentAttackSpeed) + 0.01);
    }
}

TEST_F(AutoCastModelTest, WithoutManaComingBackTheCastsSpendNoMoreThanTheFullBar) {
    const auto record = startedAt(Job::Wizard, 40);
    UnitStatData stat = characters->getCharacterStat(*record);
    // Only this copy loses its mana recovery; the flowing run below asks for the stats afresh, so
    // recovery is the one difference between the two schedules.
    stat.setValue(Stat::ManaHeal, 0.0);
    const AutoCastModel::Schedule flowing = AutoCastModel::play(*record, characters->getCharacterStat(*record));
    const AutoCastModel::Schedule dry = AutoCastModel::play(*record, stat);
    double spent = 0.0;
    for (const auto& [skill, rate] : dry.castsPerSecond)
        spent += rate * AutoCastModel::kSeconds * SkillManager::getRequireMana(*record, stat, skill, false);
    // Rates are turned back into casts over the whole run and priced in mana. With no recovery the
    // starting bar is all there is to spend; the small margin absorbs rounding.
    EXPECT_LE(spent, stat.getValue(Stat::Mana) + 1e-6);
    EXPECT_LT(dry.castsPerMinute(), flowing.castsPerMinute());
    // The casts that did not come are basic attacks instead.
    EXPECT_GT(dry.basicPerSecond, flowing.basicPerSecond);
}

TEST_F(AutoCastModelTest, CriticalsCountAtTheirMean) {
    struct Case {
        double chance;
        double damage;
        double factor;
    };
    // The factor is 1 plus the chance times the extra damage: 50 % at 200 gives 1 + 0.5 * 1.0 =
    // 1.5. A chance above 100 counts as 100, so 140 at 200 gives 2.0 and not 2.4.
    for (const Case& c : {Case{0, 150, 1.0}, Case{50, 200, 1.5}, Case{100, 150, 1.5}, Case{140, 200, 2.0}}) {
        UnitStatData stat;
        stat.setValue(Stat::CriticalChance, c.chance);
        stat.setValue(Stat::CriticalDamage, c.damage);
        EXPECT_DOUBLE_EQ(AutoCastModel::criticalFactor(stat), c.factor) << c.chance << " % at " << c.damage;
    }
}

}  // namespace
