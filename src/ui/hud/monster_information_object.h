#pragma once

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

class MonsterObject;

// The HUD's panel about the monster being fought.
class MonsterInformationObject : public engine::Behaviour {
    VELOR_CLASS(MonsterInformationObject)
public:
    // The monster shown.
    engine::Ref<MonsterObject> targetMonster;

    // Closes the panel (at once with force).
    virtual void closeInformation(bool /*force*/) { targetMonster.reset(); }
    // Shows the panel for the monster; with none, closes it (fading out).
    virtual void openMonsterInformation(MonsterObject* monster);
};
