#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "data/stat_manager.h"

// Equipment amplification: grades and stat lines.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    // None: never amplified.
    enum class EquipmentAmplicationGradeType : std::int32_t {
        None = -1, Rare, Epic, Unique, Legendary, Length,
    };

    // One amplification bonus line of a piece.
    struct EquipmentAmplicationStatData {
        EquipmentAmplicationGradeType currentGradeType = EquipmentAmplicationGradeType::Rare;
        StatManager::StatType statType = StatManager::StatType::None;
        int valueGrade = 0;

        VELOR_RECORD(EquipmentAmplicationStatData, "EquipmentAmplificationManager+EquipmentAmplicationStatData") {
            VELOR_FIELD(currentGradeType);
            VELOR_FIELD(statType);
            VELOR_FIELD(valueGrade);
        }
    };
};

VELOR_ENUM(EquipmentAmplificationManager::EquipmentAmplicationGradeType, "EquipmentAmplificationManager+EquipmentAmplicationGradeType",
           None, Rare, Epic, Unique, Legendary, Length);
