#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "skills/skill_manager.h"
#include "support/combat_fixture.h"

namespace test {

// Casts the skill by hand with its cool-down cleared; the vector gathers what the callback is told.
inline std::shared_ptr<std::vector<bool>> castByHand(CharacterObject* caster, const std::shared_ptr<DataManager::SkillData>& skill) {
    auto answers = std::make_shared<std::vector<bool>>();
    skill->remainCooltime = 0.0f;
    SkillManager::castActiveSkill(caster, skill, true, [answers](bool casted) { answers->push_back(casted); });
    return answers;
}

// The casts in the registry of running skills.
inline std::size_t runningCastCount() {
    std::size_t n = 0;
    for (const auto& [data, running] : SkillManager::totalSkillCoroutines) n += running.size();
    return n;
}

// The running cast of the skill, or null.
inline SkillManager::SkillCoroutineData* runningCast(SkillManager::SkillType type) {
    for (const auto& [data, running] : SkillManager::totalSkillCoroutines)
        for (const auto& [id, cast] : running)
            if (cast->skillType == type) return cast.get();
    return nullptr;
}

// The logged hits on the monster, in order.
inline std::vector<CombatTestMonster::Hit> hitsOn(const MonsterObject& m) {
    std::vector<CombatTestMonster::Hit> hits;
    for (const CombatTestMonster::Hit& h : CombatTestMonster::hitLog)
        if (h.monster == &m) hits.push_back(h);
    return hits;
}

}  // namespace test
