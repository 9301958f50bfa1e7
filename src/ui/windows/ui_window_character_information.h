#pragma once

#include <memory>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"
#include "units/unit_manager.h"

// The character sheet.
class UIWindowCharacterInformation : public StandInWindow<UIWindowCharacterInformation> {
    VELOR_CLASS(UIWindowCharacterInformation)
public:
    // The record the sheet shows.
    std::shared_ptr<DataManager::CharacterData> targetCharacterData;

    // Redraws the sheet with the character's stats. Stand-in: does nothing yet (comes with the window).
    virtual void refreshUI(const UnitManager::StatData& /*statData*/) {}
};
