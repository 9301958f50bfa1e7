#pragma once

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"

// The reveal of obtained items.
class UIWindowItemResult : public StandInWindow<UIWindowItemResult> {
    VELOR_CLASS(UIWindowItemResult)
public:
    // The items shown.
    std::vector<std::shared_ptr<DataManager::InventoryData>> resultInventoryDataList;

    // Opens the reveal of the items. Stand-in: keeps them and opens (the reveal comes with the window).
    virtual void openItemLottery(const std::vector<std::shared_ptr<DataManager::InventoryData>>& inventoryDataList) {
        resultInventoryDataList = inventoryDataList;
        open();
    }
};
