#pragma once

#include "ui/hud/stand_in_window.h"

// The lunar event window: the ingredients held and needed, and the soup crafting. Stand-in: it opens
// and closes with no contents (comes with the lunar event window).
class UIWindowLunarEvent : public StandInWindow<UIWindowLunarEvent> {
    VELOR_CLASS(UIWindowLunarEvent)
};
