#pragma once

#include "core/singleton.h"

// The pop-up that shows a change of the current character's fighting power.
class FightingPowerEffectObject : public Singleton<FightingPowerEffectObject> {
    VELOR_CLASS(FightingPowerEffectObject)
public:
    // The last fighting power shown.
    double prevFightingPower = 0.0;

    // Records a changed fighting power. Stand-in: the pop-up itself does nothing yet (comes with the HUD).
    virtual void changeFightingEffect(double fightingPower) {
        if (fightingPower == prevFightingPower) return;
        prevFightingPower = fightingPower;
    }
    // Hides the pop-up at once. Stand-in: does nothing yet (comes with the HUD's fighting-power pop-up).
    virtual void stopEffect() {}
};
