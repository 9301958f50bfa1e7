#pragma once

#include "ui/hud/stand_in_window.h"

// The pet window: the owned pets, feeding pet stones, re-rolling stats, renaming and equipping.
class UIWindowPet : public StandInWindow<UIWindowPet> {
    VELOR_CLASS(UIWindowPet)
public:
    // Redraws the pets. Stand-in: does nothing yet (comes with the window).
    virtual void refreshUI() {}
};
