#pragma once

#include "units/moving_object.h"

// The equipped pet that follows a character. Its unit behaviour comes with the pets subsystem.
class PetObject : public MovingObject {
    VELOR_CLASS(PetObject)
public:
    // Takes the pet apart before it goes back to its pool.
    virtual void deInit() {}
};

// A wild pet on a field.
class FieldPetObject : public MovingObject {
    VELOR_CLASS(FieldPetObject)
};
