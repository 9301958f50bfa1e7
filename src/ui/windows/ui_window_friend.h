#pragma once

#include "ui/hud/stand_in_window.h"

// The friends window.
class UIWindowFriend : public StandInWindow<UIWindowFriend> {
    VELOR_CLASS(UIWindowFriend)
public:
    // Redraws the friends. Stand-in: does nothing yet (comes with the window).
    virtual void refreshFriendUI() {}
};
