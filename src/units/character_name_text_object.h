#pragma once

#include <string>

#include "core/follow_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"

class UnitObject;
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

// The name label over a character, a pet or a town NPC, coloured by kind: NPCs gold, party members
// lilac, friends green, everyone else white.
class CharacterNameTextObject : public FollowObject {
    VELOR_CLASS(CharacterNameTextObject)
public:
    static constexpr engine::Color kNPCColor = engine::Color::bytes(250, 215, 37);
    static constexpr engine::Color kPartyColor = engine::Color::bytes(0xD0, 0xC1, 0xFF);
    static constexpr engine::Color kFriendColor = engine::Color::bytes(0x9E, 0xFF, 0xAA);
    // The background is this much wider than the name.
    static constexpr float kBackgroundPadding = 14.0f;

    engine::Ref<engine::ui::RectTransform> backgroundImgaeRectTransform;
    engine::Ref<engine::ui::Text> characterNameText;

    void initialize(UnitObject* targetUnit, const std::string& name);
    engine::Vector3 realOffset() const { return m_realOffset; }

    void onLateFrame() override;

private:
    engine::Vector3 m_realOffset{};
};
