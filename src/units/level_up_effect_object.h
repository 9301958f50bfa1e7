#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"

// The effect over a character that levels up; its title names someone else's level-up.
class LevelUpEffectObject : public ObjectBase {
    VELOR_CLASS(LevelUpEffectObject)
public:
    engine::Ref<engine::GameObject> levelUpTitleTextObject;

    // Shows the title only for another player's character.
    void initLevelUpText(bool isMine);
};
