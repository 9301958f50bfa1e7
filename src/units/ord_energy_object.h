#pragma once

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

class WizardObject;

// One orb circling a wizard. Its movement and look come with the wizard's attack.
class OrdEnergyObject : public engine::Behaviour {
    VELOR_CLASS(OrdEnergyObject)
public:
    engine::Ref<WizardObject> parentWizard;
};
