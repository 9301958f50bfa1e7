// The tutorials in the in-game scene: the scripts built from the scene's references, the main
// tutorial's chain at the field start, the skip with its gift, and the hooks of the steps.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/debug_manager.h"
#include "engine/io/prefs.h"
#include "engine/ui/selectable.h"
#include "items/inventory_manager.h"
#include "skills/skill_manager.h"
#include "support/ingame_scene_fixture.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/windows/ui_window_fever.h"
#include "ui/windows/ui_window_skill.h"
#include "ui/windows/ui_window_tutorial.h"
#include "units/character_object.h"

namespace {

using Tutorial = TutorialManager::TutorialType;
using Action = TutorialManager::TutorialActionData;
using ActionType = TutorialManager::TutorialActionType;

// Runs the manager with the full in-game scene and a warrior on the first field. Scripts, buttons
// and windows are the scene's own, so a lost scene reference shows up here. Each test begins with
// no tutorial running and with starts allowed.
class TutorialScriptsTest : public test::IngameSceneTest {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        me = playWarrior(FieldManager::FieldType::World_1, "Hero");
        frames(2);
        // Played held back, so that each test starts the tutorial it needs.
        TutorialManager::isHeldBack = false;
        tutorials = TutorialManager::instance();
        ASSERT_NE(tutorials, nullptr);
        ASSERT_FALSE(TutorialManager::isPlayingTutorial());
    }

    // The lookup throws for a type without a script, so only scripted types may be asked for.
    static const std::vector<Action>& script(Tutorial type) { return TutorialManager::totalTutorialActionData.at(type); }
    // Both ends are included, and flags outside the range keep their value. The completion map
    // must already exist.
    static void complete(int from, int to) {
        for (int t = from; t <= to; ++t) (*DataManager::currentGameData->tutorialCompleteData)[static_cast<Tutorial>(t)] = true;
    }
    static void tap() { UIWindowTutorial::instance()->OnClickNext(); }
    static void click(Button* button) {
        // The assertion leaves only this helper, so the calling test goes on after the failure is
        // recorded.
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEventData event;
        button->onPointerClick(event);
    }
    // Starts the type at that step, as if its earlier steps had been tapped through.
    static void startAt(Tutorial type, int index) {
        // The type needs a script and must not be completed, since the loop ends only when the
        // index reaches its goal. Each step on the way is really entered, so its effects happen
        // too, and a step that passes by itself can carry the index beyond the goal.
        TutorialManager::startTutorial(type);
        while (TutorialManager::currentTutorialFocusedIndex < index) TutorialManager::doNextAction(false);
    }
    // Returns the first open dialog, or null when none is open. Entries whose object is gone are
    // skipped, and an unset open flag counts as closed.
    UIWindowDialog* openDialog() {
        for (const auto& ref : UIWindowDialog::dialogInstances())
            if (UIWindowDialog* d = ref.get(); d != nullptr && d->isOpen == true) return d;
        return nullptr;
    }

    std::shared_ptr<DataManager::CharacterData> me;
    TutorialManager* tutorials = nullptr;
};

