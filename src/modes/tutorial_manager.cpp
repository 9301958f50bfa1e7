/*
 * Plays scripted tutorials one at a time: a script is a list of steps stored per tutorial type,
 * and shared static state holds the running type and step index. Scripts must be added before a
 * start, since startTutorial refuses a type without one. It sets the type and calls doNextAction,
 * which moves the index and leads to startAction, which blocks the interface and shows the step.
 * Past the last step endTutorial marks the type complete, then starts the next main type or gives
 * the interface back. Button clicks and the back key arrive through hooks set during static
 * initialisation.
 */
#include "modes/tutorial_manager.h"

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/ui/selectable.h"
#include "items/inventory_manager.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/windows/ui_window_skill.h"
#include "ui/windows/ui_window_tutorial.h"

namespace {

using Type = TutorialManager::TutorialType;
using Action = TutorialManager::TutorialActionData;

// Registers a function that puts the shared state back to its start values. A new static field has
// to be added here too, or its old value would outlast a reset.
const bool tutorialReset = engine::StaticReset::add([] {
    TutorialManager::m_isCompletedMainTutorial = false;
    TutorialManager::isHeldBack = false;
    TutorialManager::isLoaded = false;
    TutorialManager::currentTutorialType = Type::None;
    TutorialManager::currentTutorialFocusedIndex = -1;
    TutorialManager::currentFocusedButton.reset();
    TutorialManager::totalTutorialActionData.clear();
});

// The tutorial answers the back key before the top window (a dialog closes, anything else skips
// the tutorial), advances on button clicks and holds presses while the Skill tutorial plays.
const bool tutorialHooks = [] {
    UIWindowManager::backKeyFilter() = [](UIWindow& top) {
        if (!TutorialManager::isPlayingTutorial()) return false;
        // The skip question is itself a dialog, so pressing back again closes it instead of asking
        // a second time.
        if (dynamic_cast<UIWindowDialog*>(&top) != nullptr)
            top.close(false);
        else
            TutorialManager::skipTutorial();
        return true;
    };
    Button::onAnyClick().add(&TutorialManager::onClickButtonEvent);
    Button::holdPress() = [] { return TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::Skill); };
    return true;
}();

// The last step of the main tutorial.
constexpr int kMainTutorialLastType = static_cast<int>(Type::Outro);

// The running tutorial's script, or nullptr.
const std::vector<Action>* currentScript() {
    // find is used rather than operator[], which would insert an empty script; startTutorial would
    // then take the type as one that can start.
    const auto it = TutorialManager::totalTutorialActionData.find(TutorialManager::currentTutorialType);
    return it == TutorialManager::totalTutorialActionData.end() ? nullptr : &it->second;
}

// The running step, or nullptr past the end of the script.
const Action* currentAction() {
    const auto* script = currentScript();
    const int index = TutorialManager::currentTutorialFocusedIndex;
    if (script == nullptr || index < 0 || index >= static_cast<int>(script->size())) return nullptr;
    // The pointer leads into the script's vector, so adding a step to this script can make it
    // invalid.
    return &(*script)[static_cast<std::size_t>(index)];
}

Button* sceneSkipButton() {
    TutorialManager* self = TutorialManager::instance();
    return self != nullptr ? self->skipButton.get() : nullptr;
}

// The on-screen stick works only where a step opens it.
void setStickInteractable(bool interactable) {
    if (TutorialManager* self = TutorialManager::instance())
        if (engine::ui::Selectable* stick = self->joyStick.get()) stick->interactable = interactable;
}

void refreshHudIndicators() {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(false);
}


}  // namespace

// Adds one step at the end of the type's script, so the order of the calls is the order of play.
// The shorter forms below end up here with the missing parts filled in.
void TutorialManager::addTutorialAction(TutorialType tutorialType, TutorialActionType actionType,
                                        const std::string& conversationI18NTitle, Button* targetClickButton,
                                        engine::ui::RectTransform* focusedRectTransform, bool isRequireOtherAction) {
    (void)tutorialReset;
    Action action;
    action.actionType = actionType;
    action.isRequireOtherAction = isRequireOtherAction;
    action.conversationI18NTitle = conversationI18NTitle;
    action.targetClickButton = targetClickButton;
    // A target button brings its own rectangle, and one passed in beside it is ignored.
    action.focusedRectTransform = targetClickButton != nullptr ? targetClickButton->cachedRectTransform() : focusedRectTransform;
    totalTutorialActionData[tutorialType].push_back(std::move(action));
}

