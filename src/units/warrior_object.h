#pragma once

#include "units/character_object.h"

// The warrior's character unit.
class WarriorObject : public CharacterObject {
    VELOR_CLASS(WarriorObject)
public:
    // The stolen-kill check, then the warrior's hit.
    void attackEvent() override;
};
