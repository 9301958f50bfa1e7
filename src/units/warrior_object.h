#pragma once

#include "units/character_object.h"

// The warrior's character unit. Its attacks come with the units subsystem.
class WarriorObject : public CharacterObject {
    VELOR_CLASS(WarriorObject)
};
