#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The count picker for selling a stack or putting it into the vault.
class UIWindowSelectSellItem : public StandInWindow<UIWindowSelectSellItem> {
    VELOR_CLASS(UIWindowSelectSellItem)
public:
    // Redraws the window. Stand-in: records the call (comes with the count pickers).
    virtual void refreshUI() { StandInCallLog::record("UIWindowSelectSellItem::refreshUI"); }
};
