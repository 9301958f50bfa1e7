#pragma once

#include "units/character_object.h"

// The archer's character unit. Its attacks come with the units subsystem.
class ArcherObject : public CharacterObject {
    VELOR_CLASS(ArcherObject)
};
