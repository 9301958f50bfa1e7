#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "modes/daily_quest_manager_types.h"

// The daily quests.
class DailyQuestManager : public Singleton<DailyQuestManager> {
    VELOR_CLASS(DailyQuestManager)
public:
    using DailyQuestType = DailyQuestManagerTypes::DailyQuestType;

};
