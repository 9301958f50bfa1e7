#pragma once

#include "ui/hud/stand_in_window.h"

// The play-time reward window.
class UIWindowDailyReward : public StandInWindow<UIWindowDailyReward> {
    VELOR_CLASS(UIWindowDailyReward)
public:
    // Opens the window.
    virtual void openUI() { open(); }
};
