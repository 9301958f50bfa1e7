#pragma once

#include "ui/hud/stand_in_window.h"

// The party window.
class UIWindowParty : public StandInWindow<UIWindowParty> {
    VELOR_CLASS(UIWindowParty)
public:
    // Redraws the party. Stand-in: does nothing yet (comes with the window).
    virtual void refreshParty() {}
};
