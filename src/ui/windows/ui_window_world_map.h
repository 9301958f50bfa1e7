#pragma once

#include "core/stand_in_call_log.h"
#include "ui/hud/stand_in_window.h"
#include "world/field_manager_types.h"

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
    // The warp button of a field: the current character warps there (FieldManager::warp, with an
    // advert for isAdsWarp); refused while quest auto-play is on.
    void onClickWarp(FieldManagerTypes::FieldType fieldType, bool isAdsWarp);
};
