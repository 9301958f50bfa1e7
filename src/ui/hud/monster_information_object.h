#pragma once

#include "engine/scene/behaviour.h"

// The HUD's panel about the monster being fought.
class MonsterInformationObject : public engine::Behaviour {
    VELOR_CLASS(MonsterInformationObject)
public:
    // Closes the panel (at once with force).
    virtual void closeInformation(bool /*force*/) {}
};