void TutorialManager::addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                        engine::ui::RectTransform* focusedRectTransform, bool isRequireOtherAction) {
    addTutorialAction(tutorialType, TutorialActionType::Conversation, conversationI18NTitle, nullptr, focusedRectTransform,
                      isRequireOtherAction);
}

void TutorialManager::addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                        bool isRequireOtherAction) {
    addTutorialAction(tutorialType, TutorialActionType::Conversation, conversationI18NTitle, nullptr, nullptr,
                      isRequireOtherAction);
}

void TutorialManager::addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                        Button* targetClickButton, bool isRequireOtherAction) {
    addTutorialAction(tutorialType, TutorialActionType::ButtonClick, conversationI18NTitle, targetClickButton, nullptr,
                      isRequireOtherAction);
}

void TutorialManager::addTutorialAction(TutorialType tutorialType, const std::string& conversationI18NTitle,
                                        TutorialActionType actionType, engine::ui::RectTransform* focusedRectTransform,
                                        bool isRequireOtherAction) {
    addTutorialAction(tutorialType, actionType, conversationI18NTitle, nullptr, focusedRectTransform, isRequireOtherAction);
}

void TutorialManager::checkMainTutorial() {
    // AutoQuest and Outro too: a run left during them would otherwise never complete the main
    // tutorial, and the field pets and the welcome events would wait for ever.
    for (int type = 0; type <= kMainTutorialLastType; ++type) {
        // Starts the first unfinished type in number order and no other; endTutorial leads on to
        // the rest. This needs the main types to be numbered without a gap from 0 to Outro.
        if (isCompletedTutorial(static_cast<TutorialType>(type))) continue;
        startTutorial(static_cast<TutorialType>(type));
        return;
    }
}

// startTutorial would replace a running tutorial of another type, so a feature tutorial is held
// off here while one plays.
void TutorialManager::startFeatureTutorial(TutorialType tutorialType) {
    if (isPlayingTutorial() || isCompletedTutorial(tutorialType)) return;
    startTutorial(tutorialType);
}

bool TutorialManager::isCompletedTutorial(TutorialType tutorialType) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->tutorialCompleteData == nullptr) return false;
    const auto it = data->tutorialCompleteData->find(tutorialType);
    return it != data->tutorialCompleteData->end() && it->second;
}

bool TutorialManager::isCompletedMainTutorial() {
    (void)tutorialReset;
    // Just the finished state is remembered. While a type is still open, a call looks through the
    // types again; once true, the answer holds until the reset.
    if (m_isCompletedMainTutorial) return true;
    for (int type = 0; type <= kMainTutorialLastType; ++type)
        if (!isCompletedTutorial(static_cast<TutorialType>(type))) return false;
    m_isCompletedMainTutorial = true;
    return true;
}

void TutorialManager::startTutorial(TutorialType tutorialType) {
    // A type without a script (CharacterSkin, or any before the scripts are built) never starts.
    if (isHeldBack || !totalTutorialActionData.contains(tutorialType) || currentTutorialType == tutorialType ||
        isCompletedTutorial(tutorialType))
        return;
    currentTutorialType = tutorialType;
    // doNextAction adds one first, so -1 makes the first step number 0.
    currentTutorialFocusedIndex = -1;
    if (tutorialType == TutorialType::SkillDeckChange)
        if (UIWindowSkill* skills = UIWindowSkill::instance(); skills != nullptr && !skills->isOpen.value_or(false))
            skills->openSkillUI();
    if (UIWindowTutorial* overlay = UIWindowTutorial::instance(); overlay != nullptr && !overlay->isOpen.value_or(false))
        overlay->openTutorial();
    doNextAction(false);
    refreshHudIndicators();
}

