#pragma once

#include "units/unit_object.h"

// A wild pet on a field.
class FieldPetObject : public UnitObject {
    VELOR_CLASS(FieldPetObject)
};
