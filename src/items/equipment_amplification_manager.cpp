#include "items/equipment_amplification_manager.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

bool EquipmentAmplificationManager::tryAmplification(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece,
                                                     EquipmentAmplicationGradeType fixedGradeType) {
    StandInCallLog::record("EquipmentAmplificationManager::tryAmplification", record.characterName, piece ? piece->itemIndex : -1,
                           fixedGradeType);
    return false;
}

double EquipmentAmplificationManager::getAmplificationStatValue(StatManagerTypes::StatType statType, int valueGrade) {
    StandInCallLog::record("EquipmentAmplificationManager::getAmplificationStatValue", statType, valueGrade);
    return 0.0;
}
