#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pooled_ref.h"
#include "core/record/record.h"
#include "data/balance_manager.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace test {

// A skill manager whose every skill runs one fake effect routine that keeps the routine contract:
// its first step only waits a frame; the next one decides: without a target it calls the cast off
// and clears it from inside itself, else it reports success and runs until its cast is cleared.
class FakeRoutineSkills : public SkillManager {
    VELOR_CLASS(FakeRoutineSkills)
public:
    SkillRoutine getSkillCoroutine(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                   CastSuccessAction castSuccessAction) override {
        startedIds.push_back(coroutineID);
        return fakeRoutine(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction));
    }
    engine::Routine fakeRoutine(PooledRef<CharacterObject> caster, SkillDataRef skillData, std::int64_t id, CastSuccessAction report) {
        co_await engine::nextFrame();
        log.push_back("decided " + std::to_string(id));
        if (!hasTarget) {
            undoSkillCast(caster.get(), skillData, id);
            clearSkillCoroutine(caster.get(), id);
            report(false);
            co_return;
        }
        report(true);
        for (;;) co_await engine::nextFrame();
    }
    bool hasTarget = true;
    std::vector<std::int64_t> startedIds;
    std::vector<std::string> log;
};

// A balance table whose one row is the active skill Slice at 20 mana.
inline void useSliceRow(engine::Scene& scene) {
    scene.createObject("Balance").addComponent<BalanceManager>();
    auto rows = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<BalanceManager::SkillData>>>();
    auto slice = std::make_shared<BalanceManager::SkillData>();
    slice->skillType = SkillManager::SkillType::Slice;
    slice->castType = SkillManager::SkillCastType::Active;
    slice->manaCost = 20.0;
    (*rows)[SkillManager::SkillType::Slice] = slice;
    BalanceManager::currentBalanceData()->skillData = rows;
}

}  // namespace test
