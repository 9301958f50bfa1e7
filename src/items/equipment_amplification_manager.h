#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/equipment_amplification_manager_types.h"

// Equipment amplification: grades and stat lines.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    using EquipmentAmplicationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
    using EquipmentAmplicationStatData = EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData;

};
