#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "data/stat_manager_types.h"

// The types of EquipmentAmplificationManager that records hold (EquipmentAmplicationGradeType,
// EquipmentAmplicationStatData), apart from the manager so that the record headers need not include it; the
// manager names each one by an alias.
struct EquipmentAmplificationManagerTypes {
    // None: never amplified.
    enum class EquipmentAmplicationGradeType : std::int32_t {
        None = -1, Rare, Epic, Unique, Legendary, Length,
    };

    // One amplification bonus line of a piece.
    struct EquipmentAmplicationStatData {
        EquipmentAmplicationGradeType currentGradeType = EquipmentAmplicationGradeType::Rare;
        StatManagerTypes::StatType statType = StatManagerTypes::StatType::None;
        int valueGrade = 0;

        VELOR_RECORD(EquipmentAmplicationStatData, "EquipmentAmplificationManager+EquipmentAmplicationStatData") {
            VELOR_FIELD(currentGradeType);
            VELOR_FIELD(statType);
            VELOR_FIELD(valueGrade);
        }
    };
};

VELOR_ENUM(EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType, "EquipmentAmplificationManager+EquipmentAmplicationGradeType",
           None, Rare, Epic, Unique, Legendary, Length);
