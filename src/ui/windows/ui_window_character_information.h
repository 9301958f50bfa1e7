#pragma once

#include <memory>
#include <utility>

#include "data/data_manager.h"
#include "ui/hud/stand_in_window.h"
#include "units/unit_manager.h"

// The character sheet.
class UIWindowCharacterInformation : public StandInWindow<UIWindowCharacterInformation> {
    VELOR_CLASS(UIWindowCharacterInformation)
public:
    // The record the sheet shows.
    std::shared_ptr<DataManager::CharacterData> targetCharacterData;
    // The record is another user's character loaded from the server.
    bool m_isOtherUser = false;

    // Shows the sheet of a record with its stats: keeps the record and the flag, redraws and opens.
    virtual void openCharacterInformation(std::shared_ptr<DataManager::CharacterData> characterData,
                                          const UnitManager::StatData& statData, bool isOtherUser) {
        m_isOtherUser = isOtherUser;
        targetCharacterData = std::move(characterData);
        refreshUI(statData);
        open(false);
    }

    // Redraws the sheet with the character's stats. Stand-in: does nothing yet (comes with the window).
    virtual void refreshUI(const UnitManager::StatData& /*statData*/) {}
};
