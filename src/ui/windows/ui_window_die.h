#pragma once

#include "ui/hud/stand_in_window.h"

// The death window.
class UIWindowDie : public StandInWindow<UIWindowDie> {
    VELOR_CLASS(UIWindowDie)
public:
    // Opens the window.
    virtual void openDieUI() { open(); }
    // Revives the current character; with isRecoverExp false the lost experience stays lost.
    virtual void rebirthEvent(bool /*isRecoverExp*/) { close(false); }
};
