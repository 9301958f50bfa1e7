#pragma once

#include "core/stand_in_call_log.h"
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

    // Opens the window for the current character with the hot-key editor closed. Stand-in: records
    // the call and opens without the skill list (comes with the skill window).
    virtual void openSkillUI() {
        StandInCallLog::record("UIWindowSkill::openSkillUI");
        isOpenedHotkeySelectUI = false;
        open();
    }
    // Redraws the detail of the selected skill. Stand-in: does nothing yet (comes with the window).
    virtual void refreshSelectedSkillInformation();
};
