#include "modes/daily_quest_manager.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

void DailyQuestManager::increaseQuestValue(DataManager::CharacterData& targetCharacterData, DailyQuestType questType,
                                           double value) {
    StandInCallLog::record("DailyQuestManager::increaseQuestValue", targetCharacterData.characterName, questType, value);
}

double DailyQuestManager::getDailyQuestGoalValue(DailyQuestType questType) {
    StandInCallLog::record("DailyQuestManager::getDailyQuestGoalValue", questType);
    return 0.0;
}
