#pragma once

#include "ui/hud/stand_in_window.h"

// The loading screen's window; it is gone once the loading root is destroyed.
class UIWindowLoadingIngameScene : public StandInWindow<UIWindowLoadingIngameScene> {
    VELOR_CLASS(UIWindowLoadingIngameScene)
public:
};
