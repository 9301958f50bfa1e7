#pragma once

#include "core/manager_singleton.h"
#include "items/equipment_amplification_manager_types.h"

// Equipment amplification: grades and stat lines.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    using EquipmentAmplicationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
    using EquipmentAmplicationStatData = EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData;
};
