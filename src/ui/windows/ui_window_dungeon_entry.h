#pragma once

#include "ui/hud/stand_in_window.h"

// The dungeon entry window.
class UIWindowDungeonEntry : public StandInWindow<UIWindowDungeonEntry> {
    VELOR_CLASS(UIWindowDungeonEntry)
public:
    // Opens the window.
    virtual void openDungeonEntry() { open(); }
};
