#pragma once

#include "engine/scene/behaviour.h"

// One skill button of the HUD's skill decks.
class SkillButtonObject : public engine::Behaviour {
    VELOR_CLASS(SkillButtonObject)
public:
    // Empties the button. Stand-in: does nothing yet (comes with the HUD).
    virtual void clearSkillButton() {}
};