TEST_F(TutorialScriptsTest, EveryScriptHasItsStepsButtonsHighlightsAndWaits) {
    TutorialManager& t = *tutorials;
    // What a step is expected to hold, with the index counted from 0. The waits field tells
    // whether a tap is not enough to finish it.
    struct Step {
        int index;
        ActionType type;
        bool waits;
        Button* button;
        engine::ui::RectTransform* highlight;
    };
    // A step that ends on a press: it waits, and its highlight is the pressed button's own
    // rectangle.
    const auto press = [](int i, const engine::Ref<Button>& b) { return Step{i, ActionType::ButtonClick, true, b.get(), b->cachedRectTransform()}; };
    // A line that points at part of the screen. It normally ends on a tap; with waits set, the
    // player has to do something first, as at the walking step of Move.
    const auto light = [](int i, const engine::Ref<engine::ui::RectTransform>& r, bool waits = false) {
        return Step{i, ActionType::Conversation, waits, nullptr, r.get()};
    };
    // Points at a button while talking about it. The button is not the step's target, so a tap
    // moves on.
    const auto lightButton = [](int i, const engine::Ref<Button>& b) { return Step{i, ActionType::Conversation, false, nullptr, b->cachedRectTransform()}; };
    // Only steps that depart from a plain line are listed. BasicAttack has no row because its
    // lines depend on the job, which the next test covers.
    struct Row {
        Tutorial type;
        int steps;
        std::string prefix;
        std::vector<Step> differing;
    };
    // This script is long and regular, so loops fill it: steps 4 to 11 point at the party button
    // and 12 to 19 at the friend button.
    std::vector<Step> characterInformation{light(1, t.characterEquippedObjectRectTransform)};
    for (int i = 4; i <= 11; ++i) characterInformation.push_back(light(i, t.partyButtonRectTransform));
    for (int i = 12; i <= 19; ++i) characterInformation.push_back(light(i, t.friendButtonRectTransform));
    // Indexes start at 0 but text keys at 1. Move, for example, has steps 0 to 2 with the keys
    // TUTORIAL_MOVE_1 to TUTORIAL_MOVE_3; steps 1 and 2 point at the joystick, and only step 2
    // waits.
    const std::vector<Row> rows{
        {Tutorial::Intro, 3, "TUTORIAL_INTRO_", {}},
        {Tutorial::Move, 3, "TUTORIAL_MOVE_", {light(1, t.joystickFullRectTransform), light(2, t.joystickFullRectTransform, true)}},
        {Tutorial::Jump, 9, "TUTORIAL_JUMP_",
         {lightButton(3, t.jumpButton), press(4, t.jumpButton), lightButton(7, t.downJumpButton), press(8, t.downJumpButton)}},
        {Tutorial::Potion, 6, "TUTORIAL_BASIC_POTION_",
         {light(1, t.characterHpInformationRectTransform), light(2, t.characterHpInformationRectTransform), press(3, t.hpPotionButton),
          light(4, t.characterHpInformationRectTransform)}},
        {Tutorial::Portal, 6, "TUTORIAL_BASIC_PORTAL_", {lightButton(4, t.portalButton), Step{5, ActionType::Conversation, true, nullptr, nullptr}}},
        {Tutorial::AutoHunt, 10, "TUTORIAL_AUTO_HUNT_",
         {light(4, t.autoButtonRectTransform), press(6, t.autoLevelInformationButton), light(7, t.autoLevelInformationObjectRectTransform),
          light(8, t.autoLevelInformationObjectRectTransform), light(9, t.autoLevelInformationObjectRectTransform)}},
        {Tutorial::Skill, 13, "TUTORIAL_SKILL_",
         {press(2, t.menuButton), press(3, t.skillTabButton), press(6, t.leanTargetSkillSlotButton), press(7, t.skillUnlockButton)}},
        {Tutorial::SkillDeckChange, 8, "TUTORIAL_SKILL_DECK_",
         {press(0, t.skillUICloseButton), light(1, t.skillButtonParentRectTransform), light(2, t.skillButtonParentRectTransform),
          light(3, t.skillButtonParentRectTransform), light(4, t.skillButtonParentRectTransform), light(5, t.skillButtonParentRectTransform),
          light(6, t.skillButtonParentRectTransform, true)}},
        {Tutorial::AutoQuest, 5, "TUTORIAL_AUTO_QUEST_", {light(3, t.autoQuestRectTransform)}},
        {Tutorial::Outro, 4, "TUTORIAL_OUTRO_", {}},
        {Tutorial::DailyQuest, 5, "TUTORIAL_DAILY_QUEST_", {}},
        {Tutorial::Dungeon, 7, "TUTORIAL_DUNGEON_", {}},
        {Tutorial::ChalangeTop, 5, "TUTORIAL_CHALANGE_TOP_", {}},
        {Tutorial::BossRaid, 10, "TUTORIAL_BOSS_RAID_", {light(2, t.bossRaidPartyButtonRectTransform)}},
        {Tutorial::Pet, 6, "TUTORIAL_PET_", {}},
        {Tutorial::SoulStone, 7, "TUTORIAL_SOUL_STONE_", {light(5, t.soulStoneProtectAreaRectTransform)}},
        {Tutorial::MonsterCollection, 8, "TUTORIAL_MONSTER_COLLECTION_", {}},
        {Tutorial::Safe, 6, "TUTORIAL_SAFE_", {}},
        {Tutorial::MonsterBooty, 10, "TUTORIAL_MONSTER_BOOTY_", {press(4, t.monsterBootyMixButton)}},
        {Tutorial::CharacterInformation, 20, "TUTORIAL_CHARACTER_INFORMATION_", characterInformation},
        {Tutorial::Fever, 7, "TUTORIAL_FEVER_", {light(5, t.feverDrawButtonRectTransform)}},
        {Tutorial::LevelUpEquipment, 7, "TUTORIAL_EQUIPMENT_LEVEL_",
         {light(2, t.equipmentLevelUpMaterialParentRectTransform), light(3, t.equipmentLevelUpAutoSelectButtonRectTransform),
          light(5, t.equipmentLevelUpButtonRectTransform)}},
        {Tutorial::ReinforcementEquipment, 10, "TUTORIAL_EQUIPMENT_REINFORCEMENT_", {light(8, t.equipmentReinforcementProtoectAreaRectTransform)}},
        {Tutorial::PromotionEquipment, 6, "TUTORIAL_EQUIPMENT_PROMOTION_", {}},
        {Tutorial::AmplificationEquipment, 7, "TUTORIAL_EQUIPMENT_AMPLICIATION_", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(record::enumName(row.type));
        const auto& steps = script(row.type);
        // The count has to be settled first, as the loop below indexes the script without a bounds
        // check.
        ASSERT_EQ(static_cast<int>(steps.size()), row.steps);
        for (int i = 0; i < row.steps; ++i) {
            SCOPED_TRACE(i);
            // The default is a plain line ended by a tap, with no button and no highlight. A
            // listed step with the same index replaces it.
            Step want{i, ActionType::Conversation, false, nullptr, nullptr};
            for (const Step& s : row.differing)
                if (s.index == i) want = s;
            const Action& got = steps[static_cast<std::size_t>(i)];
            EXPECT_EQ(got.conversationI18NTitle, row.prefix + std::to_string(i + 1));
            EXPECT_EQ(got.actionType, want.type);
            EXPECT_EQ(got.isRequireOtherAction, want.waits);
            EXPECT_EQ(got.targetClickButton.get(), want.button);
            EXPECT_EQ(got.focusedRectTransform.get(), want.highlight);
            if (want.highlight == nullptr) continue;
            EXPECT_NE(want.highlight, nullptr) << "the scene lacks the reference";
        }
    }
    // Counted rather than looked up, because a lookup with at would throw for the absent type.
    EXPECT_EQ(TutorialManager::totalTutorialActionData.count(Tutorial::CharacterSkin), 0u);
    TutorialManager::startTutorial(Tutorial::CharacterSkin);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial()) << "a type without a script never starts";
}

