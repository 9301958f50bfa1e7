#include "ui/hud/skill_button_object.h"

#include "skills/skill_manager.h"

void SkillButtonObject::castingSkill() { castingSkill(m_currentButtonIndex); }

void SkillButtonObject::castingSkill(std::int32_t buttonIndex) { SkillManager::OnClickCastSkill(buttonIndex); }
