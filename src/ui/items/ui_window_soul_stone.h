#pragma once

#include "core/stand_in_call_log.h"
#include "modes/tutorial_manager.h"
#include "ui/hud/stand_in_window.h"
#include "world/world_manager_types.h"

// The soul stone window.
class UIWindowSoulStone : public StandInWindow<UIWindowSoulStone> {
    VELOR_CLASS(UIWindowSoulStone)
public:
    // The world whose folder is open, None for none.
    WorldManagerTypes::WorldType currentSelectedWorldType = WorldManagerTypes::WorldType::None;

    // Opens the window on the world's folder (its tutorial at the first opening); with isRefresh
    // only redraws the open window.
    // Stand-in: records the call, and without isRefresh keeps the world and opens without the
    // stones (comes with the soul stone window).
    virtual void openSoulStoneUI(bool isRefresh, WorldManagerTypes::WorldType worldType) {
        StandInCallLog::record("UIWindowSoulStone::openSoulStoneUI", isRefresh, worldType);
        if (isRefresh) return;
        TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::SoulStone);
        currentSelectedWorldType = worldType;
        open();
    }
};