TEST_F(TutorialScriptsTest, TheBasicAttackLinesFollowTheJobOfTheFirstBuildOfTheRun) {
    struct Case {
        CharacterManager::CharacterType job;
        std::vector<std::string> keys;
    };
    const std::string a = "TUTORIAL_BASIC_ATTACK_";
    // The wizard's third line is split in two, giving five steps where the other jobs have four.
    for (const Case& c : {Case{CharacterManager::CharacterType::Warrior, {a + "1", a + "2", a + "3_WARRIOR", a + "4"}},
                          Case{CharacterManager::CharacterType::Archer, {a + "1", a + "2", a + "3_ARCHER", a + "4"}},
                          Case{CharacterManager::CharacterType::Wizard, {a + "1", a + "2", a + "3_WIZARD_1", a + "3_WIZARD_2", a + "4"}}}) {
        SCOPED_TRACE(record::enumName(c.job));
        // Once this flag is set, setTutorialData keeps the scripts it has. It is cleared together
        // with the scripts so that each job gets a fresh build.
        TutorialManager::isLoaded = false;
        TutorialManager::totalTutorialActionData.clear();
        me->characterType = c.job;
        tutorials->setTutorialData();
        const auto& steps = script(Tutorial::BasicAttack);
        std::vector<std::string> keys;
        for (const Action& s : steps) keys.push_back(s.conversationI18NTitle);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(steps.back().targetClickButton.get(), tutorials->basicAttackButton.get());
        EXPECT_TRUE(steps.back().isRequireOtherAction);
        // The first line has no such highlight and the last is the press itself, so only those
        // between are checked: steps 1 and 2 for the warrior, 1 to 3 for the wizard. Writing i + 1
        // avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < steps.size(); ++i)
            EXPECT_EQ(steps[i].focusedRectTransform.get(), tutorials->basicAttackButton->cachedRectTransform()) << i;
    }
    me->characterType = CharacterManager::CharacterType::Archer;
    // The flag is still set from the wizard's build, so this call changes nothing. An archer's
    // script would have four steps, and the size of five proves that no rebuild took place.
    tutorials->setTutorialData();
    EXPECT_EQ(script(Tutorial::BasicAttack).size(), 5u) << "the wizard's script stays for the run";
}

