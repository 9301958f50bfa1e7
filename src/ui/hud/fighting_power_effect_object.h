#pragma once

#include "core/singleton.h"

// The pop-up that shows a change of the current character's fighting power.
class FightingPowerEffectObject : public Singleton<FightingPowerEffectObject> {
    VELOR_CLASS(FightingPowerEffectObject)
public:
    // The last fighting power shown.
    double prevFightingPower = 0.0;

    // Shows the change to fightingPower; nothing when it equals the last one shown.
    virtual void changeFightingEffect(double fightingPower) {
        if (fightingPower == prevFightingPower) return;
        prevFightingPower = fightingPower;
    }
};
