#pragma once

#include <functional>
#include <memory>

#include "characters/character_manager.h"
#include "data/data_manager.h"
#include "units/moving_object.h"
#include "units/unit_object.h"

// A playing character on the field. Its unit behaviour comes with the units subsystem.
class CharacterObject : public UnitObject {
    VELOR_CLASS(CharacterObject)
public:
    // The player's own character.
    bool isMine = false;
    // The character's save record.
    std::shared_ptr<DataManager::CharacterData> currentCharacterData;

    // Its facing and size factor; the front boxes of the target queries follow both.
    MovingObject::Direction currentDirection = MovingObject::Direction::Right;
    float scale = 1.0f;
    // Its mana now and at most.
    double currentMana = 0.0;
    double maxMana = 0.0;
    // Whether its auto-hunt or its path finding runs.
    bool isAutoHuntPlaying = false;
    bool isPathFindPlaying = false;

    // Takes an order (move, jump, attack, skill); endAction runs when the ordered action ends.
    virtual void receiveOrder(CharacterManager::InputType /*inputType*/, bool /*isManualInput*/,
                              std::function<void()> endAction = {}) {
        if (endAction) endAction();
    }

    // Rebuilds the character's stats after anything that changes them.
    void refreshCharacterStat() { refreshStat(); }
    // Takes the stats from the stat aggregation.
    virtual void refreshStat() {}
};
