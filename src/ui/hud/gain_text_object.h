#pragma once

#include "engine/scene/behaviour.h"

// One line of the HUD's floating gain texts.
class GainTextObject : public engine::Behaviour {
    VELOR_CLASS(GainTextObject)
public:
    // Empties the line. Stand-in: does nothing yet (comes with the HUD).
    virtual void clearGainText() {}
};
