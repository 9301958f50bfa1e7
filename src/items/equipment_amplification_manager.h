#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Equipment amplification: grades and stat lines.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    // None: never amplified.
    enum class EquipmentAmplicationGradeType : std::int32_t {
        None = -1, Rare, Epic, Unique, Legendary, Length,
    };
};

VELOR_ENUM(EquipmentAmplificationManager::EquipmentAmplicationGradeType, "EquipmentAmplificationManager+EquipmentAmplicationGradeType",
           None, Rare, Epic, Unique, Legendary, Length);