TEST_F(TutorialScriptsTest, TheFieldStartRunsTheFirstMainTypeNotCompleted) {
    struct Case {
        std::string name;
        int completedUpTo;
        Tutorial runs;
    };
    // The type that runs is the one right after the completed range: with 0 to 4 done, type 5,
    // Portal, starts. With all eleven done there is nothing to start.
    for (const Case& c : {Case{"a new account", -1, Tutorial::Intro}, Case{"up to the potion", 4, Tutorial::Portal},
                          Case{"up to the skill decks", 8, Tutorial::AutoQuest}, Case{"up to auto-quest", 9, Tutorial::Outro},
                          Case{"all eleven", 10, Tutorial::None}}) {
        SCOPED_TRACE(c.name);
        // The type left by the previous case is dropped without completing it, since a running
        // tutorial would block the next start.
        TutorialManager::currentTutorialType = Tutorial::None;
        // Every flag is written, true or false, so nothing carries over from the previous case.
        for (int t = 0; t < static_cast<int>(Tutorial::Length); ++t)
            (*DataManager::currentGameData->tutorialCompleteData)[static_cast<Tutorial>(t)] = t <= c.completedUpTo;
        TutorialManager::checkMainTutorial();
        EXPECT_EQ(TutorialManager::currentTutorialType, c.runs);
    }
    // AutoQuest goes on to Outro.
    complete(0, 8);
    (*DataManager::currentGameData->tutorialCompleteData)[Tutorial::AutoQuest] = false;
    (*DataManager::currentGameData->tutorialCompleteData)[Tutorial::Outro] = false;
    TutorialManager::currentTutorialType = Tutorial::None;
    TutorialManager::checkMainTutorial();
    // Ending AutoQuest must lead straight to Outro at its first step, without another call to
    // checkMainTutorial.
    TutorialManager::endTutorial(Tutorial::AutoQuest);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Outro, 0));
}

TEST_F(TutorialScriptsTest, ASecondCharacterOfTheAccountSeesNoMainTutorial) {
    // A first check shows that the account would get the Intro, so the silence for the second
    // character comes from the completed flags and not from a start that never works.
    TutorialManager::checkMainTutorial();
    ASSERT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Intro));
    complete(0, 10);
    TutorialManager::endTutorial(Tutorial::Outro);
    ASSERT_FALSE(TutorialManager::isPlayingTutorial());
    auto second = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, "Second");
    (*DataManager::currentGameData->characterDataList)[1] = second;
    DataManager::refreshCharacterData(*second);
    // Only the current character changes. The completion flags sit in the game data beside the
    // character list, so they hold for both characters.
    DataManager::currentGameData->currentPlayingCharacterIndex = 1;
    TutorialManager::checkMainTutorial();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
}

