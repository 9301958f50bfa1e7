#pragma once

#include "core/singleton.h"
#include "modes/daily_quest_manager_types.h"

// The daily quests.
class DailyQuestManager : public Singleton<DailyQuestManager> {
    VELOR_CLASS(DailyQuestManager)
public:
    using DailyQuestType = DailyQuestManagerTypes::DailyQuestType;
};
