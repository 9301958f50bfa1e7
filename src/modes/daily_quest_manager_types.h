#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// DailyQuestManager::DailyQuestType, apart from the manager so that the record headers need not include it
// (the manager names it by an alias).
struct DailyQuestManagerTypes {
    enum class DailyQuestType : std::int32_t {
        None = -1, HuntMonster, GoldGain, EquipmentLevelUp, HuntMiniBoss, HuntBoss, ObtainEquipment,
        MultipleKill, PetTryCatch, UseFever, Length,
    };
};

VELOR_ENUM(DailyQuestManagerTypes::DailyQuestType, "DailyQuestManager+DailyQuestType",
           None, HuntMonster, GoldGain, EquipmentLevelUp, HuntMiniBoss, HuntBoss, ObtainEquipment,
           MultipleKill, PetTryCatch, UseFever, Length);