void TutorialManager::doNextAction(bool fromOtherAction) {
    if (currentScript() == nullptr) return;
    // The index may move one past the last step; startAction finds no step there and ends the
    // tutorial.
    ++currentTutorialFocusedIndex;
    if (UIWindowTutorial* overlay = UIWindowTutorial::instance()) {
        const Action* next = currentAction();
        const bool sameHighlight = next != nullptr && next->focusedRectTransform &&
                                   next->focusedRectTransform == overlay->currentFocusingTargetRectTransform;
        overlay->clearTutorialObjects(sameHighlight);
    }
    // Until startAction runs, currentFocusedButton is still the old step's button. Blocking the
    // buttons keeps a second click on it from moving on two steps.
    UIWindowManager::blockAllButton({sceneSkipButton()});
    UIWindowManager::blockAllSelectable({});
    if (!fromOtherAction) {
        startAction();
        return;
    }
    // A skip or another advance within the second makes this step stale.
    const TutorialType type = currentTutorialType;
    const int index = currentTutorialFocusedIndex;
    Util::waitForSeconds(1.0f, [type, index] {
        if (currentTutorialType == type && currentTutorialFocusedIndex == index) startAction();
    });
}

void TutorialManager::startAction() {
    const Action* action = currentAction();
    if (action == nullptr) {
        endTutorial(currentTutorialType);
        return;
    }
    // This is what onClickButtonEvent compares clicks with; a step without a target button leaves
    // it null, so a click does not move that step on.
    currentFocusedButton = action->targetClickButton;
    Button* skip = sceneSkipButton();
    if (Button* target = action->targetClickButton.get()) {
        UIWindowManager::blockAllButton({target, skip});
        target->interactable = true;
    } else {
        UIWindowManager::blockAllButton({skip});
    }
    UIWindowManager::blockAllSelectable({});
    // Closed before the two step hooks run, so one of them can open the stick for its step.
    setStickInteractable(false);
    const TutorialType type = currentTutorialType;
    const int index = currentTutorialFocusedIndex;
    beforeStepShown();
    if (UIWindowTutorial* overlay = UIWindowTutorial::instance()) {
        overlay->playTutorialAction(*action, currentTutorialType, currentTutorialFocusedIndex);
        // The player plays freely until the awaited event; the speech box stays.
        if (action->isRequireOtherAction && !action->targetClickButton) overlay->clearTutorialObjects(false);
    }
    // A hook before the display may have moved the tutorial on already.
    if (isPlayingTutorial(type, index)) afterStepShown();
}

void TutorialManager::onClickButtonEvent(Button* button) {
    (void)tutorialHooks;
    if (!isPlayingTutorial() || button == nullptr) return;
    if (TutorialManager* self = instance()) {
        // A click on one of these controls does not advance, even when it is the focused button;
        // such a step has to be moved on from elsewhere.
        for (const engine::Ref<Button>* excluded : {&self->jumpButton, &self->downJumpButton, &self->portalButton,
                                                    &self->basicAttackButton, &self->skillDeckButton})
            if (excluded->get() == button) return;
    }
    if (currentFocusedButton.get() == button) doNextAction(true);
}

// The type passed in need not be the running one: skipTutorial ends all main types in turn. Marks
// the type complete, moves to the next main type or closes down, and saves.
void TutorialManager::endTutorial(TutorialType tutorialType) {
    UIWindowIngame* hud = UIWindowIngame::instance();
    if (tutorialType == TutorialType::SkillDeckChange && hud != nullptr) hud->refreshSkillButton(1, -100, false);
    if (hud != nullptr) hud->closeMenu(true);
    auto& data = DataManager::currentGameData;
    if (data != nullptr) {
        if (data->tutorialCompleteData == nullptr)
            data->tutorialCompleteData = std::make_shared<record::OrderedMap<TutorialType, bool>>();
        (*data->tutorialCompleteData)[tutorialType] = true;
    }
    const int type = static_cast<int>(tutorialType);
    bool isEnding = true;
    // Types from Outro upwards have no follower. For the others, a successful start has changed
    // currentTutorialType, which tells whether this tutorial hands over or closes.
    if (type >= 0 && type < kMainTutorialLastType) {
        startTutorial(static_cast<TutorialType>(type + 1));
        // A next type completed out of order refuses to start, and nothing would end this one.
        isEnding = currentTutorialType == tutorialType;
    }
    // Runs when no tutorial takes over; after a hand-over, lifting the blocks here would free the
    // buttons that the next type's first step has just blocked.
    if (isEnding) {
        currentTutorialType = TutorialType::None;
        currentTutorialFocusedIndex = -1;
        currentFocusedButton.reset();
        if (UIWindowTutorial* overlay = UIWindowTutorial::instance(); overlay != nullptr && overlay->isOpen.value_or(false))
            overlay->close(true);
        UIWindowManager::unblockAllButton();
        UIWindowManager::unblockAllSelectable();
        setStickInteractable(true);
    }
    // Comes after the closing down, so the gift window opens with the buttons free again.
    if (tutorialType == TutorialType::Outro) mainTutorialCompleteRewardEvent();
    refreshHudIndicators();
    // Saved last, so the completion mark and the gift go into the same save.
    DataManager::saveData(true);
}

