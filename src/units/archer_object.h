#pragma once

#include "units/character_object.h"

// The archer's character unit.
class ArcherObject : public CharacterObject {
    VELOR_CLASS(ArcherObject)
public:
    // The stolen-kill check, then the archer's shot.
    void attackEvent() override;
};
