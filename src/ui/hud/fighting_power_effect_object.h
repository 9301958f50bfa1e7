#pragma once

#include "core/singleton.h"

// The pop-up that shows a change of the current character's fighting power.
class FightingPowerEffectObject : public Singleton<FightingPowerEffectObject> {
    VELOR_CLASS(FightingPowerEffectObject)
public:
    // The last fighting power shown.
    double prevFightingPower = 0.0;

    // Records a changed fighting power; the pop-up itself comes with the HUD's contents.
    virtual void changeFightingEffect(double fightingPower) {
        if (fightingPower == prevFightingPower) return;
        prevFightingPower = fightingPower;
    }
};
