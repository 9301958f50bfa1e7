#include "characters/level_start.h"

#include <algorithm>
#include <vector>

#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/level_manager.h"
#include "skills/skill_manager.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;
using SkillType = SkillManager::SkillType;

}  // namespace

int LevelStart::jobIndexAt(std::int64_t level) {
    int job = 1;
    while (job < CharacterManager::jobMaxIndex && level >= CharacterManager::getJobQuestRequireLevel(job + 1)) ++job;
    return job;
}

void LevelStart::apply(DataManager::CharacterData& record, std::int64_t level) {
    level = std::clamp<std::int64_t>(level, 1, LevelManager::getMaxLevel());
    if (level < record.characterLevel) return;
    const std::int64_t levelUps = level - record.characterLevel;
    record.characterLevel = level;
    record.exp = 0.0;
    record.jobIndex = std::max(record.jobIndex, jobIndexAt(level));
    GameResourcesManager::increaseResource(record, Resource::SkillPoint,
                                           static_cast<double>(levelUps) * SkillManager::skillPointRewardForLevelUp, false);

    // Every skill of the tiers reached, bought with gold given for it.
    std::vector<SkillType> skills;
    for (int tier = 1; tier <= record.jobIndex; ++tier)
        for (const SkillType skill : SkillManager::getCharacterTotalSkillType(record.characterType, tier, true)) skills.push_back(skill);
    double price = 0.0;
    for (const SkillType skill : skills)
        if (const auto data = SkillManager::getSkillData(record, skill); data != nullptr && !data->isUnlocked)
            price += SkillManager::getSkillUnlockPrice(skill);
    GameResourcesManager::increaseResource(record, Resource::Gold, price, false);
    for (const SkillType skill : skills) SkillManager::unlockSkill(record, skill, false);

    // The points spent a level at a time, skill after skill, until none can be raised.
    for (bool raised = true; raised;) {
        raised = false;
        for (const SkillType skill : skills) {
            const auto data = SkillManager::getSkillData(record, skill);
            if (data == nullptr || !data->isUnlocked || data->level >= SkillManager::getSkillMaxLevel(skill)) continue;
            if (GameResourcesManager::getGameResource(record, Resource::SkillPoint) < SkillManager::getSkillLevelUpPrice(skill)) continue;
            const auto before = data->level;
            SkillManager::levelUpSkill(record, skill, false);
            raised = raised || data->level > before;
        }
    }

    // The story as far as the level reaches: the first main quest above the level is the one on
    // offer (the last one from its level on). The quests' rewards are not given.
    if (const auto& quests = BalanceManager::currentBalanceData()->questDataDictionary; quests != nullptr && !quests->empty()) {
        int next = 0;
        for (const auto& [index, quest] : *quests) {
            next = index;
            if (quest != nullptr && quest->questRequireLevel > level) break;
        }
        if (record.questData == nullptr || record.questData->currentQuestIndex < next) {
            auto quest = std::make_shared<DataManager::QuestData>();
            quest->currentQuestIndex = next;
            record.questData = quest;
        }
    }

    record.setCurrentAutoLevel(CharacterManager::autoMaxLevel);
    record.setCurrentAutoLevelExp(0.0);
    record.isUseAutoSkill = true;
    record.hpProgress = 100.0;
    record.manaProgress = 100.0;
}
