/*
 * Registers a static reset that puts the shared hot-key editor flag back to false.
 */
#include "ui/windows/ui_window_skill.h"

#include "engine/core/static_reset.h"

namespace {

const bool skillWindowReset = engine::StaticReset::add([] { UIWindowSkill::isOpenedHotkeySelectUI = false; });

}  // namespace

void UIWindowSkill::refreshSelectedSkillInformation() { (void)skillWindowReset; }
