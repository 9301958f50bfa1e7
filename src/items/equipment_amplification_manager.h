#pragma once

#include <memory>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "items/equipment_amplification_manager_types.h"

// Equipment amplification: grades and stat lines.
class EquipmentAmplificationManager : public ManagerSingleton<EquipmentAmplificationManager> {
    VELOR_CLASS(EquipmentAmplificationManager)
public:
    using EquipmentAmplicationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
    using EquipmentAmplicationStatData = EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData;

    // One try: uses an amplification stone and rolls the piece's amplification again (at
    // fixedGradeType unless None). Stand-in: refuses (false) and uses nothing yet (comes with
    // amplification).
    static bool tryAmplification(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece,
                                 EquipmentAmplicationGradeType fixedGradeType);
    // The value of one amplification line. Stand-in: 0 yet (comes with amplification).
    static double getAmplificationStatValue(StatManagerTypes::StatType statType, int valueGrade);
};