void TutorialManager::skipTutorial() {
    if (!isPlayingTutorial()) return;
    UIWindowDialog::openDialog(
        "SKIP_TUTORIAL", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
        [] {
            // The tutorial may have ended while the question was open.
            if (!isPlayingTutorial()) return;
            if (isMainTutorial(currentTutorialType)) {
                // Goes up to Outro, so a skipped main tutorial is marked complete as a whole and
                // still gives its reward. Ending one type may start the next for a moment; the
                // following turn ends that one.
                for (int type = 0; type <= kMainTutorialLastType; ++type) endTutorial(static_cast<TutorialType>(type));
            } else {
                endTutorial(currentTutorialType);
            }
        },
        true);
}

void TutorialManager::mainTutorialCompleteRewardEvent() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->isReceivedMainTutorialReward) return;
    // Set before anything is given, so a second call cannot give the gift again.
    data->isReceivedMainTutorialReward = true;
    std::vector<std::shared_ptr<DataManager::InventoryData>> shown;
    if (const auto record = CharacterManager::currentCharacterRecord()) {
        using Consumable = InventoryManager::InventoryConsumableItemType;
        using Etc = InventoryManager::InventoryEtcItemType;
        DataManager::RandomData unseeded;
        // The gift ignores the place limit, so it is never refused.
        const auto etc = [&record, &shown](Etc type, int count) {
            // The window gets an entry of its own with the same type and count, apart from what
            // the record holds.
            InventoryManager::obtainEtcItem(*record, type, count, false, true);
            shown.push_back(std::make_shared<DataManager::EtcInventoryData>(type, count));
        };
        const auto consumable = [&record, &shown, &unseeded](Consumable type, int count) {
            InventoryManager::obtainConsumableItem(*record, type, count, false, true, unseeded);
            shown.push_back(std::make_shared<DataManager::ConsumableInventoryData>(type, count));
        };
        etc(Etc::WeaponReinforcementScroll, 5);
        etc(Etc::ArmorReinforcementScroll, 5);
        etc(Etc::AccessoryReinforcementScroll, 5);
        consumable(Consumable::StarterHPPotion, 50);
        consumable(Consumable::StarterMPPotion, 50);
        etc(Etc::Jewelry, 2);
        consumable(Consumable::TownScroll, 5);
        consumable(Consumable::WorldMapWarpScroll, 5);
        consumable(Consumable::Megaphone, 10);
    }
    UIWindowItemResult* result = UIWindowItemResult::instance();
    // firstEntryEvent has to come either way: at once without a result window, otherwise after
    // waitForGiftWindow has seen it closed.
    if (result == nullptr) {
        GameManager::firstEntryEvent();
        return;
    }
    // Opened before the wait starts; waitForGiftWindow takes a closed window as the sign to go on.
    result->openItemLottery(shown);
    waitForGiftWindow();
}

// Looks once a frame and books itself again while the window is open, so firstEntryEvent comes
// once, after the window has closed or gone.
void TutorialManager::waitForGiftWindow() {
    UIWindowItemResult* result = UIWindowItemResult::instance();
    if (result == nullptr || !result->isOpen.value_or(false)) {
        GameManager::firstEntryEvent();
        return;
    }
    Util::waitFrame(1, &TutorialManager::waitForGiftWindow);
}
