#pragma once

#include "ui/hud/stand_in_window.h"

// The detailed stat list.
class UIWindowDetailStat : public StandInWindow<UIWindowDetailStat> {
    VELOR_CLASS(UIWindowDetailStat)
public:
};
