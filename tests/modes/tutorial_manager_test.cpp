/*
 * Drives the tutorial manager through a small scene built by hand, with no game window. A fixture
 * supplies the managers, the buttons, and an overlay and a dialog that note what they are asked
 * before doing their normal work. The tests add steps to a script, start it, then press buttons,
 * call the manager or let frames pass, and compare its static state with what was noted. Since
 * script, current type and step index are static, tests that loop over cases clear them between
 * rounds. The two plain tests at the end use no scene and reset the static state themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/record/record.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/ui/rect_transform.h"
#include "items/inventory_manager.h"
#include "modes/tutorial_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_saves.h"
#include "support/temp_folder.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/windows/ui_window_tutorial.h"

namespace {

using Tutorial = TutorialManager::TutorialType;
using Consumable = InventoryManager::InventoryConsumableItemType;

// Notes every step it is asked to show.
class RecordingOverlay : public UIWindowTutorial {
    VELOR_CLASS(RecordingOverlay)
public:
    void playTutorialAction(const TutorialManager::TutorialActionData& action, TutorialManager::TutorialType type,
                            int index) override {
        // Noted as type name and step index, so the first Dungeon step reads "Dungeon 0". A step
        // whose display is still pending leaves no entry, which lets the tests tell a moved index
        // from a shown step.
        shown.push_back(std::string(record::enumName(type)) + " " + std::to_string(index));
        // The normal display still runs, because tests also read the overlay's own state, such as
        // the rectangle it points at.
        UIWindowTutorial::playTutorialAction(action, type, index);
    }
    std::vector<std::string> shown;
};

// Notes the questions it is asked and keeps their answers for the test to press.
class RecordingDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingDialog)
public:
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        asked.push_back(key);
        // Passing the call on hands over both callbacks, so OnClickYes and OnClickNo later run
        // what the manager supplied. Without it a test could see the question but not answer it.
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
    std::vector<std::string> asked;
};

class TutorialManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        // The path is set before the base set-up, so files touched during that set-up already
        // belong to the temporary folder.
        engine::Files::setDataPath(folder.path());
        HeadlessTest::SetUp();
        auto& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        saves = &managers.addComponent<test::RecordingSaves>();
        tutorials = &managers.addComponent<TutorialManager>();
        overlay = &scene().createObject("Tutorial").addComponent<RecordingOverlay>();
        dialog = &scene().createObject("Dialog").addComponent<RecordingDialog>();
        // The flag can also be unset, so the dialog is given a definite closed state before it
        // joins the list of dialogs. Being in that list is what lets the manager's question reach
        // this recorder.
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);

        // These stand in for references a full scene would supply. The five after skipButton are
        // the ones whose press alone does not finish a step; target and other have no role known
        // to the manager.
        tutorials->skipButton = button("Skip");
        tutorials->jumpButton = button("Jump");
        tutorials->downJumpButton = button("DownJump");
        tutorials->portalButton = button("Portal");
        tutorials->basicAttackButton = button("BasicAttack");
        tutorials->skillDeckButton = button("SkillDeck");
        target = button("Target");
        other = button("Other");

        // The character goes into slot 1 and that slot is made current, so a gift paid to the
        // current character can be counted on me.
        auto& data = *DataManager::currentGameData;
        (*data.characterDataList)[1] = me;
        data.currentPlayingCharacterIndex = 1;
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        // Cleared last, while the folder member still exists: members are destroyed only after
        // TearDown, so the path does not outlive the folder.
        engine::Files::setDataPath("");
    }

    // A registered button with a layout rectangle.
    Button* button(const std::string& name) {
        auto& go = scene().createObject(name);
        engine::ui::rectOf(go);
        Button& b = go.addComponent<Button>();
        UIWindowManager::addButton(b);
        return &b;
    }
    // Sets the flags directly, without ending a tutorial, so no following tutorial starts and no
    // save is counted. The map is created when it is null, and flags that are not listed keep
    // their value.
    void complete(std::initializer_list<Tutorial> types) {
        auto& flags = DataManager::currentGameData->tutorialCompleteData;
        if (flags == nullptr) flags = std::make_shared<record::OrderedMap<Tutorial, bool>>();
        for (Tutorial t : types) (*flags)[t] = true;
    }
    // Uses the button's own pointer handler, so the link from a press to the manager is tested
    // too, unlike a direct call to onClickButtonEvent.
    static void click(Button* b) {
        engine::ui::PointerEventData event;
        b->onPointerClick(event);
    }
    // Types 0 to 10 are the eleven parts of the main tutorial, Intro to Outro. Asking for each one
    // separately keeps this check independent of isCompletedMainTutorial.
    static bool everyMainTypeCompleted() {
        for (int t = 0; t <= 10; ++t)
            if (!TutorialManager::isCompletedTutorial(static_cast<Tutorial>(t))) return false;
        return true;
    }

    test::TempFolder folder;
    test::RecordingSaves* saves = nullptr;
    TutorialManager* tutorials = nullptr;
    RecordingOverlay* overlay = nullptr;
    RecordingDialog* dialog = nullptr;
    Button* target = nullptr;
    Button* other = nullptr;
    std::shared_ptr<DataManager::CharacterData> me = std::make_shared<DataManager::CharacterData>();
};

TEST_F(TutorialManagerTest, OnlyTheFocusedButtonAdvancesAndNeverTheFiveThatEndOnTheirEffect) {
    TutorialManager::onClickButtonEvent(target);  // nothing runs
    // The index is -1 while nothing runs, so it cannot be mistaken for the first step, which is 0.
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, -1);

    struct Case {
        std::string name;
        Button* focused;
        bool advances;
    };
    for (const Case& c : {
             Case{"the step's own button", target, true},
             Case{"jump", tutorials->jumpButton.get(), false},
             Case{"down jump", tutorials->downJumpButton.get(), false},
             Case{"portal", tutorials->portalButton.get(), false},
             Case{"basic attack", tutorials->basicAttackButton.get(), false},
             Case{"skill deck", tutorials->skillDeckButton.get(), false},
         }) {
        SCOPED_TRACE(c.name);
        // Steps are appended to a type's script, so without clearing, the second case would still
        // begin with the first case's button.
        TutorialManager::totalTutorialActionData.clear();
        // Dropping the type by hand leaves Dungeon uncompleted. Ending it properly would mark it
        // completed, and the next round's start would be refused.
        TutorialManager::currentTutorialType = Tutorial::None;
        TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", c.focused, true);
        TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_2", false);
        TutorialManager::startTutorial(Tutorial::Dungeon);
        ASSERT_EQ(TutorialManager::currentFocusedButton.get(), c.focused);
        // The other button is locked while a step runs, so the handler is called directly to show
        // that the manager itself compares the button with the step's own.
        TutorialManager::onClickButtonEvent(other);
        EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 0) << "a button that is not the step's";
        click(c.focused);
        // With target the index goes from 0 to 1. With the other five it stays 0, because their
        // steps wait for the effect of the press, and no such effect happens in this scene.
        EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, c.advances ? 1 : 0);
    }
}

TEST_F(TutorialManagerTest, AStepAfterAnotherActionIsShownOneSecondLaterWithItsButtonFreed) {
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", false);
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_2", target, true);
    TutorialManager::startTutorial(Tutorial::Dungeon);
    EXPECT_TRUE(overlay->isOpen.value_or(false));
    EXPECT_EQ(overlay->shown, (std::vector<std::string>{"Dungeon 0"}));
    EXPECT_FALSE(other->interactable);
    EXPECT_TRUE(tutorials->skipButton->interactable);

    // The argument true means the step was finished by an action other than a tap, which delays
    // the next display. The index changes at once, so code asking for the current step during the
    // wait already gets 1.
    TutorialManager::doNextAction(true);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 1) << "the index moves at once";
    EXPECT_FALSE(target->interactable);
    // The second must end between frame 55 and frame 65. The margin on both sides keeps the test
    // from depending on the exact frame.
    frames(55);
    EXPECT_EQ(overlay->shown.size(), 1u);
    // No button is focused during the wait, so a press cannot count for a step that is not yet on
    // screen.
    EXPECT_EQ(TutorialManager::currentFocusedButton.get(), nullptr);
    frames(10);
    EXPECT_EQ(overlay->shown, (std::vector<std::string>{"Dungeon 0", "Dungeon 1"}));
    EXPECT_EQ(TutorialManager::currentFocusedButton.get(), target);
    EXPECT_EQ(overlay->currentFocusingTargetRectTransform.get(), target->cachedRectTransform());
    EXPECT_TRUE(target->interactable);
    EXPECT_TRUE(tutorials->skipButton->interactable);
    EXPECT_FALSE(other->interactable);

    // This press finishes the last step, and the end also comes only after the delay, hence the 65
    // frames.
    click(target);
    frames(65);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial()) << "past the last step";
    EXPECT_TRUE(TutorialManager::isCompletedTutorial(Tutorial::Dungeon));
    EXPECT_FALSE(overlay->isOpen.value_or(false));
    EXPECT_TRUE(other->interactable);
    EXPECT_EQ(saves->forcedSaves(), 1);
}

TEST_F(TutorialManagerTest, AStepDueAfterTheTutorialWasLeftIsNotShown) {
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", false);
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_2", false);
    TutorialManager::startTutorial(Tutorial::Dungeon);
    TutorialManager::doNextAction(true);
    // The display of step 1 is still pending here. When its time comes it must notice that the
    // tutorial is gone, or it would open the overlay again with nothing running.
    TutorialManager::endTutorial(Tutorial::Dungeon);
    frames(65);
    EXPECT_EQ(overlay->shown, (std::vector<std::string>{"Dungeon 0"}));
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
}

TEST_F(TutorialManagerTest, StartingRefusesARunningOrCompletedTutorial) {
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", false);
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_2", false);
    complete({Tutorial::Pet});
    TutorialManager::startTutorial(Tutorial::Pet);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    TutorialManager::startTutorial(Tutorial::Dungeon);
    // Moving to step 1 first makes a restart visible, since a restart would put the index back to
    // 0.
    TutorialManager::doNextAction(false);
    TutorialManager::startTutorial(Tutorial::Dungeon);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon, 1)) << "not restarted";
}

TEST_F(TutorialManagerTest, EndingAMainTypeStartsTheNextUnlessThatOneIsAlreadyCompleted) {
    // A type without a script does not start, so both possible successors get one line each.
    for (Tutorial t : {Tutorial::Move, Tutorial::Jump}) TutorialManager::addTutorialAction(t, "LINE_1", false);
    TutorialManager::endTutorial(Tutorial::Intro);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Move));
    complete({Tutorial::Jump});
    // Jump is already completed and refuses to start, so the manager has to clear the current type
    // itself instead of relying on the successor to replace it.
    TutorialManager::endTutorial(Tutorial::Move);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial()) << "nothing would ever end a Move left running";
    EXPECT_TRUE(TutorialManager::isCompletedTutorial(Tutorial::Move));
}

TEST_F(TutorialManagerTest, SkippingAMainTutorialCompletesAllElevenAndPaysTheGiftOnce) {
    complete({Tutorial::Intro, Tutorial::Move});
    TutorialManager::addTutorialAction(Tutorial::Jump, "LINE_1", false);
    TutorialManager::startTutorial(Tutorial::Jump);
    // This only asks. The tutorial goes on until the answer, which is why the question is checked
    // before yes is pressed.
    TutorialManager::skipTutorial();
    ASSERT_EQ(dialog->asked, (std::vector<std::string>{"SKIP_TUTORIAL"}));
    EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
    dialog->OnClickYes();

    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    EXPECT_TRUE(everyMainTypeCompleted());
    EXPECT_TRUE(TutorialManager::isCompletedMainTutorial());
    EXPECT_FALSE(overlay->isOpen.value_or(false));
    EXPECT_TRUE(other->interactable);
    EXPECT_TRUE(DataManager::currentGameData->isReceivedMainTutorialReward);
    struct Gift {
        Consumable type;
        int count;
    };
    // Five consumables here and four other items below make up the whole gift.
    const std::vector<Gift> gifts{{Consumable::StarterHPPotion, 50}, {Consumable::StarterMPPotion, 50},
                                  {Consumable::TownScroll, 5}, {Consumable::WorldMapWarpScroll, 5}, {Consumable::Megaphone, 10}};
    for (const Gift& g : gifts) EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, g.type), g.count);
    using Etc = InventoryManager::InventoryEtcItemType;
    for (const auto& [type, count] : {std::pair{Etc::WeaponReinforcementScroll, 5}, std::pair{Etc::ArmorReinforcementScroll, 5},
                                      std::pair{Etc::AccessoryReinforcementScroll, 5}, std::pair{Etc::Jewelry, 2}})
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, type), count) << record::enumName(type);
    // Two of the eleven types were completed beforehand, yet at least eleven forced saves are
    // expected. Only the lower bound matters.
    EXPECT_GE(saves->forcedSaves(), 11);

    // Outro is completed by now and would refuse a normal start, so the type is set by hand to
    // reach the skip a second time. The reward flag must then keep the item counts unchanged.
    TutorialManager::currentTutorialType = Tutorial::Outro;
    TutorialManager::skipTutorial();
    ASSERT_EQ(dialog->asked.back(), "SKIP_TUTORIAL");
    dialog->OnClickYes();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    for (const Gift& g : gifts) EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, g.type), g.count) << "once per account";
}

TEST_F(TutorialManagerTest, SkippingAFeatureTutorialEndsOnlyThatOne) {
    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", false);
    TutorialManager::startTutorial(Tutorial::Dungeon);
    TutorialManager::skipTutorial();
    dialog->OnClickYes();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    EXPECT_TRUE(TutorialManager::isCompletedTutorial(Tutorial::Dungeon));
    // The skip of a feature type must not touch the main types, or the player would lose the main
    // tutorial and its gift.
    for (int t = 0; t <= 10; ++t) EXPECT_FALSE(TutorialManager::isCompletedTutorial(static_cast<Tutorial>(t))) << t;
    EXPECT_FALSE(DataManager::currentGameData->isReceivedMainTutorialReward);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::StarterHPPotion), 0);
}

TEST_F(TutorialManagerTest, SkipAsksNothingWhenIdleAndItsCancelChangesNothing) {
    TutorialManager::skipTutorial();
    EXPECT_TRUE(dialog->asked.empty());

    TutorialManager::addTutorialAction(Tutorial::Dungeon, "LINE_1", false);
    TutorialManager::startTutorial(Tutorial::Dungeon);
    TutorialManager::skipTutorial();
    ASSERT_EQ(dialog->asked.size(), 1u);
    dialog->OnClickNo();
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon, 0));
    EXPECT_FALSE(TutorialManager::isCompletedTutorial(Tutorial::Dungeon));
    EXPECT_TRUE(overlay->isOpen.value_or(false));
    // Completing a tutorial forces a save, so zero confirms that asking and cancelling completed
    // nothing.
    EXPECT_EQ(saves->forcedSaves(), 0);
}

}  // namespace

namespace {

using Tutorial = TutorialManager::TutorialType;

TEST(TutorialManager, TheMainTutorialNeedsEveryStepFromZeroToTen) {
    struct Case {
        std::string name;
        // Flags are written from 0 up to this type; -1 writes none and leaves the map empty.
        int completeUpTo;
        // This type is stored as false rather than left out; -1 matches no type. With 12 and 5,
        // types 0 to 12 are written and only 5 is false, so the main tutorial is incomplete even
        // though later flags are set.
        int missing;
        bool completed;
    };
    for (const Case& c : {
             Case{"nothing done", -1, -1, false},
             Case{"up to nine", 9, -1, false},
             Case{"zero to ten", 10, -1, true},
             Case{"all but the intro", 12, 0, false},
             Case{"all but step five", 12, 5, false},
             Case{"ten with later steps too", 20, -1, true},
         }) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh static data, which also provides the game data object used
        // on the next line.
        engine::StaticReset::resetAll();
        auto& steps = DataManager::currentGameData->tutorialCompleteData;
        steps = std::make_shared<record::OrderedMap<Tutorial, bool>>();
        for (int type = 0; type <= c.completeUpTo; ++type) (*steps)[static_cast<Tutorial>(type)] = type != c.missing;
        EXPECT_EQ(TutorialManager::isCompletedMainTutorial(), c.completed);
    }
    engine::StaticReset::resetAll();
    // A missing map counts as nothing completed, so the query has to check for null before looking
    // up a type.
    DataManager::currentGameData->tutorialCompleteData = nullptr;
    EXPECT_FALSE(TutorialManager::isCompletedMainTutorial());
}

TEST(TutorialManager, TheThreePlayingQueriesAskDifferentThings) {
    engine::StaticReset::resetAll();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    // None is the current type when idle, yet asking for it must not answer true, so comparing the
    // types alone is not enough.
    EXPECT_FALSE(TutorialManager::isPlayingTutorial(Tutorial::None));
    TutorialManager::currentTutorialType = Tutorial::Skill;
    TutorialManager::currentTutorialFocusedIndex = 2;
    struct Case {
        bool answer;
        bool expected;
    };
    // All six answers are computed while the list is built, before the loop body runs, so they
    // describe the same state: Skill at step 2.
    for (const Case& c : {
             Case{TutorialManager::isPlayingTutorial(), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Move), false},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill, 2), true},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Skill, 1), false},
             Case{TutorialManager::isPlayingTutorial(Tutorial::Portal, 2), false},
         }) {
        EXPECT_EQ(c.answer, c.expected);
    }
    // The type and index were set by hand and would otherwise remain as a running tutorial for
    // whichever test comes next.
    engine::StaticReset::resetAll();
}

}  // namespace