TEST_F(TutorialScriptsTest, SkippingDuringJumpCompletesTheMainTutorialAndTheGiftWaitsForItsWindow) {
    // The key shows below whether the welcome events have run, so a value left from earlier would
    // spoil the check.
    engine::Prefs::deleteKey("SuggestCloudSave");
    complete(0, 1);
    UIWindowSkill* skills = UIWindowSkill::instance();
    ASSERT_FALSE(skills->isOpen.value_or(false));
    TutorialManager::startTutorial(Tutorial::Jump);
    // The menu button is not part of Jump's first step and is locked. The same button is checked
    // again after the skip to see that the lock was lifted.
    ASSERT_FALSE(tutorials->menuButton->interactable);
    // The skip starts from the real button, which also proves that it stays usable while other
    // buttons are locked.
    click(tutorials->skipButton.get());
    UIWindowDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClickYes();

    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
    EXPECT_TRUE(TutorialManager::isCompletedMainTutorial());
    // The skip passes through the remaining main types instead of only setting their flags, so a
    // window opened by one of them is still open afterwards.
    EXPECT_TRUE(skills->isOpen.value_or(false)) << "SkillDeckChange opened it on the way";
    EXPECT_FALSE(UIWindowTutorial::instance()->isOpen.value_or(false));
    for (Button* b : {tutorials->menuButton.get(), tutorials->jumpButton.get(), tutorials->hpPotionButton.get()}) EXPECT_TRUE(b->interactable);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, InventoryManager::InventoryConsumableItemType::StarterHPPotion), 50);
    // SkillDeckChange returns to deck 1 when it ends, and this has to hold when it is skipped as
    // well.
    EXPECT_EQ(me->currentSelectedSkillDexIndex, 1);

    UIWindowItemResult* result = UIWindowItemResult::instance();
    ASSERT_TRUE(result->isOpen.value_or(false));
    // One entry for each kind of item in the gift: five consumables and four others.
    EXPECT_EQ(result->resultInventoryDataList.size(), 9u);
    // These frames give the welcome events a chance to run too early. They may come only once the
    // result window is closed.
    frames(10);
    EXPECT_FALSE(engine::Prefs::hasKey("SuggestCloudSave")) << "the welcome events wait for the gift's window";
    result->close(true);
    frames(3);
    EXPECT_TRUE(engine::Prefs::hasKey("SuggestCloudSave"));
}

TEST_F(TutorialScriptsTest, TheBackKeyClosesADialogFirstThenAsksToSkip) {
    TutorialManager::startTutorial(Tutorial::Dungeon);
    TutorialManager::skipTutorial();
    UIWindowDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    UIWindow* top = UIWindowManager::getTopUI();
    ASSERT_EQ(top, dialog);
    // The filter answers true when it has dealt with the key itself. Here it closes the question
    // and leaves the tutorial at step 0, the same outcome as a cancel.
    EXPECT_TRUE(UIWindowManager::backKeyFilter()(*top));
    EXPECT_FALSE(dialog->isOpen.value_or(false));
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon, 0));
    dialog = nullptr;
    // With the dialog gone, another window is on top, and the same key now opens the question
    // instead of closing that window.
    UIWindowManager::backKeyFilter()(*UIWindowManager::getTopUI());
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "the back key asks to skip";
    dialog->OnClickNo();
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon, 0));
}

