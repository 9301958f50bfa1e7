// Mana costs and cool-downs.
#include "skills/skill_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "modes/fever_manager.h"
#include "units/wizard_object.h"

// The durations are listed by hand: a new skill with a timed buff needs its own case, or it gets
// 0.
float SkillManager::getSkillBuffDuration(SkillType skillType) {
    switch (skillType) {
        case SkillType::ChargedSmash: return 10.0f;
        case SkillType::WeakPoint: return 30.0f;
        case SkillType::SpeedyAttack:
        case SkillType::AdditionalBlow:
        case SkillType::BlassOfOrd: return 60.0f;
        default: return 0.0f;
    }
}

double SkillManager::getRequireMana(const DataManager::CharacterData& targetCharacterData,
                                    const UnitManager::StatData& characterStatData, SkillType skillType, bool returnPercentMana) {
    const auto row = BalanceManager::getSkillData(skillType);
    if (row == nullptr) return 0.0;
    const float decrease = std::min(static_cast<float>(characterStatData.getValue(StatManager::StatType::SkillManaConsumptionDecrease)),
                                    static_cast<float>(StatManager::maxSkillManaConsumptionDecrease));
    // The decrease divides instead of subtracting: 50 turns a cost of 90 into 60, not 45. Even at
    // a cap of 80 more than half of the cost remains.
    double cost = row->manaCost / static_cast<double>(1.0f + decrease / 100.0f);
    // For a percent skill the cost so far is a share of the Mana stat: 10 with 500 mana becomes
    // 50.
    if (row->isPercentMana && !returnPercentMana) cost = cost * characterStatData.getValue(StatManager::StatType::Mana) / 100.0;
    // The cast gives null for another class and also when the character has no unit, so the
    // surcharge is then left out. Three orbs make the cost 1.3 times as high.
    if (const auto* wizard = dynamic_cast<const WizardObject*>(CharacterManager::getCharacterObjectByData(targetCharacterData)))
        cost *= 1.0 + 0.1 * static_cast<double>(wizard->totalOrdEnergyList.size());
    // Level 1 divides by 1 and changes nothing; level 11 divides by 2.
    if (skillType == SkillType::EnergyBolt)
        if (const auto skill = getSkillData(targetCharacterData, skillType))
            cost /= 1.0 + (10.0 * skill->level - 10.0) / 100.0;
    return cost;
}

float SkillManager::getSkillCooltime(const DataManager::CharacterData& targetCharacterData, SkillType skillType) {
    const auto row = BalanceManager::getSkillData(skillType);
    if (row == nullptr) return 0.0f;
    const auto stat = CharacterManager::getCharacterStat(targetCharacterData);
    const float decrease = std::min(static_cast<float>(stat.getValue(StatManager::StatType::SkillCooltimeDecrease)),
                                    static_cast<float>(StatManager::maxSkillCooltimeDecrease));
    // As with mana, the decrease divides: 30 seconds with a decrease of 50 become 20.
    float cooltime = row->cooltime / (1.0f + decrease / 100.0f);
    // Applied after the capped decrease, so the fever shortens the cool-down beyond that cap.
    if (targetCharacterData.isMine && FeverManager::currentPlayingFeverType == FeverManager::FeverType::FireBlindly)
        cooltime *= FeverManager::getFeverReduceFactor(FeverManager::FeverType::FireBlindly);
    return cooltime;
}

// Can be called again at any time, since a skill whose countdown is already running is skipped.
void SkillManager::checkAllSkillCooltime() {
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return;
    for (int type = 0; type < static_cast<int>(SkillType::Length); ++type) {
        const auto skillType = static_cast<SkillType>(type);
        if (isPassiveSkill(skillType)) continue;
        for (const auto& [characterData, characterObject] : characters->totalPlayingCharacterList) {
            if (characterData == nullptr) continue;
            auto skill = getSkillData(*characterData, skillType);
            if (skill == nullptr || skill->remainCooltime <= 0.0f) continue;
            // This lookup creates the character's entry when there is none, which is why an entry
            // that stays empty is erased again below.
            auto& timers = skillCooltimeCoroutineData[characterData];
            // A second countdown on the same record would make its time run twice as fast.
            const bool running = std::any_of(timers.begin(), timers.end(),
                                             [skillType](const SkillCooltimeTimerData& timer) { return timer.skillType == skillType; });
            if (running) continue;
            // The first step only counts down and waits, so the routine never ends inside this call.
            const engine::RoutineHandle handle = startRoutine(cooltimeDecreaseUpdate(characterData, skill));
            if (handle)
                timers.push_back({skillType, handle});
            else if (timers.empty())
                skillCooltimeCoroutineData.erase(characterData);
        }
    }
}

// Both records are taken by value, so the suspended routine keeps them alive between frames.
engine::Routine SkillManager::cooltimeDecreaseUpdate(std::shared_ptr<DataManager::CharacterData> characterData,
                                                     std::shared_ptr<DataManager::SkillData> skillData) {
    while (skillData->remainCooltime > 0.0f) {
        // A paused frame still waits for the next one but takes no time off. The last step may end
        // slightly below 0, which the checks here treat as finished.
        if (!GameManager::isPause) skillData->remainCooltime -= GameManager::deltaTime();
        co_await engine::nextFrame();
    }
    const auto found = skillCooltimeCoroutineData.find(characterData);
    if (found == skillCooltimeCoroutineData.end()) co_return;
    auto& timers = found->second;
    // The last timer takes the whole entry with it, so no character is left with an empty list.
    if (timers.size() == 1) {
        skillCooltimeCoroutineData.erase(found);
        co_return;
    }
    // Other skills of the character are still counting down, so only this skill's timer is
    // removed.
    const auto it = std::find_if(timers.begin(), timers.end(), [&skillData](const SkillCooltimeTimerData& timer) {
        return timer.skillType == skillData->currentSkillType;
    });
    if (it != timers.end()) timers.erase(it);
}
