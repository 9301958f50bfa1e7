#include "units/unit_manager.h"

#include <algorithm>
#include <cmath>

namespace {

const UnitManager::StatData::Map& emptyStatMap() {
    static const UnitManager::StatData::Map empty;
    return empty;
}

}  // namespace

// ---- StatData ----

UnitManager::StatData::StatData(const StatData& clone) {
    for (const auto& [statType, value] : clone.entries()) setValue(statType, value);
}

UnitManager::StatData& UnitManager::StatData::operator=(const StatData& other) {
    if (this != &other) {
        StatData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

double UnitManager::StatData::getValue(StatManager::StatType statType) const {
    if (!m_statData) return 0.0;
    const auto it = m_statData->find(statType);
    if (it == m_statData->end()) return 0.0;
    // A loaded record may carry a value a setValue would have refused.
    const double value = it->second;
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

void UnitManager::StatData::setValue(StatManager::StatType statType, double value) {
    if (std::isfinite(value) && value > 0.0) {
        if (!m_statData) m_statData = std::make_shared<Map>();
        (*m_statData)[statType] = value;
    } else if (m_statData) {
        m_statData->erase(statType);
    }
}

const UnitManager::StatData::Map& UnitManager::StatData::entries() const {
    return m_statData ? *m_statData : emptyStatMap();
}

UnitManager::StatData operator+(const UnitManager::StatData& a, const UnitManager::StatData& b) {
    UnitManager::StatData result;
    for (const auto& [statType, value] : a.entries()) result.setValue(statType, value + b.getValue(statType));
    for (const auto& [statType, value] : b.entries()) result.setValue(statType, a.getValue(statType) + value);
    return result;
}

UnitManager::StatData operator-(const UnitManager::StatData& a, const UnitManager::StatData& b) {
    UnitManager::StatData result;
    for (const auto& [statType, value] : a.entries()) {
        if (value > 0.0) result.setValue(statType, std::max(value - b.getValue(statType), 0.0));
    }
    for (const auto& [statType, value] : b.entries()) {
        if (value > 0.0) result.setValue(statType, std::max(a.getValue(statType) - value, 0.0));
    }
    return result;
}
