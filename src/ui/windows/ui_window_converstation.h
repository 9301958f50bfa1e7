#pragma once

#include "ui/hud/stand_in_window.h"

// The NPC conversation window.
class UIWindowConverstation : public StandInWindow<UIWindowConverstation> {
    VELOR_CLASS(UIWindowConverstation)
public:
    // Completes the typing line, shows the next one, or closes the window outside a quest.
    virtual void OnClickNext() { close(false); }
    // Outside the login screen the back key of the conversation window is a click on next.
    void onBackKey() override;
};
