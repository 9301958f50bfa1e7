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
class Selectable;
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
    // The other elements the scripts press or highlight (the HUD places them).
    engine::Ref<engine::ui::Selectable> joyStick;
    engine::Ref<engine::ui::RectTransform> joystickFullRectTransform;
    engine::Ref<engine::ui::RectTransform> characterHpInformationRectTransform;
    engine::Ref<Button> hpPotionButton;
    engine::Ref<engine::ui::RectTransform> autoButtonRectTransform;
    engine::Ref<Button> autoLevelInformationButton;
    engine::Ref<engine::ui::RectTransform> autoLevelInformationObjectRectTransform;
    engine::Ref<Button> menuButton;
    engine::Ref<Button> skillTabButton;
    engine::Ref<Button> leanTargetSkillSlotButton;
    engine::Ref<Button> skillUnlockButton;
    engine::Ref<Button> skillUICloseButton;
    engine::Ref<engine::ui::RectTransform> skillButtonParentRectTransform;
    engine::Ref<engine::ui::RectTransform> autoQuestRectTransform;
    engine::Ref<engine::ui::RectTransform> bossRaidPartyButtonRectTransform;
    engine::Ref<Button> monsterBootyMixButton;
    engine::Ref<engine::ui::RectTransform> characterEquippedObjectRectTransform;
    engine::Ref<engine::ui::RectTransform> partyButtonRectTransform;
    engine::Ref<engine::ui::RectTransform> friendButtonRectTransform;
    engine::Ref<engine::ui::RectTransform> feverDrawButtonRectTransform;
    engine::Ref<engine::ui::RectTransform> soulStoneProtectAreaRectTransform;
    engine::Ref<engine::ui::RectTransform> equipmentLevelUpMaterialParentRectTransform;
    engine::Ref<engine::ui::RectTransform> equipmentLevelUpAutoSelectButtonRectTransform;
    engine::Ref<engine::ui::RectTransform> equipmentLevelUpButtonRectTransform;
    engine::Ref<engine::ui::RectTransform> equipmentReinforcementProtoectAreaRectTransform;

    // No tutorial starts in this run (the --skip-tutorials runs); the save's flags stay as they are.
    static inline bool isHeldBack = false;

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
    // Starts the first main type, 0 to 10 in order, that is not completed; nothing when all are.
    static void checkMainTutorial();
    // A feature's first use: starts its tutorial unless one runs or this one is completed.
    static void startFeatureTutorial(TutorialType tutorialType);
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

    // Makes the type the running tutorial from its first step; nothing when it already runs, is
    // completed or has no script, or while tutorials are held back. A tutorial running before is
    // replaced.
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
    // Builds the scripts from the scene's references; only the first call of a run does the work.
    // The BasicAttack lines follow the job current at that call. A ButtonClick step whose button is
    // missing is logged and built as a line that ends on a tap.
    virtual void setTutorialData();

    // What the HUD shows while tutorials run: the auto-quest pointer and the daily quest dot hide
    // while any runs; a feature's red dot stays until its tutorial is completed.
    static bool isHidingQuestMarks() { return isPlayingTutorial(); }
    static bool isFeatureRedDotOn(TutorialType tutorialType) { return !isCompletedTutorial(tutorialType); }

    // Set once the main tutorial has been seen complete.
    static inline bool m_isCompletedMainTutorial = false;

private:
    // Shows the running step, or ends the tutorial past its last step.
    static void startAction();
    // The step hooks: before the step is shown and after it.
    static void beforeStepShown();
    static void afterStepShown();
    // Waits for the gift's item result window to close, then runs the welcome events.
    static void waitForGiftWindow();
};

VELOR_ENUM(TutorialManager::TutorialActionType, "TutorialManager+TutorialActionType", None, Conversation, ButtonClick,
           Length);
