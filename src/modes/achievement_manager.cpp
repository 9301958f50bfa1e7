#include "modes/achievement_manager.h"

#include <string>

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

void AchievementManager::increaseAchievementValue(AchievementType achievementType, double value) {
    StandInCallLog::record("AchievementManager::increaseAchievementValue", achievementType, value);
}

void AchievementManager::setAchievementValue(AchievementType achievementType, double value) {
    StandInCallLog::record("AchievementManager::setAchievementValue", achievementType, value);
}

void AchievementManager::refreshAchievementData() { StandInCallLog::record("AchievementManager::refreshAchievementData"); }

std::shared_ptr<DataManager::AchievementData> AchievementManager::getAchievementData(AchievementType achievementType) {
    StandInCallLog::record("AchievementManager::getAchievementData", achievementType);
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->achievementData == nullptr) return nullptr;
    const auto it = data->achievementData->find(achievementType);
    return it == data->achievementData->end() ? nullptr : it->second;
}

double AchievementManager::getGoalValue(AchievementType achievementType, int grade) {
    StandInCallLog::record("AchievementManager::getGoalValue", achievementType, grade);
    return 0.0;
}

double AchievementManager::getMainStatBonus() {
    StandInCallLog::record("AchievementManager::getMainStatBonus");
    return 0.0;
}

std::shared_ptr<const engine::Sprite> AchievementManager::getAchievementTierIconSprite(AchievementTierType tierType) {
    if (tierType == AchievementTierType::None || tierType == AchievementTierType::Length) return nullptr;
    return engine::Sprites::find(std::string("AchievementTier_") + std::string(record::enumName(tierType)));
}
