#pragma once

#include "ui/hud/stand_in_window.h"
#include "world/world_manager_types.h"

// The dungeon entry window. Stand-in: opens and starts runs without its lists, rewards or buttons
// drawn (comes with the dungeon entry window).
class UIWindowDungeonEntry : public StandInWindow<UIWindowDungeonEntry> {
    VELOR_CLASS(UIWindowDungeonEntry)
public:
    // Trims the first-clear tables to what this account is still paid, then opens the window.
    virtual void openDungeonEntry();
    // The start button: runs the dungeon unless it is locked for the current character; false
    // when refused (no character, no such dungeon, or locked).
    bool startDungeon(WorldManagerTypes::WorldType worldType, int dungeonIndex);
};
