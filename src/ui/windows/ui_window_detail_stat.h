#pragma once

#include "ui/hud/stand_in_window.h"
#include "units/unit_manager.h"

// The detailed stat list.
class UIWindowDetailStat : public StandInWindow<UIWindowDetailStat> {
    VELOR_CLASS(UIWindowDetailStat)
public:
    // Redraws the stat list. Stand-in: does nothing yet (comes with the window).
    virtual void refreshStatUI(const UnitManager::StatData& /*statData*/) {}
};
