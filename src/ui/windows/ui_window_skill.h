#pragma once

#include "ui/hud/stand_in_window.h"

// The skill window.
class UIWindowSkill : public StandInWindow<UIWindowSkill> {
    VELOR_CLASS(UIWindowSkill)
public:
    // Redraws the detail of the selected skill. Stand-in: does nothing yet (comes with the window).
    virtual void refreshSelectedSkillInformation() {}
};
