#pragma once

#include "ui/hud/stand_in_window.h"

// Character creation.
class UIWindowCreateCharacter : public StandInWindow<UIWindowCreateCharacter> {
    VELOR_CLASS(UIWindowCreateCharacter)
public:
    // Closes creation and returns to the character-slot list.
    virtual void OnClickBack() { close(false); }
    // On the login screen the back key goes back as OnClickBack does.
    void onBackKey() override;
};
