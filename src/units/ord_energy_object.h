#pragma once

#include "engine/core/object.h"
#include "units/moving_object.h"

class WizardObject;

// One orb circling a wizard. Its movement and look come with the wizard's attack.
class OrdEnergyObject : public MovingObject {
    VELOR_CLASS(OrdEnergyObject)
public:
    engine::Ref<WizardObject> parentWizard;
};
