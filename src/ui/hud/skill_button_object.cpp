#include "ui/hud/skill_button_object.h"

#include "modes/tutorial_manager.h"
#include "skills/skill_manager.h"

void SkillButtonObject::castingSkill() { castingSkill(m_currentButtonIndex); }

void SkillButtonObject::castingSkill(std::int32_t buttonIndex) {
    // The deck tutorial lets the buttons be pressed for the slide, not for a cast.
    if (TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::SkillDeckChange)) return;
    SkillManager::OnClickCastSkill(buttonIndex);
}
