#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/set_effect_grouping.h"
#include "units/unit_stat_data.h"

// What the three equipment families do alike for a piece's stats and for their set effects.
namespace equipment_stats {

using AmplificationDataList = record::ListRef<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>>;

// The stats of a base row: its statData and attributeStatData added, each of the scaled stats
// times 1.02^(level + levelExponentOffset) x 1.08^reinforcementLevel, then every amplification
// line's value added unscaled. The level is taken within 1..InventoryManager::getEquipmentMaxLevel
// and the reinforcement within 0..getReinforcementMaxLevel, so any piece gives finite stats. No
// row: an empty record, lines included.
UnitStatData calculatedStat(const std::shared_ptr<BalanceManager::EquipmentData>& row, std::initializer_list<StatManagerTypes::StatType> scaled,
                            int levelExponentOffset, int level, int reinforcementLevel, const AmplificationDataList& amplificationDataList);

// The lines a record form passes: the piece's own only with calculateWithAmplification and an
// amplification grade of 0 or more, else none.
AmplificationDataList linesToUse(const DataManager::EquipmentInventoryData& piece, bool calculateWithAmplification);

// The piece as the shared pointer that holds it, or a copy when none does (a piece on the stack).
// The stat aggregation takes candidates as non-const pointers but only reads them.
template <class Piece>
std::shared_ptr<Piece> pieceRef(const Piece& piece) {
    if (auto held = std::static_pointer_cast<const Piece>(piece.weak_from_this().lock())) return std::const_pointer_cast<Piece>(held);
    return std::make_shared<Piece>(piece);
}

// The grouping of a worn list: for each piece in order, the group of its grade and keyOf value,
// holding each piece once.
template <class Key, class Piece, class KeyOf>
SetEffectGrouping<Key> group(const std::vector<std::shared_ptr<Piece>>& worn, KeyOf keyOf) {
    SetEffectGrouping<Key> grouping;
    for (const auto& piece : worn) {
        if (piece == nullptr) continue;
        auto& pieces = grouping[piece->currentGrade][keyOf(*piece)].equipmentDataList;
        if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    }
    return grouping;
}

// The setCount of the group of that grade and value, 0 without one.
template <class Key>
int setCount(const SetEffectGrouping<Key>& grouping, InventoryManagerTypes::Grade grade, Key key) {
    const auto byGrade = grouping.find(grade);
    if (byGrade == grouping.end()) return 0;
    const auto found = byGrade->second.find(key);
    return found == byGrade->second.end() ? 0 : found->second.setCount();
}

// Adds to stat, for every group, the table rows of the counts 1 up to its size at its grade; a
// value without a map, a count without a row and a row without the grade add nothing.
template <class Key>
void addSetEffects(const SetEffectGrouping<Key>& grouping, const record::MapRef<Key, BalanceManager::SetEffectTable>& table, UnitStatData& stat) {
    if (table == nullptr) return;
    for (const auto& [grade, groups] : grouping) {
        for (const auto& [key, setEffect] : groups) {
            const auto counts = table->find(key);
            if (counts == table->end() || counts->second == nullptr) continue;
            for (int count = 1; count <= setEffect.setCount(); ++count) {
                const auto row = counts->second->find(count);
                if (row == counts->second->end() || row->second == nullptr || row->second->statData == nullptr) continue;
                const auto bonus = row->second->statData->find(grade);
                if (bonus == row->second->statData->end() || bonus->second == nullptr) continue;
                stat = stat + *bonus->second;
            }
        }
    }
}

}  // namespace equipment_stats
