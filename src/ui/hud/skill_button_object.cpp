#include "ui/hud/skill_button_object.h"

#include "skills/skill_manager.h"

void SkillButtonObject::castingSkill() { SkillManager::OnClickCastSkill(m_currentButtonIndex); }
