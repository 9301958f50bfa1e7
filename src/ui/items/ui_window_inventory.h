#pragma once

#include "core/stand_in_call_log.h"
#include "items/inventory_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The inventory window.
class UIWindowInventory : public StandInWindow<UIWindowInventory> {
    VELOR_CLASS(UIWindowInventory)
public:
    // The tab shown, None until the first openTab.
    InventoryManagerTypes::InventorySlotType currentInventorySlotType = InventoryManagerTypes::InventorySlotType::None;

    // Redraws the own-character panel. Stand-in: does nothing yet (comes with the window).
    virtual void refreshMyInformation() {}
    // Rebuilds the tab of that slot type and shows it. Stand-in: keeps the tab and records the call
    // (the grid comes with the inventory window).
    virtual void openTab(InventoryManagerTypes::InventorySlotType slotType) {
        StandInCallLog::record("UIWindowInventory::openTab", slotType);
        currentInventorySlotType = slotType;
    }
    // Redraws the visible slots in place. Stand-in: records the call (comes with the inventory
    // window).
    virtual void refreshSlots() { StandInCallLog::record("UIWindowInventory::refreshSlots"); }
    // Re-opens the current tab and redraws the worn slots. Stand-in: records the call (comes with
    // the inventory window).
    virtual void refreshInventory() { StandInCallLog::record("UIWindowInventory::refreshInventory"); }
};
