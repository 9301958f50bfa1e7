#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "modes/tutorial_manager_types.h"

class Button;
namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

// Runs the tutorial scripts step by step: the main tutorial (types 0 to 10, a chain) and one
// tutorial per feature; completion is stored with the account.
class TutorialManager : public Singleton<TutorialManager> {
    VELOR_CLASS(TutorialManager)
public:
    using TutorialType = TutorialManagerTypes::TutorialType;

    // A step shows a line (optionally highlighting a rectangle) or asks for one button.
    enum class TutorialActionType : std::int32_t {
        None = -1,
        Conversation = 0,
        ButtonClick = 1,
        Length = 2,
    };

    // One step of a script.
    struct TutorialActionData {
        TutorialActionType actionType = TutorialActionType::None;
        // The step does not end on a tap but on its button or on an event of the game.
        bool isRequireOtherAction = false;
        // The text key of the line; empty for none.
        std::string conversationI18NTitle;
        // The only button left working during the step.
        engine::Ref<Button> targetClickButton;
        // The highlighted rectangle; the target button's own when there is one.
        engine::Ref<engine::ui::RectTransform> focusedRectTransform;
    };

    // The scripts have been built in this run of the application.
    static inline bool isLoaded = false;
    // The tutorial running now (None when none runs), its running step and that step's button.
    static inline TutorialType currentTutorialType = TutorialType::None;
    static inline int currentTutorialFocusedIndex = -1;
    static inline engine::Ref<Button> currentFocusedButton;
    // The scripts by type, steps in order.
    static inline std::map<TutorialType, std::vector<TutorialActionData>> totalTutorialActionData;

    // Left working through every step; the skip button.
    engine::Ref<Button> skipButton;
    // Their steps end on what the button causes (the jump, the landing, the field change, the
    // attack, the deck change), never on the click itself.
    engine::Ref<Button> jumpButton;
    engine::Ref<Button> downJumpButton;
    engine::Ref<Button> portalButton;
    engine::Ref<Button> basicAttackButton;
    engine::Ref<Button> skillDeckButton;

    // Appends a step to the type's script; a target button's rectangle becomes the highlight.
    static void addTutorialAction(TutorialType tutorialType, TutorialActionType actionType,
                                  const std::string& conversationI18NTitle, Button* targetClickButton,
                                  engine::ui::RectTransform* focusedRectTransform, bool isRequireOtherAction);
    // A line step with a highlight.
    static void addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                  engine::ui::RectTransform* focusedRectTransform, bool isRequireOtherAction);
    // A line step.
    static void addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                  bool isRequireOtherAction);
    // A step that asks for the button.
    static void addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                  Button* targetClickButton, bool isRequireOtherAction);
    // A step of the given kind with a highlight.
    static void addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                  TutorialActionType actionType, engine::ui::RectTransform* focusedRectTransform,
                                  bool isRequireOtherAction);

    // Whether the account has completed that tutorial.
    static bool isCompletedTutorial(TutorialType tutorialType);
    // Whether steps 0 to 10 of the main tutorial are all complete in the save; once seen complete
    // it stays so.
    static bool isCompletedMainTutorial();
    // Types below 11 belong to the main tutorial.
    static bool isMainTutorial(TutorialType tutorialType) { return static_cast<int>(tutorialType) < 11; }
    // Continues the main tutorial. Stand-in: does nothing yet (comes with the main tutorial's
    // game-start step).
    static void checkMainTutorial();
    // True while any tutorial runs.
    static bool isPlayingTutorial() { return currentTutorialType != TutorialType::None; }
    // True while that tutorial runs.
    static bool isPlayingTutorial(TutorialType tutorialType) {
        return tutorialType != TutorialType::None && currentTutorialType == tutorialType;
    }
    // True while that tutorial runs on its step index.
    static bool isPlayingTutorial(TutorialType tutorialType, int index) {
        return isPlayingTutorial(tutorialType) && currentTutorialFocusedIndex == index;
    }

    // Makes the type the running tutorial from its first step; nothing when it already runs or is
    // completed. A tutorial running before is replaced.
    static void startTutorial(TutorialType tutorialType);
    // Moves the running tutorial to its next step at once; with fromOtherAction the step shows one
    // second later. Past the last step the tutorial ends. Nothing without a script.
    static void doNextAction(bool fromOtherAction);
    // Every button click: advances the running tutorial when the button is its focused one.
    static void onClickButtonEvent(Button* button);
    // Marks the type completed; a main type before the last starts the next one, any other ends
    // tutorials for now. Saves with force.
    static void endTutorial(TutorialType tutorialType);
    // While a tutorial runs, asks "SKIP_TUTORIAL"; yes completes the whole main tutorial (or only
    // the running feature tutorial). Otherwise nothing.
    static void skipTutorial();
    // The starter gift of the finished main tutorial, once per account.
    static void mainTutorialCompleteRewardEvent();

    // The skip button's handler.
    void OnClickSkipTutorial() { skipTutorial(); }
    // Builds the scripts; only the first call of a run does the work. Stand-in: builds none yet, so
    // a started tutorial has no step (comes with the tutorials).
    virtual void setTutorialData();

    // Set once the main tutorial has been seen complete.
    static inline bool m_isCompletedMainTutorial = false;

private:
    // Shows the running step, or ends the tutorial past its last step.
    static void startAction();
};

VELOR_ENUM(TutorialManager::TutorialActionType, "TutorialManager+TutorialActionType", None, Conversation, ButtonClick,
           Length);
