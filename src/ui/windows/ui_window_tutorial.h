#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "modes/tutorial_manager.h"
#include "ui/hud/stand_in_window.h"

// The tutorial overlay: dark background, speech box and the highlight frame over a step's rectangle.
class UIWindowTutorial : public StandInWindow<UIWindowTutorial> {
    VELOR_CLASS(UIWindowTutorial)
public:
    // The rectangle highlighted now.
    engine::Ref<engine::ui::RectTransform> currentFocusingTargetRectTransform;
    // The speech box, the highlight frame and the sliding-finger picture. Stand-in: nothing sets
    // them yet (comes with the tutorial overlay's contents).
    engine::Ref<engine::ui::RectTransform> conversationParentRectTransform;
    engine::Ref<engine::GameObject> focusedObject;
    engine::Ref<engine::GameObject> slideFingerObject;

    // The windows' first set-up closes every window: a tutorial started before it keeps its overlay.
    void initWindow() override {
        if (TutorialManager::isPlayingTutorial()) open(true);
    }
    // Clears the step objects and opens the overlay.
    virtual void openTutorial() {
        clearTutorialObjects(false);
        open(true);
    }
    // Hides the highlight frame unless keepHighlight, and the dark background.
    virtual void clearTutorialObjects(bool keepHighlight) {
        if (!keepHighlight) currentFocusingTargetRectTransform.reset();
    }
    // Shows the step: its line and the highlight over its rectangle.
    virtual void playTutorialAction(const TutorialManager::TutorialActionData& action,
                                    TutorialManager::TutorialType tutorialType, int index) {
        currentFocusingTargetRectTransform = action.focusedRectTransform;
        m_shownType = tutorialType;
        m_shownIndex = index;
        m_isShownWaiting = action.isRequireOtherAction;
    }
    // The overlay shows that step of the running tutorial (a step after another action shows a
    // second after the tutorial moved to it).
    bool isShowingStep(TutorialManager::TutorialType tutorialType, int index) const {
        return TutorialManager::isPlayingTutorial(tutorialType, index) && m_shownType == tutorialType && m_shownIndex == index;
    }
    // A tap on the overlay: a shown step that does not wait goes on. Stand-in: the line shows whole
    // at once, so no tap completes it first (comes with the overlay's typing).
    virtual void OnClickNext() {
        if (m_isShownWaiting || !isShowingStep(m_shownType, m_shownIndex)) return;
        TutorialManager::doNextAction(false);
    }

private:
    TutorialManager::TutorialType m_shownType = TutorialManager::TutorialType::None;
    int m_shownIndex = -1;
    bool m_isShownWaiting = false;
};
