#include "modes/tutorial_manager.h"

#include "core/util/util_timer.h"
#include "data/data_manager.h"
#include "engine/core/static_reset.h"

namespace {

const bool tutorialReset = engine::StaticReset::add([] {
    TutorialManager::m_isCompletedMainTutorial = false;
    TutorialManager::currentTutorialType = TutorialManager::TutorialType::None;
    TutorialManager::currentTutorialActionIndex = 0;
});

// The last step of the main tutorial.
constexpr int kMainTutorialLastType = static_cast<int>(TutorialManager::TutorialType::Outro);

void advance() {
    if (TutorialManager::isPlayingTutorial()) ++TutorialManager::currentTutorialActionIndex;
}

}  // namespace

bool TutorialManager::isCompletedMainTutorial() {
    (void)tutorialReset;
    if (m_isCompletedMainTutorial) return true;
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->tutorialCompleteData == nullptr) return false;
    for (int type = 0; type <= kMainTutorialLastType; ++type) {
        const auto it = data->tutorialCompleteData->find(static_cast<TutorialType>(type));
        if (it == data->tutorialCompleteData->end() || !it->second) return false;
    }
    m_isCompletedMainTutorial = true;
    return true;
}

void TutorialManager::doNextAction(bool fromOtherAction) {
    if (!isPlayingTutorial()) return;
    if (fromOtherAction)
        Util::waitForSeconds(1.0f, advance);
    else
        advance();
}
