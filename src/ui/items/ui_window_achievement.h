#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The achievement window.
class UIWindowAchievement : public StandInWindow<UIWindowAchievement> {
    VELOR_CLASS(UIWindowAchievement)
public:
    // Redraws the tab shown, back at the top of the list with isResetScrollPosition. Stand-in:
    // records the call (comes with the achievement window).
    virtual void refreshUI(bool isResetScrollPosition) { StandInCallLog::record("UIWindowAchievement::refreshUI", isResetScrollPosition); }
};
