#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The fever window: the fever kinds, equipping one and the fever lottery.
class UIWindowFever : public StandInWindow<UIWindowFever> {
    VELOR_CLASS(UIWindowFever)
public:
    // Redraws the window. Stand-in: records the call (comes with the fever window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowFever::refreshUI"); }
};
