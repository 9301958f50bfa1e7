#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

// One skill button of the HUD's skill decks.
class SkillButtonObject : public engine::Behaviour {
    VELOR_CLASS(SkillButtonObject)
public:
    // The hot-key button served, 1 to 8.
    std::int32_t m_currentButtonIndex = 0;

    // Empties the button. Stand-in: does nothing yet (comes with the HUD).
    virtual void clearSkillButton() {}
    // Casts the button's skill by hand.
    void castingSkill();
    // The press of skill button buttonIndex (1 to 8) from anywhere, its key on the desktop included.
    static void castingSkill(std::int32_t buttonIndex);
};
