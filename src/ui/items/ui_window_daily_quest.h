#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The daily quest window.
class UIWindowDailyQuest : public StandInWindow<UIWindowDailyQuest> {
    VELOR_CLASS(UIWindowDailyQuest)
public:
    // Opening refreshes the current character's daily quests first.
    void OnBeforeOpen() override;
    // Redraws the window. Stand-in: records the call (comes with the daily quest window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowDailyQuest::refreshUI"); }
};
