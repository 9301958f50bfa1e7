#pragma once

#include <cstdint>
#include <memory>

#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "units/unit_stat_data.h"

class UnitObject;

// The shared types of units and the damage and fighting-power formulas.
class UnitManager : public ManagerSingleton<UnitManager> {
    VELOR_CLASS(UnitManager)
public:
    // A set of stat values (defined on its own so that headers below this one can name it).
    using StatData = UnitStatData;

    enum class UnitType : std::int32_t { None = -1, Character, Monster, NPC, Length };

    enum class CrowdControlType : std::int32_t { None = -1, Stun, Slow, Silence, Knockback, Fear, Length };

    // Who hit a unit last and for how much.
    class AttackerData {
    public:
        AttackerData(UnitObject* attacker, double damage);

        // Reads null once the attacker is gone or back in its pool.
        PooledRef<UnitObject> attacker;
        double damage = 0.0;
    };

    // One active crowd control on a unit.
    class CrowdControlData {
    public:
        CrowdControlType currentCCType = CrowdControlType::None;
        // Seconds of game time left.
        float remainTime = 0.0f;
        // Percent for Slow and Fear, distance for Knockback.
        double value = 0.0;
        engine::RoutineHandle ccRoutine;
        // The icon over the unit; reads null once the icon is back in its pool.
        PooledRef<engine::GameObject> effectObject;
        // Where a push ends.
        engine::Vector2 knockbackPosition;
    };

    // The physical damage targetUnit takes from attacker for a raw damage: 1 against a raid boss
    // casting its heal, else the armour formula plus the archer's Amplification bonus.
    static double calculatePhysicalDamage(const UnitObject* targetUnit, const UnitObject* attacker, double originDamage,
                                          double extraArmorPenetration);
    // The same with the target's magical armour.
    static double calculateMagicalDamage(const UnitObject* targetUnit, const UnitObject* attacker, double originDamage,
                                         double extraArmorPenetration);
    // The armour formula on two stat records with physical armour; targetUnitData is not read.
    static double calculatePhysicalDamage(const DataManager::CharacterData* targetUnitData, const StatData& targetUnitStat,
                                          const StatData& attackerUnitStat, bool isMiniBoss, bool isBoss,
                                          double originDamage, double extraArmorPenetration);
    // The armour formula on two stat records with magical armour; targetUnitData is not read.
    static double calculateMagicalDamage(const DataManager::CharacterData* targetUnitData, const StatData& targetUnitStat,
                                         const StatData& attackerUnitStat, bool isMiniBoss, bool isBoss,
                                         double originDamage, double extraArmorPenetration);
    // The fighting power of a stat record, with the monster or the character weights; 0 for a
    // missing record.
    static double getCalculatedFightingPower(const StatData* stat, bool isMonster);
    static double getCalculatedFightingPower(const std::shared_ptr<StatData>& stat, bool isMonster) {
        return getCalculatedFightingPower(stat.get(), isMonster);
    }
};

VELOR_ENUM(UnitManager::UnitType, "UnitManager+UnitType", None, Character, Monster, NPC, Length);
VELOR_ENUM(UnitManager::CrowdControlType, "UnitManager+CrowdControlType",
           None, Stun, Slow, Silence, Knockback, Fear, Length);
