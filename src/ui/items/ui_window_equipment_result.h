#pragma once

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "items/inventory_manager_types.h"
#include "ui/hud/stand_in_window.h"
#include "units/unit_manager.h"

// The result of a reinforcement, a promotion or an awakening of a piece.
class UIWindowEquipmentResult : public StandInWindow<UIWindowEquipmentResult> {
    VELOR_CLASS(UIWindowEquipmentResult)
public:
    // The piece shown, the outcome and the piece's stats before and after (null for an awakening).
    std::shared_ptr<DataManager::EquipmentInventoryData> m_targetEquipment;
    bool m_isSuccess = false;
    std::shared_ptr<UnitManager::StatData> m_beforeStat;
    std::shared_ptr<UnitManager::StatData> m_afterStat;
    std::string m_extraDescription;
    int m_beforeReinforcementLevel = 0;
    int m_afterReinforcementLevel = 0;
    InventoryManagerTypes::Grade m_beforeGrade = InventoryManagerTypes::Grade::None;
    InventoryManagerTypes::Grade m_afterGrade = InventoryManagerTypes::Grade::None;
    // The new awakening, null for the other results.
    std::shared_ptr<DataManager::AwakenData> m_awakenData;

    // A reinforcement try (the grade stays the piece's). Stand-in: keeps the arguments, records the
    // call and opens without the reveal (comes with the equipment result window).
    virtual void openItemLottery(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess,
                                 const UnitManager::StatData& beforeStat, const UnitManager::StatData& afterStat,
                                 const std::string& extraDescription, int beforeReinforcementLevel, int afterReinforcementLevel);
    // A promotion (the reinforcement level stays the piece's). Stand-in: keeps the arguments,
    // records the call and opens without the reveal (comes with the equipment result window).
    virtual void openItemLottery(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess,
                                 const UnitManager::StatData& beforeStat, const UnitManager::StatData& afterStat,
                                 const std::string& extraDescription, InventoryManagerTypes::Grade beforeGrade,
                                 InventoryManagerTypes::Grade afterGrade);
    // The piece's new awakening. Stand-in: keeps both, records the call and opens without the stat
    // row (comes with the equipment result window).
    virtual void openAwakenResult(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData,
                                  const std::shared_ptr<DataManager::AwakenData>& awakenData);
    // Closing an open result recomputes the stats of the current character's unit.
    void close(bool force) override;

private:
    void openWith(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess, const UnitManager::StatData* beforeStat,
              const UnitManager::StatData* afterStat, const std::string& extraDescription, int beforeReinforcementLevel,
              int afterReinforcementLevel, InventoryManagerTypes::Grade beforeGrade, InventoryManagerTypes::Grade afterGrade);
};
