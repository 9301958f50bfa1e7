#pragma once

#include "ui/hud/stand_in_window.h"

// The challenge-tower entry window; opening and the start button work. Stand-in: shows no floor
// list, monsters or rewards (comes with the tower entry window).
class UIWindowChalangeTopEntry : public StandInWindow<UIWindowChalangeTopEntry> {
    VELOR_CLASS(UIWindowChalangeTopEntry)
public:
    // Trims the account's once-only rewards, gives the current character its floor records, opens.
    virtual void openChalangeTopEntryUI();
    // The start button: refused while a run plays; breaks up the field party, then starts the
    // current character's target floor.
    virtual void onClickStart();
};
