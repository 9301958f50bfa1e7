#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The monster collection window.
class UIWindowMonsterCollection : public StandInWindow<UIWindowMonsterCollection> {
    VELOR_CLASS(UIWindowMonsterCollection)
public:
    // Redraws the list, back at its start with refreshScrollPosition. Stand-in: records the call
    // (comes with the monster collection window).
    virtual void refreshUI(bool refreshScrollPosition) {
        StandInCallLog::record("UIWindowMonsterCollection::refreshUI", refreshScrollPosition);
    }
};
