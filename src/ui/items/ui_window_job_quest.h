#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The job quest window.
class UIWindowJobQuest : public StandInWindow<UIWindowJobQuest> {
    VELOR_CLASS(UIWindowJobQuest)
public:
    // Redraws the window. Stand-in: records the call (comes with the job quest window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowJobQuest::refreshUI"); }
};
