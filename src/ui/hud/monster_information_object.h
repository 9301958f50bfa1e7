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

    // Closes the panel (at once with force). Stand-in: only forgets the monster yet (comes with the HUD).
    virtual void closeInformation(bool /*force*/) { targetMonster.reset(); }
    // Takes the monster as the one shown; with none, closes it. Stand-in: shows nothing (the panel's
    // contents come with the HUD).
    virtual void openMonsterInformation(MonsterObject* monster);
};
