#pragma once

#include "skills/skill_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The skill window.
class UIWindowSkill : public StandInWindow<UIWindowSkill> {
    VELOR_CLASS(UIWindowSkill)
public:
    // The hot-key editor of the window is open.
    static inline bool isOpenedHotkeySelectUI = false;
    // The skill selected in the window, None for none.
    SkillManagerTypes::SkillType currentSelectedSkillType = SkillManagerTypes::SkillType::None;

    // Redraws the detail of the selected skill. Stand-in: does nothing yet (comes with the window).
    virtual void refreshSelectedSkillInformation();
};
