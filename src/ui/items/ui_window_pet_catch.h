#pragma once

#include "ui/hud/stand_in_window.h"

// The pet-catch window.
class UIWindowPetCatch : public StandInWindow<UIWindowPetCatch> {
    VELOR_CLASS(UIWindowPetCatch)
};
