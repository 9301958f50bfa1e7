#include "modes/tutorial_manager.h"

#include "engine/core/static_reset.h"

namespace {

const bool tutorialReset = engine::StaticReset::add([] { TutorialManager::m_isCompletedMainTutorial = false; });

}  // namespace
