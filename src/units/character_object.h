#pragma once

#include <memory>

#include "data/data_manager.h"
#include "units/auto_playable_unit_object.h"

// A playing character on the field. Its own behaviour comes with the playing character.
class CharacterObject : public AutoPlayableUnitObject {
    VELOR_CLASS(CharacterObject)
public:
    // The character's save record.
    std::shared_ptr<DataManager::CharacterData> currentCharacterData;
    // The job, set on each job's template.
    CharacterManager::CharacterType currentCharacterType = CharacterManager::CharacterType::None;
    // Its mana now and at most.
    double currentMana = 0.0;
    double maxMana = 0.0;

    // Rebuilds the character's stats after anything that changes them.
    void refreshCharacterStat() { refreshStat(); }
    // Takes the stats from the stat aggregation. Stand-in: does nothing yet.
    void refreshStat() override {}
};
