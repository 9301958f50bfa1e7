#pragma once

#include "ui/hud/stand_in_window.h"

// The character sheet.
class UIWindowCharacterInformation : public StandInWindow<UIWindowCharacterInformation> {
    VELOR_CLASS(UIWindowCharacterInformation)
public:
};
