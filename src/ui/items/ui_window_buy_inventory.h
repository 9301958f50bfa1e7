#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The inventory extension offer.
class UIWindowBuyInventory : public StandInWindow<UIWindowBuyInventory> {
    VELOR_CLASS(UIWindowBuyInventory)
public:
    // Refills the offer (the slots before and after one step, its price) and opens. Stand-in:
    // records the call and opens without the offer (comes with the inventory extension dialog).
    virtual void openBuyInventory() {
        StandInCallLog::record("UIWindowBuyInventory::openBuyInventory");
        open();
    }
};
