#pragma once

#include <cstdint>
#include <memory>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "data/stat_manager.h"

// The shared types of units and the damage and fighting-power formulas.
class UnitManager : public ManagerSingleton<UnitManager> {
    VELOR_CLASS(UnitManager)
public:
    // A set of stat values; an absent stat reads as 0 and a stored value is always above 0.
    class StatData {
    public:
        using Map = record::OrderedMap<StatManager::StatType, double>;

        StatData() = default;
        // A new record holding every entry of clone, copied one by one through setValue.
        StatData(const StatData& clone);
        StatData& operator=(const StatData& other);
        StatData(StatData&&) noexcept = default;
        StatData& operator=(StatData&&) noexcept = default;

        // The stored value, 0 when the stat is absent.
        double getValue(StatManager::StatType statType) const;
        // Stores a finite value above 0; any other value (0, negative, NaN, infinite) removes the stat.
        void setValue(StatManager::StatType statType, double value);

        // The stored entries in insertion order.
        const Map& entries() const;
        // The number of stored stats.
        std::size_t size() const { return m_statData ? m_statData->size() : 0; }

        // Every stat present in a or b with the sum of both values.
        friend StatData operator+(const StatData& a, const StatData& b);
        // Every stat where a exceeds b, with the difference a - b.
        friend StatData operator-(const StatData& a, const StatData& b);

    private:
        record::MapRef<StatManager::StatType, double> m_statData = std::make_shared<Map>();

    public:
        VELOR_RECORD(StatData, "UnitManager+StatData") {
            VELOR_PRIVATE_FIELD(m_statData);
        }
    };

    enum class UnitType : std::int32_t { None = -1, Character, Monster, NPC, Length };

    enum class CrowdControlType : std::int32_t { None = -1, Stun, Slow, Silence, Knockback, Fear, Length };
};

VELOR_ENUM(UnitManager::UnitType, "UnitManager+UnitType", None, Character, Monster, NPC, Length);
VELOR_ENUM(UnitManager::CrowdControlType, "UnitManager+CrowdControlType",
           None, Stun, Slow, Silence, Knockback, Fear, Length);
