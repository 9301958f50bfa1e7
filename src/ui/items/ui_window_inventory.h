#pragma once

#include "ui/hud/stand_in_window.h"

// The inventory window.
class UIWindowInventory : public StandInWindow<UIWindowInventory> {
    VELOR_CLASS(UIWindowInventory)
public:
    // Redraws the own-character panel. Stand-in: does nothing yet (comes with the window).
    virtual void refreshMyInformation() {}
};
