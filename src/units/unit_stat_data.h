#pragma once

#include <cstddef>
#include <memory>

#include "core/record/record.h"
#include "data/stat_manager_types.h"

// UnitManager::StatData: a set of stat values; an absent stat reads as 0 and a stored value is
// always above 0. It lives outside its manager so that the headers the manager depends on (the
// monster manager among them) can declare functions that return it.
class UnitStatData {
public:
    using Map = record::OrderedMap<StatManagerTypes::StatType, double>;

    UnitStatData() = default;
    // A new record holding every entry of clone, copied one by one through setValue.
    UnitStatData(const UnitStatData& clone);
    UnitStatData& operator=(const UnitStatData& other);
    UnitStatData(UnitStatData&&) noexcept = default;
    UnitStatData& operator=(UnitStatData&&) noexcept = default;

    // The stored value, 0 when the stat is absent.
    double getValue(StatManagerTypes::StatType statType) const;
    // Stores a finite value above 0; any other value (0, negative, NaN, infinite) removes the stat.
    void setValue(StatManagerTypes::StatType statType, double value);

    // The stored entries in insertion order.
    const Map& entries() const;
    // The number of stored stats.
    std::size_t size() const { return m_statData ? m_statData->size() : 0; }

    // Every stat present in a or b with the sum of both values.
    friend UnitStatData operator+(const UnitStatData& a, const UnitStatData& b);
    // Every stat where a exceeds b, with the difference a - b.
    friend UnitStatData operator-(const UnitStatData& a, const UnitStatData& b);

private:
    record::MapRef<StatManagerTypes::StatType, double> m_statData = std::make_shared<Map>();

public:
    VELOR_RECORD(UnitStatData, "UnitManager+StatData") {
        VELOR_PRIVATE_FIELD(m_statData);
    }
};
