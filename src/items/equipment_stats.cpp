/*
 * Computes a piece's stats from its balance row in a fixed order (sum, multiply, add), with
 * linesToUse deciding whether the piece's amplification lines take part in the last step.
 */
#include "items/equipment_stats.h"

#include <cmath>

#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"

namespace equipment_stats {

UnitStatData calculatedStat(const std::shared_ptr<BalanceManager::EquipmentData>& row, std::initializer_list<StatManagerTypes::StatType> scaled,
                            int levelExponentOffset, int level, int reinforcementLevel, const AmplificationDataList& amplificationDataList) {
    using Stat = StatManagerTypes::StatType;
    if (row == nullptr) return {};
    UnitStatData stat = (row->statData != nullptr ? *row->statData : UnitStatData{}) +
                        (row->attributeStatData != nullptr ? *row->attributeStatData : UnitStatData{});
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    const int usedLevel = std::clamp(level, 1, std::max(1, InventoryManager::getEquipmentMaxLevel()));
    const int usedReinforcement = std::clamp(reinforcementLevel, 0, std::max(0, InventoryManager::getReinforcementMaxLevel()));
    // With level 11, offset -1 and reinforcement 5, a scaled 100 becomes 100 x 1.02^10 x 1.08^5,
    // about 179.1.
    const double levelFactor = std::pow(1.02, usedLevel + levelExponentOffset);
    const double reinforcementFactor = std::pow(1.08, usedReinforcement);
    // A type listed twice in scaled would be multiplied twice.
    for (const Stat type : scaled) stat.setValue(type, stat.getValue(type) * levelFactor * reinforcementFactor);
    if (amplificationDataList == nullptr) return stat;
    for (const auto& line : *amplificationDataList) {
        if (line == nullptr || line->statType == Stat::None || line->statType >= Stat::Length) continue;
        stat.setValue(line->statType,
                      stat.getValue(line->statType) + EquipmentAmplificationManager::getAmplificationStatValue(line->statType, line->valueGrade));
    }
    return stat;
}

AmplificationDataList linesToUse(const DataManager::EquipmentInventoryData& piece, bool calculateWithAmplification) {
    // None is -1, so a never amplified piece passes null, which ends calculatedStat before its
    // loop.
    if (!calculateWithAmplification || static_cast<int>(piece.currentAmplificationGradeType) < 0) return nullptr;
    return piece.totalAmplificationStatList;
}

}  // namespace equipment_stats
