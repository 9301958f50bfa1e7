#pragma once

#include <memory>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"

// The item detail panel.
class InventoryItemInformationUI : public StandInWindow<InventoryItemInformationUI> {
    VELOR_CLASS(InventoryItemInformationUI)
public:
    // The record shown.
    std::shared_ptr<DataManager::InventoryData> currentInventoryData;

    // Redraws the panel for the record shown. Stand-in: records the call (comes with the item detail
    // panel).
    virtual void refreshInformationUI();
};
