#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"

// The world map.
class UIWindowWorldMap : public StandInWindow<UIWindowWorldMap> {
    VELOR_CLASS(UIWindowWorldMap)
public:
    // Opens the map on the current world. Stand-in: records the call and opens without the map
    // (comes with the world map window).
    virtual void openWorldMapUI() {
        StandInCallLog::record("UIWindowWorldMap::openWorldMapUI");
        open();
    }
};