TEST_F(TutorialScriptsTest, TheStepHooks) {
    CharacterObject* character = hero();
    ASSERT_NE(character, nullptr);

    // Potion 1 takes half the HP.
    const double hp = character->currentHP;
    // The HP was read before the start, because the cost falls on entering step 1. A hero with 200
    // HP would stand at 100 after the tap.
    TutorialManager::startTutorial(Tutorial::Potion);
    tap();
    ASSERT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Potion, 1));
    EXPECT_NEAR(character->currentHP, hp / 2.0, 1e-6);
    TutorialManager::endTutorial(Tutorial::Potion);

    // The auto-level panel shows for AutoHunt 7 to 9 only.
    engine::GameObject* panel = UIWindowIngame::instance()->autoLevelInformationObject.get();
    ASSERT_NE(panel, nullptr);
    // Ending Potion may have started the next main type, and a running tutorial would refuse
    // AutoHunt.
    TutorialManager::currentTutorialType = Tutorial::None;
    TutorialManager::startTutorial(Tutorial::AutoHunt);
    std::vector<int> shown;
    for (int i = 0; i <= 9; ++i) {
        // The panel is read before moving on, so the number noted is the step being shown. The
        // last round does not advance, which keeps step 9 current for the check after the loop.
        if (panel->activeSelf()) shown.push_back(i);
        if (i < 9) TutorialManager::doNextAction(false);
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9}));
    // Advancing from step 9, the last one, ends AutoHunt, and the panel must not stay behind.
    TutorialManager::doNextAction(false);
    EXPECT_FALSE(panel->activeSelf());

    // Skill 7 passes after a second when a skill is already unlocked.
    const auto earthquake = SkillManager::getSkillData(*me, SkillManager::SkillType::Earthquake);
    ASSERT_NE(earthquake, nullptr);
    earthquake->isUnlocked = true;
    // Confirms the condition the step depends on: with no usable skill, step 7 would wait for the
    // player to unlock one.
    ASSERT_FALSE(SkillManager::getCanUseSkillList(*me, true).empty());
    TutorialManager::currentTutorialType = Tutorial::None;
    // Entering step 7 finds the unlocked skill and moves on by itself, so the helper returns with
    // the index already at 8.
    startAt(Tutorial::Skill, 7);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 8) << "the index moves at once";
    // The overlay follows the index only after the one-second delay, so step 8 is looked for after
    // 65 frames.
    frames(65);
    EXPECT_TRUE(UIWindowTutorial::instance()->isShowingStep(Tutorial::Skill, 8));

    // SkillDeckChange 6 ends on the other deck, and the end returns to deck 1.
    TutorialManager::currentTutorialType = Tutorial::None;
    complete(0, 7);
    // Starts from deck 1 so that the press below has a visible result, the change to deck 2.
    me->currentSelectedSkillDexIndex = 1;
    startAt(Tutorial::SkillDeckChange, 6);
    EXPECT_TRUE(tutorials->skillDeckButton->interactable);
    EXPECT_FALSE(tutorials->menuButton->interactable);
    // The press itself does not finish the step; the deck change it causes does. That is why the
    // index moves to 7 here, while a skill deck button with no effect leaves it in place.
    click(tutorials->skillDeckButton.get());
    EXPECT_EQ(me->currentSelectedSkillDexIndex, 2);
    EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, 7);
    // Lets the delayed display of step 7 pass before the last line is tapped.
    frames(65);
    TutorialManager::doNextAction(false);  // the last line, tapped
    // Asks about this type only, because its end may already have started the next main tutorial.
    EXPECT_FALSE(TutorialManager::isPlayingTutorial(Tutorial::SkillDeckChange));
    EXPECT_EQ(me->currentSelectedSkillDexIndex, 1) << "back to deck 1";
}

TEST_F(TutorialScriptsTest, TheStickWorksOnlyAtTheWalkingSteps) {
    engine::ui::Selectable* stick = tutorials->joyStick.get();
    // Where the scene has no stick, a bare selectable takes its place. Only its interactable flag
    // is read, so nothing more is needed.
    if (stick == nullptr) stick = &scene().createObject("Stick").addComponent<engine::ui::Selectable>();
    tutorials->joyStick = stick;
    TutorialManager::startTutorial(Tutorial::Move);
    EXPECT_FALSE(stick->interactable);
    TutorialManager::doNextAction(false);
    // The second advance reaches Move 2, the step that waits for the player to walk, so the stick
    // has to be free there.
    TutorialManager::doNextAction(false);
    EXPECT_TRUE(stick->interactable) << "Move 2";
    // Ending Move starts Jump, whose first step is only a line. The stick must be locked again
    // during that change, not just when a tutorial begins from idle.
    TutorialManager::endTutorial(Tutorial::Move);
    EXPECT_FALSE(stick->interactable) << "Jump 0";
    TutorialManager::currentTutorialType = Tutorial::None;
    // Portal's last step waits for the player to walk to a portal and use it, so both the stick
    // and the portal button are needed.
    startAt(Tutorial::Portal, 5);
    EXPECT_TRUE(stick->interactable);
    EXPECT_TRUE(tutorials->portalButton->interactable);
    TutorialManager::currentTutorialType = Tutorial::None;
    // Nothing runs at this point, and Fever has no successor. The call is used for what every end
    // does, giving back the locked controls.
    TutorialManager::endTutorial(Tutorial::Fever);
    EXPECT_TRUE(stick->interactable) << "free again once no tutorial runs";
}

