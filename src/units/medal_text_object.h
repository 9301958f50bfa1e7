#pragma once

#include "core/follow_object.h"
#include "engine/core/object.h"
#include "modes/medal_manager_types.h"

class UnitObject;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The equipped medal's label (icon and name) over the player's own character.
class MedalTextObject : public FollowObject {
    VELOR_CLASS(MedalTextObject)
public:
    engine::Ref<engine::ui::Text> medalNameText;
    engine::Ref<engine::ui::Image> medalIconImage;

    void initialize(UnitObject* targetUnit, MedalManagerTypes::MedalType medalType);

    void onLateFrame() override;
};
