#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The mailbox window.
class UIWindowPostBox : public StandInWindow<UIWindowPostBox> {
    VELOR_CLASS(UIWindowPostBox)
public:
    // Redraws the window. Stand-in: records the call (comes with the mailbox window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowPostBox::refreshUI"); }
};
