#pragma once

#include "core/singleton.h"
#include "data/data_manager.h"
#include "modes/daily_quest_manager_types.h"

// The daily quests.
class DailyQuestManager : public Singleton<DailyQuestManager> {
    VELOR_CLASS(DailyQuestManager)
public:
    using DailyQuestType = DailyQuestManagerTypes::DailyQuestType;

    // Daily quest progress of the player's own characters. Stand-in: counts nothing yet (comes with
    // the daily quests).
    static void increaseQuestValue(DataManager::CharacterData& targetCharacterData, DailyQuestType questType,
                                   double value);
    // The goal of a daily quest kind. Stand-in: 0 yet (comes with the daily quests).
    static double getDailyQuestGoalValue(DailyQuestType questType);
};
