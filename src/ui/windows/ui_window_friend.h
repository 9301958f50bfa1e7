#pragma once

#include "ui/hud/stand_in_window.h"

// The friends window.
class UIWindowFriend : public StandInWindow<UIWindowFriend> {
    VELOR_CLASS(UIWindowFriend)
public:
    // Redraws the friends.
    virtual void refreshFriendUI() {}
};
