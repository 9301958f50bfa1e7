#pragma once

#include "ui/hud/stand_in_window.h"

// The world map.
class UIWindowWorldMap : public StandInWindow<UIWindowWorldMap> {
    VELOR_CLASS(UIWindowWorldMap)
public:
};
