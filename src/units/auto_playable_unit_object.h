#pragma once

#include <functional>

#include "characters/character_manager.h"
#include "units/unit_object.h"

// The unit that can be ordered about: playing characters, simulated players and equipped pets.
// Stand-in: only the order entry and the auto-play flags so far; orders into states, ground
// movement and the attack timer come with the order intake.
class AutoPlayableUnitObject : public UnitObject {
    VELOR_CLASS(AutoPlayableUnitObject)
public:
    // The player's own character.
    bool isMine = false;
    // Whether its auto-hunt or its path finding runs.
    bool isAutoHuntPlaying = false;
    bool isPathFindPlaying = false;

    // Takes an order (move, jump, attack, skill); endAction runs when the ordered action ends.
    // Stand-in: runs endAction at once.
    virtual void receiveOrder(CharacterManager::InputType /*inputType*/, bool /*isManualInput*/,
                              std::function<void()> endAction = {}) {
        if (endAction) endAction();
    }
};
