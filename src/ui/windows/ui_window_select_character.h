#pragma once

#include "ui/hud/stand_in_window.h"

// The login screen's character select.
class UIWindowSelectCharacter : public StandInWindow<UIWindowSelectCharacter> {
    VELOR_CLASS(UIWindowSelectCharacter)
public:
    // Plays the intro music, shows the first world, refreshes the slots and opens the window.
    virtual void openCharacterSlot() { open(); }
    // Redraws every character slot. Stand-in: does nothing yet (comes with the character select).
    virtual void refreshCharacterSlots() {}
    // The back key on the login screen leaves the game, then closes the window as any other.
    void onBackKey() override;
};
