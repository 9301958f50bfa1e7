// The tutorials: "expect-tutorial TYPE STEP|none" (that tutorial runs and its overlay shows that
// step; none: no tutorial runs), "tutorial-tap" (a tap on the overlay), "press NAME" (the HUD button of that
// tutorial reference name, e.g. hpPotionButton; a blocked one fails) and "skip-tutorial" (the skip
// button, then OK).
#include <string>
#include <utility>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "core/record/enum_names.h"
#include "engine/app/script.h"
#include "engine/ui/event_system.h"
#include "modes/tutorial_manager.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_tutorial.h"

namespace {

using Tutorial = TutorialManager::TutorialType;

// The tutorial's buttons by their reference names.
Button* referenceButton(const std::string& name) {
    // Null has three causes here: no tutorial manager, a name outside the table, or a listed
    // reference that holds no button. Callers treat them alike.
    TutorialManager* tutorials = TutorialManager::instance();
    if (tutorials == nullptr) return nullptr;
    // The table pairs each name with a pointer to member, not with a button, so the reference is
    // read from the current manager at each call. A new button needs its own row to be reachable
    // by name.
    const std::pair<const char*, engine::Ref<Button> TutorialManager::*> buttons[] = {
        {"skipButton", &TutorialManager::skipButton},
        {"jumpButton", &TutorialManager::jumpButton},
        {"downJumpButton", &TutorialManager::downJumpButton},
        {"portalButton", &TutorialManager::portalButton},
        {"basicAttackButton", &TutorialManager::basicAttackButton},
        {"skillDeckButton", &TutorialManager::skillDeckButton},
        {"hpPotionButton", &TutorialManager::hpPotionButton},
        {"autoLevelInformationButton", &TutorialManager::autoLevelInformationButton},
        {"menuButton", &TutorialManager::menuButton},
        {"skillTabButton", &TutorialManager::skillTabButton},
        {"leanTargetSkillSlotButton", &TutorialManager::leanTargetSkillSlotButton},
        {"skillUnlockButton", &TutorialManager::skillUnlockButton},
        {"skillUICloseButton", &TutorialManager::skillUICloseButton},
        {"monsterBootyMixButton", &TutorialManager::monsterBootyMixButton},
    };
    for (const auto& [buttonName, ref] : buttons)
        if (name == buttonName) return (tutorials->*ref).get();
    return nullptr;
}

// Describes the current state for failure messages, as the type's name and the focused index, such
// as "TYPE 2 runs".
std::string running() {
    if (!TutorialManager::isPlayingTutorial()) return "none runs";
    return std::string(record::enumName(TutorialManager::currentTutorialType)) + " " +
           std::to_string(TutorialManager::currentTutorialFocusedIndex) + " runs";
}

// Calls the button's click handler directly with a default event, so no screen position or touch
// is involved. The interactable test comes first, so a blocked button yields an error naming the
// running tutorial instead of a click.
std::string click(Button& button, const std::string& name) {
    if (!button.interactable) return name + " is blocked (" + running() + ")";
    engine::ui::PointerEventData event;
    button.onPointerClick(event);
    return {};
}

}  // namespace

void ScriptVerbs::addTutorialCommands() {
    engine::Script::addCommand("expect-tutorial", [](const std::string& args) -> std::string {
        // Handled before the split below, because "none" has no step and would be rejected there.
        if (args == "none") return TutorialManager::isPlayingTutorial() ? "expected no tutorial; " + running() : std::string();
        // Without a blank, find returns npos and substr takes the whole text, so the type look-up
        // is still valid; the check after it then rejects the missing step.
        const auto blank = args.find(' ');
        const auto type = record::enumFromName<Tutorial>(args.substr(0, blank));
        if (blank == std::string::npos || !type || *type == Tutorial::None || *type == Tutorial::Length)
            return "expect-tutorial takes a tutorial type and a step, or none";
        int step = -1;
        // stoi throws both for text that is no number and for one too large for an int; either
        // becomes the verb's error.
        try {
            step = std::stoi(args.substr(blank + 1));
        } catch (const std::exception&) {
            return "expect-tutorial needs a step number, got '" + args.substr(blank + 1) + "'";
        }
        const UIWindowTutorial* overlay = UIWindowTutorial::instance();
        // The overlay itself must show the step; the manager's state alone is not enough. An
        // isOpen without a value counts as closed.
        if (overlay != nullptr && overlay->isOpen.value_or(false) && overlay->isShowingStep(*type, step)) return {};
        // Separates a step the manager has reached but the overlay does not show from a different
        // tutorial or step, which the last message names.
        if (TutorialManager::isPlayingTutorial(*type, step)) return "expected " + args + " on show; it is not shown yet";
        return "expected " + args + "; " + running();
    });
    engine::Script::addCommand("tutorial-tap", [](const std::string&) -> std::string {
        UIWindowTutorial* overlay = UIWindowTutorial::instance();
        if (overlay == nullptr || !overlay->isOpen.value_or(false)) return "the tutorial overlay is not open";
        overlay->OnClickNext();
        return {};
    });
    engine::Script::addCommand("press", [](const std::string& name) -> std::string {
        // The whole argument text is the name, so it must match a table entry exactly, including
        // case.
        Button* button = referenceButton(name);
        if (button == nullptr) return "no tutorial button named '" + name + "'";
        return click(*button, name);
    });
    engine::Script::addCommand("skip-tutorial", [](const std::string&) -> std::string {
        Button* skip = referenceButton("skipButton");
        if (skip == nullptr) return "no skip button";
        // Checked before the click, so the skip button is not pressed when no tutorial runs.
        if (!TutorialManager::isPlayingTutorial()) return "no tutorial runs to skip";
        if (std::string error = click(*skip, "skipButton"); !error.empty()) return error;
        // Looked up only after the click, since the confirmation it answers is opened by that
        // click. Reading it earlier would miss the new dialog.
        UIWindowDialog* dialog = script_verbs::newestOpenDialog();
        if (dialog == nullptr) return "the skip asked nothing";
        dialog->OnClickYes();
        return {};
    });
}
