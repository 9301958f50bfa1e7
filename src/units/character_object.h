#pragma once

#include "engine/scene/behaviour.h"

// A playing character on the field. Its unit behaviour comes with the units subsystem.
class CharacterObject : public engine::Behaviour {
    VELOR_CLASS(CharacterObject)
};
