#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The play-time reward window.
class UIWindowDailyReward : public StandInWindow<UIWindowDailyReward> {
    VELOR_CLASS(UIWindowDailyReward)
public:
    // Opens the window.
    virtual void openUI() { open(); }
    // Redraws the track. Stand-in: records the call (comes with the play-time reward window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowDailyReward::refreshUI"); }
};
