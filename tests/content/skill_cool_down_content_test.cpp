// Checks the cool-downs of assets/balance/skills.tsv against how long a cast runs: a skill whose
// cool-down is shorter than its run is cast again while its last cast still runs (auto-hunt does so
// by itself), which only the skills that stack are made for (docs/balance.md, "Skills whose casts
// overlap").

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/balance_manager.h"
#include "skills/skill_manager.h"
#include "support/compiled_balance_fixture.h"
#include "tools/balance/skill_cast_table.h"

namespace {

using Skill = SkillManager::SkillType;

// Each cast is a thing of its own that adds to the others: a pillar at the spot, a tower, a field
// of lightning round the wizard, a charge with its own shots from the shared orbs.
const std::set<Skill> kStackingSkills = {Skill::LightFalls, Skill::BowTurret, Skill::ElectricField, Skill::ChargingFireBolt};

// The longest a cast of the skill runs: to its last hit (with a job-3 wizard's four orbs and a
// marked target, the longest case) or to the end of its buff.
double runSeconds(Skill skill) {
    SkillCastTable::CastContext longest;
    longest.ordEnergies = 4;
    longest.isTargetMarked = true;
    const SkillCastTable::SkillCast cast = SkillCastTable::cast(skill, longest);
    return std::max(cast.lifeSeconds, static_cast<double>(SkillManager::getSkillBuffDuration(skill)));
}

// Every active skill, not stacking, whose cool-down is shorter than its run.
std::vector<Skill> overlapping(const std::function<float(Skill)>& coolDown, const std::set<Skill>& stacking) {
    std::vector<Skill> out;
    for (const Skill skill : SkillCastTable::activeSkills())
        if (!stacking.contains(skill) && coolDown(skill) < runSeconds(skill)) out.push_back(skill);
    return out;
}

std::string names(const std::vector<Skill>& skills) {
    std::string out;
    for (const Skill skill : skills) {
        out += out.empty() ? "" : ", ";
        out += std::string(record::enumName(skill)) + " (cool-down " + std::to_string(BalanceManager::getSkillData(skill)->cooltime) +
               " s, run " + std::to_string(runSeconds(skill)) + " s)";
    }
    return out;
}

class SkillCoolDownContentTest : public test::CompiledBalanceTest {};

TEST_F(SkillCoolDownContentTest, OnlyTheStackingSkillsComeBackBeforeTheirLastCastEnds) {
    const auto sheet = [](Skill skill) { return BalanceManager::getSkillData(skill)->cooltime; };
    for (const Skill skill : SkillCastTable::activeSkills()) ASSERT_NE(BalanceManager::getSkillData(skill), nullptr);
    const std::vector<Skill> found = overlapping(sheet, kStackingSkills);
    EXPECT_TRUE(found.empty()) << "cast again while their last cast runs, and not listed as stacking: " << names(found);

    // What the check finds: the stacking skills once off the list, a guard given back too soon.
    struct Case {
        std::string name;
        std::function<float(Skill)> coolDown;
        std::set<Skill> stacking;
        std::vector<Skill> expected;
    };
    const std::vector<Case> cases = {
        {"no skill listed as stacking", sheet, {},
         {Skill::LightFalls, Skill::BowTurret, Skill::ElectricField, Skill::ChargingFireBolt}},
        {"PrudentCounterattack back after 3 s",
         [sheet](Skill skill) { return skill == Skill::PrudentCounterattack ? 3.0f : sheet(skill); }, kStackingSkills,
         {Skill::PrudentCounterattack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Skill> got = overlapping(c.coolDown, c.stacking);
        std::vector<Skill> expected = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
