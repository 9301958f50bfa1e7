#pragma once

#include <vector>

#include "engine/core/object.h"
#include "units/character_object.h"
#include "units/ord_energy_object.h"

// The wizard's character unit. Its explosion and the orbs' life come with the wizard's attack.
class WizardObject : public CharacterObject {
    VELOR_CLASS(WizardObject)
public:
    // The wizard's orbs in the order they came; each makes skills and basic attacks dearer.
    std::vector<engine::Ref<OrdEnergyObject>> totalOrdEnergyList;

    // The stolen-kill check, then the wizard's explosion.
    void attackEvent() override;
};
