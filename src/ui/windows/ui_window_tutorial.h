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
                                    TutorialManager::TutorialType /*tutorialType*/, int /*index*/) {
        currentFocusingTargetRectTransform = action.focusedRectTransform;
    }
};
