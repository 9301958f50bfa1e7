#pragma once

#include "ui/hud/stand_in_window.h"

// The challenge-tower entry window.
class UIWindowChalangeTopEntry : public StandInWindow<UIWindowChalangeTopEntry> {
    VELOR_CLASS(UIWindowChalangeTopEntry)
public:
    // Opens the window.
    virtual void openChalangeTopEntryUI() { open(); }
};
