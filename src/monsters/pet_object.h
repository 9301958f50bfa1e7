#pragma once

#include "units/auto_playable_unit_object.h"

// The equipped pet that follows a character. Its unit behaviour comes with the pets subsystem.
class PetObject : public AutoPlayableUnitObject {
    VELOR_CLASS(PetObject)
};