TEST_F(TutorialScriptsTest, AFeatureStartWaitsForTheRunningTutorialAndHeldBackRunsStartNone) {
    TutorialManager::startTutorial(Tutorial::Dungeon);
    // Refused because Dungeon is running. The request is not kept either: once Dungeon ends,
    // nothing runs, so Fever did not start late.
    TutorialManager::startFeatureTutorial(Tutorial::Fever);
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Dungeon));
    TutorialManager::endTutorial(Tutorial::Dungeon);
    TutorialManager::startFeatureTutorial(Tutorial::Dungeon);
    EXPECT_FALSE(TutorialManager::isPlayingTutorial()) << "completed";
    // Holding back stops both ways of starting. Fever and Intro are not completed here, so without
    // the flag either call would start a tutorial.
    TutorialManager::isHeldBack = true;
    TutorialManager::startFeatureTutorial(Tutorial::Fever);
    TutorialManager::checkMainTutorial();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial());
}

TEST_F(TutorialScriptsTest, TheFeverWindowStartsItsTutorialAtItsFirstOpening) {
    UIWindowFever* window = UIWindowFever::instance();
    ASSERT_NE(window, nullptr);
    window->open();
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(Tutorial::Fever));
    TutorialManager::endTutorial(Tutorial::Fever);
    window->close(true);
    // The window asks for its tutorial at each opening, and the completion flag is what keeps it
    // from running twice.
    window->open();
    EXPECT_FALSE(TutorialManager::isPlayingTutorial()) << "completed";
}

}  // namespace

namespace {

// The scripts built without a scene's elements: a button step with nothing to press ends on a tap.
class TutorialScriptsWithoutReferencesTest : public test::HeadlessTest {};

// Builds the scripts with every scene reference empty. A button step that kept waiting for a
// button that does not exist could never be finished, so it has to become a plain line.
TEST_F(TutorialScriptsWithoutReferencesTest, AMissingButtonIsLoggedAndItsStepEndsOnATap) {
    test::TempFolder folder;
    // Set before the scripts are built, since building them writes the log entry read below.
    engine::Files::setDataPath(folder.path());
    auto& managers = scene().createObject("Managers");
    auto& tutorials = managers.addComponent<TutorialManager>();
    tutorials.setTutorialData();
    // Step 3 of Potion is a press on the HP potion button in the full scene, which makes it a fair
    // example of a step that loses its target.
    const Action& potion = TutorialManager::totalTutorialActionData.at(Tutorial::Potion).at(3);
    EXPECT_EQ(potion.actionType, ActionType::Conversation);
    EXPECT_FALSE(potion.isRequireOtherAction);
    EXPECT_EQ(potion.targetClickButton.get(), nullptr);
    std::ifstream log(DebugManager::logFilePath());
    std::stringstream text;
    text << log.rdbuf();
    // The entry names the type, the step index counted from 0 and the missing reference, so the
    // gap can be found from the log alone. On failure the whole log is printed.
    EXPECT_NE(text.str().find("Tutorial Potion step 3: the scene has no hpPotionButton"), std::string::npos) << text.str();
    // Cleared while the local folder still exists, so the path never refers to a deleted one.
    engine::Files::setDataPath("");
}

}  // namespace
