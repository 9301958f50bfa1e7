#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The daily quests.
class DailyQuestManager : public Singleton<DailyQuestManager> {
    VELOR_CLASS(DailyQuestManager)
public:
    enum class DailyQuestType : std::int32_t {
        None = -1, HuntMonster, GoldGain, EquipmentLevelUp, HuntMiniBoss, HuntBoss, ObtainEquipment,
        MultipleKill, PetTryCatch, UseFever, Length,
    };
};

VELOR_ENUM(DailyQuestManager::DailyQuestType, "DailyQuestManager+DailyQuestType",
           None, HuntMonster, GoldGain, EquipmentLevelUp, HuntMiniBoss, HuntBoss, ObtainEquipment,
           MultipleKill, PetTryCatch, UseFever, Length);
