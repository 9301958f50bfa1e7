#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/stand_in_call_log.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "items/equipment_amplification_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The reveal of obtained items.
class UIWindowItemResult : public StandInWindow<UIWindowItemResult> {
    VELOR_CLASS(UIWindowItemResult)
public:
    // One revealed row: an item record, or else a picture with its frame grade, count and name.
    struct ResultData {
        std::shared_ptr<DataManager::InventoryData> inventoryData;
        std::shared_ptr<const engine::Sprite> iconSprite;
        EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType grade =
            EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None;
        int count = 0;
        std::string nameString;
    };

    // The items shown.
    std::vector<std::shared_ptr<DataManager::InventoryData>> resultInventoryDataList;
    // The ready-made rows shown.
    std::vector<ResultData> resultDataList;

    // Opens the reveal of the items. Stand-in: keeps them, records the call and opens without the
    // reveal (comes with the item result window).
    virtual void openItemLottery(const std::vector<std::shared_ptr<DataManager::InventoryData>>& inventoryDataList) {
        StandInCallLog::record("UIWindowItemResult::openItemLottery", inventoryDataList.size());
        resultInventoryDataList = inventoryDataList;
        resultDataList.clear();
        open();
    }
    // Opens the reveal of ready-made rows. Stand-in: keeps them, records the call and opens without
    // the reveal (comes with the item result window).
    virtual void openItemLottery(const std::vector<ResultData>& rows) {
        StandInCallLog::record("UIWindowItemResult::openItemLottery", rows.size());
        resultInventoryDataList.clear();
        resultDataList = rows;
        open();
    }
};
