/*
 * Drives the window system through a headless canvas: windows are opened and closed, frames are
 * stepped, and touches and key presses go in as a player would send them. The main fixture builds
 * the managers, a HUD, a pop-up, a full-screen window and a text entry window, then activates the
 * managers so that the windows get registered and put in their starting state. Tests then compare
 * the window stack, the dim layer, the game camera and the hooks at chosen frame counts. Much of
 * the state is static, such as scene type, game mode, pause and tutorial, so tests and tear-down
 * have to put it back. The last test needs no fixture and walks the window templates themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "engine/io/prefs.h"
#include "engine/render/sprite.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/input_field.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/tutorial_manager.h"
#include "support/ui_driver.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_edit_text.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/framework/window_builder.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_create_character.h"
#include "ui/windows/ui_window_select_character.h"

namespace {

using engine::GameObject;
using engine::ui::Clip;
using engine::ui::ClipProperty;

// A pop-up window with a 0.25 s "Open" and a 0.1 s "Close" clip.
class TestWindow : public UIWindow {
    VELOR_CLASS(TestWindow)
public:
    // The hook counters tell when a clip's end steps ran, which isOpen can't show because it
    // changes before the clip is over.
    int afterOpen = 0;
    int afterClose = 0;
    void OnAfterOpen() override {
        ++afterOpen;
        UIWindow::OnAfterOpen();
    }
    void OnAfterClose() override {
        ++afterClose;
        UIWindow::OnAfterClose();
    }
};
// Needs a class of its own, since the registry looks windows up by class and gives one instance
// for each.
class FullScreenWindow : public UIWindow {
    VELOR_CLASS(FullScreenWindow)
};

// The "Open" clip fades the alpha from 0 to 1, while "Close" has no track and counts only through
// its length: it holds the window active for 0.1 s after close is called.
void addClips(GameObject& window) {
    auto& clips = window.addComponent<engine::ui::ClipPlayer>();
    Clip open{"Open", 0.25f};
    open.track("", ClipProperty::Alpha, {{0, 0}, {0.25f, 1}});
    clips.addClip(open);
    clips.addClip(Clip{"Close", 0.1f});
}

class WindowTest : public test::UITest {
protected:
    // The order matters: managers are created inactive, the references and windows are made,
    // UIWindowManager is added last, and only then is everything activated. Activating earlier
    // would start the managers before the windows and the cached references exist.
    void SetUp() override {
        UITest::SetUp();
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
        auto& managers = scene().createObject("Managers");
        managers.setActive(false);
        managers.addComponent<GameManager>();
        pool = &managers.addComponent<ObjectPool>();
        cached = &managers.addComponent<CachedManager>();
        cached->staticUICanvasRectTransform = &engine::ui::rectOf(canvasObject());
        dim = &node("Dim", {0, 0}, {10, 10});
        dim->setActive(false);
        // The layer behind pop-ups. It starts switched off, so a test that finds it active knows
        // that an open window turned it on.
        cached->ingameScenePopupUIObject = dim;
        auto& camera = scene().createObject("IngameCamera");
        cached->ingameCamera = &camera.addComponent<engine::Camera>();
        auto& sceneCanvas = scene().createObject("IngameSceneUICanvas");
        cached->ingameSceneUICanvasObject = &sceneCanvas;

        // The HUD is open from the start and is no pop-up, so it lies at the bottom of the stack
        // without raising the dim layer, and it becomes the top window again when the others
        // close.
        hud = &node("HUD", {0, 0}, {1280, 720}).addComponent<UIWindowIngame>();
        hud->isOpenOnInit = true;
        hud->isPopupUI = false;
        hud->isCanCloseESC = false;
        auto& w = node("TestWindow", {0, 0}, {400, 300});
        addClips(w);
        window = &w.addComponent<TestWindow>();
        auto& f = node("FullScreenWindow", {0, 0}, {1280, 720});
        addClips(f);
        full = &f.addComponent<FullScreenWindow>();
        // This flag makes the window hide the game camera, the scene canvas and the HUD once it is
        // open. It is no pop-up either, so it plays no part in the dim layer checks.
        full->isAllBlockUI = true;
        full->isPopupUI = false;
        auto& edit = *engine::Templates::instantiate("UI/UIWindowEditText", scene(), &canvasObject());
        editText = edit.getComponent<UIWindowEditText>();
        // A virtual call made before UIWindowManager is added, so that windows created by a
        // derived fixture are registered and initialised together with these.
        addWindows();
        managers.addComponent<UIWindowManager>();
        managers.setActive(true);
        ObjectPool::CreatePool<UIWindowDialog>(*engine::Templates::base("UI/@Canvas (UI Dialog)"), 1, false);
        frames(2);  // the first forced opening or closing of every window
    }
    // The scene type is static and would carry over into the next test, so it is reset before the
    // base fixture tears down.
    void TearDown() override {
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::None;
        UITest::TearDown();
    }
    // Further windows of a test, registered with the others.
    virtual void addWindows() {}
    // Returns the dialogs in the order of the instance list, so after two questions the second is
    // at index 1. The comparison with true also leaves out dialogs whose isOpen has no value yet,
    // and empty references are skipped.
    std::vector<UIWindowDialog*> openDialogs() {
        std::vector<UIWindowDialog*> out;
        for (auto& r : UIWindowDialog::dialogInstances())
            if (UIWindowDialog* d = r.get(); d != nullptr && d->isOpen == true) out.push_back(d);
        return out;
    }
    // Checks that the button is really visible before clicking it. A failed ASSERT leaves only
    // this helper, so the calling test goes on without the click and its own checks then fail as
    // well.
    void clickButton(GameObject* buttonObject) {
        ASSERT_NE(buttonObject, nullptr);
        ASSERT_TRUE(buttonObject->activeInHierarchy()) << buttonObject->name();
        click(*buttonObject);
    }

    // Plain pointers into the scene, filled by SetUp for each test; the fixture doesn't delete
    // them.
    ObjectPool* pool = nullptr;
    CachedManager* cached = nullptr;
    GameObject* dim = nullptr;
    UIWindowIngame* hud = nullptr;
    TestWindow* window = nullptr;
    FullScreenWindow* full = nullptr;
    UIWindowEditText* editText = nullptr;
};

TEST_F(WindowTest, RegistryGivesOneInstancePerClassAndStartsWindowsOnce) {
    EXPECT_EQ(UIWindowManager::GetInstance<TestWindow>(), window);
    EXPECT_EQ(UIWindowManager::GetInstance<TestWindow>(), window);
    EXPECT_EQ(UIWindowManager::GetInstance<UIWindowEditText>(), editText);
    EXPECT_EQ(UIWindowEditText::instance(), editText);
    EXPECT_EQ(UIWindowIngame::instance(), hud);
    // The two frames at the end of SetUp have already forced each window into its starting state,
    // so isOpen holds a value here: false for the ordinary window and true for the HUD.
    EXPECT_EQ(window->isOpen, false);
    EXPECT_EQ(hud->isOpen, true);
    EXPECT_FALSE(window->gameObject().activeSelf());
    // The edit window's field was registered for blocking; dialogs' controls never are.
    const auto selectables = UIWindowManager::m_totalSelecableList().size();
    EXPECT_GE(selectables, 1u);
    UIWindowDialog::openDialog("x", UIWindowDialog::DialogType::OkUI, false);
    EXPECT_EQ(UIWindowManager::m_totalSelecableList().size(), selectables);
}

TEST_F(WindowTest, OpenPlaysItsClipThenRunsTheHooksAndTheDimLayerFollowsTheLastPopup) {
    window->open(false);
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_EQ(UIWindowManager::getTopUI(), window);
    int frameCount = 0;
    // The limit of 60 frames keeps a hook that never runs from hanging the test. At 60 frames a
    // second the 0.25 s clip takes 15 frames.
    while (window->afterOpen == 0 && frameCount < 60) {
        frames(1);
        ++frameCount;
    }
    EXPECT_EQ(frameCount, 16);  // 15 frames of clip, then the first frame without it
    window->close(false);
    EXPECT_TRUE(window->gameObject().activeSelf());  // the "Close" clip plays first
    EXPECT_TRUE(dim->activeSelf());
    // Ten frames are about 0.17 s, enough for the 0.1 s closing clip and the step after it.
    frames(10);
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_EQ(window->afterClose, 2);  // the start-up closing and this one
    EXPECT_FALSE(dim->activeSelf());
    EXPECT_EQ(UIWindowManager::getTopUI(), hud);
}

// Stack place and drawing order are separate. The forced reopening moves the window to the last
// sibling, so it is drawn over the others, yet the window opened after it stays the top of the
// stack.
TEST_F(WindowTest, OpenWithoutForceNeedsAClosedWindowAndReopeningKeepsTheStackPlace) {
    window->open(false);
    full->open(false);
    window->open(true);  // forced: the whole opening again
    EXPECT_EQ(UIWindowManager::getTopUI(), full);
    EXPECT_EQ(window->gameObject().siblingIndex(), canvasObject().childCount() - 1);
    GameObject& fresh = node("Fresh", {0, 0}, {10, 10});
    // Added after the manager has started, so it was never initialised and its isOpen stays empty.
    // An unforced open needs a value of false, and an empty one doesn't count as closed.
    auto& never = fresh.addComponent<TestWindow>();
    never.open(false);  // never initialised: nothing
    EXPECT_FALSE(never.isOpen.has_value());
}

// Five frames are about 0.08 s, inside the 0.25 s clip, so the game must still be visible behind
// the fading window. Twenty frames in all are past the sixteenth, where the end steps run.
TEST_F(WindowTest, FullScreenWindowHidesTheGameAfterItsClipAndShowsItAgainOnClose) {
    GameObject& camera = cached->ingameCamera->gameObject();
    full->open(false);
    frames(5);
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_EQ(hud->isOpen, true);
    frames(15);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_FALSE(cached->ingameSceneUICanvasObject->activeSelf());
    EXPECT_EQ(hud->isOpen, false);
    full->close(false);
    // No frame has run since close, so the game has to be back at once and not after the closing
    // clip; otherwise the screen behind the leaving window would be empty.
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_TRUE(cached->ingameSceneUICanvasObject->activeSelf());
    EXPECT_EQ(hud->isOpen, true);
}

// Closes after 3 frames and waits 30 more, well past the sixteenth, where the opening would have
// hidden the game. Had those steps survived the close, the camera would now be off with no open
// window to bring it back.
TEST_F(WindowTest, ClosingDuringTheOpeningAbandonsItsEndSteps) {
    GameObject& camera = cached->ingameCamera->gameObject();
    full->open(false);
    frames(3);
    full->close(false);
    frames(30);
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_EQ(hud->isOpen, true);
    EXPECT_FALSE(full->gameObject().activeSelf());
}

// Activating the object directly goes around open, so isOpen remains false, and the window has to
// notice the mismatch itself within two frames.
TEST_F(WindowTest, ClosedWindowSwitchedOnElsewhereIsPutBack) {
    window->gameObject().setActive(true);
    frames(2);
    EXPECT_FALSE(window->gameObject().activeSelf());
}

TEST_F(WindowTest, TwoQuestionsGiveTwoInstancesAndButtonsRunTheirActions) {
    int yes = 0;
    int no = 0;
    // Both questions count their yes in the same variable, while only the second has an action for
    // no. Clicking no on the second and yes on the first must therefore leave each counter at
    // exactly 1.
    UIWindowDialog::openDialog("First?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, [&] { ++yes; }, false);
    UIWindowDialog::openDialog("Second?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, [&] { ++yes; }, [&] { ++no; },
                               UIWindowDialog::GameResourceType::None, "", false);
    auto open = openDialogs();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_NE(open[0], open[1]);
    EXPECT_EQ(UIWindowManager::getTopUI(), open[1]);
    EXPECT_EQ(open[1]->dialogDescriptionText->text(), "Second?");
    // The names end in a running number, which shows that the second question got a new instance
    // and did not take over the one still waiting for an answer.
    EXPECT_EQ(open[0]->gameObject().name(), std::string(UIWindowDialog::kPoolName) + "1");
    EXPECT_EQ(open[1]->gameObject().name(), std::string(UIWindowDialog::kPoolName) + "2");
    frames(15);
    clickButton(open[1]->noButtonObject.get());
    EXPECT_EQ(no, 1);
    frames(15);
    clickButton(open[0]->yesButtonObject.get());
    EXPECT_EQ(yes, 1);
    frames(15);
    EXPECT_TRUE(openDialogs().empty());
    // Checked only after both are closed, since the dim layer has to stay while any pop-up is
    // open.
    EXPECT_FALSE(dim->activeSelf());
    // A closed instance is reused.
    UIWindowDialog::openDialog("Again", UIWindowDialog::DialogType::OkUI, false);
    // The list keeps its two instances after a third opening, so a closed dialog was taken again.
    // The button checks then show that its former yes and no layout was replaced by the single OK.
    EXPECT_EQ(UIWindowDialog::dialogInstances().size(), 2u);
    EXPECT_FALSE(openDialogs().front()->yesButtonObject->activeSelf());
    EXPECT_TRUE(openDialogs().front()->okButtonObject->activeSelf());
}

// Two notices in a row share one dialog, and the later text wins. Questions behave differently,
// because replacing one would lose its pending actions.
TEST_F(WindowTest, TheNoticeIsReusedAndLeavesAtTheEndOfItsClip) {
    UIWindowDialog::openSimpleDialog("Saved", false);
    UIWindowDialog::openSimpleDialog("Saved again", false);
    auto open = openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0]->isSimpleDialog);
    EXPECT_EQ(open[0]->simpleDialogDescriptionText->text(), "Saved again");
    // A question while the notice shows takes another instance.
    UIWindowDialog::openDialog("Sure?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, false);
    EXPECT_EQ(openDialogs().size(), 2u);
    // At 60 frames a second this is 2.5 s, which leaves half a second after the 2 s clip for the
    // closing.
    frames(150);  // the notice's 2 s clip, then its closing
    open = openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_FALSE(open[0]->isSimpleDialog);
}

// A dialog covers the whole screen: until it closes only its own buttons take touches, in every
// scene; the notice blocks nothing.
TEST_F(WindowTest, ADialogKeepsTouchesFromTheButtonsBehindItButTheNoticeDoesNot) {
    auto& behindObject = node("Behind", {-500, 300}, {120, 60});
    behindObject.addComponent<engine::ui::Image>();
    int pressed = 0;
    behindObject.addComponent<Button>().m_OnClick.add(this, [&] { ++pressed; });
    for (auto type : {GameSceneManager::SceneType::Login, GameSceneManager::SceneType::Ingame}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameSceneManager::currentSceneType = type;
        pressed = 0;
        UIWindowDialog::openDialog("Sure?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, false);
        // Clicked without a frame in between, so the dialog must block touches from the moment it
        // opens and not only when its clip has ended.
        click(behindObject);
        frames(15);  // after the opening clip too
        click(behindObject);
        EXPECT_EQ(pressed, 0);
        ASSERT_EQ(openDialogs().size(), 1u);
        clickButton(openDialogs()[0]->noButtonObject.get());
        frames(15);
        EXPECT_TRUE(openDialogs().empty());
        // The same click that was swallowed twice now gets through, which proves that the dialog
        // was what blocked it. The next one, with the notice up, raises the count to 2.
        click(behindObject);
        EXPECT_EQ(pressed, 1);
        UIWindowDialog::openSimpleDialog("Saved", false);
        click(behindObject);
        EXPECT_EQ(pressed, 2);
        ASSERT_EQ(openDialogs().size(), 1u);
        // The notice has to be gone before the next scene type is tried, or that pass would find
        // two dialogs open.
        frames(150);  // the notice leaves
    }
}

TEST_F(WindowTest, TheValueRowShowsTheCurrencysIconAndKeepsTheScaleForOtherTypes) {
    using Type = UIWindowDialog::GameResourceType;
    // Gives each currency a distinct sprite, so that comparing pointers tells exactly which icon
    // was chosen.
    const auto sprite = [](const char* name) { return engine::Sprites::add({name, "", 0, 0, 30, 20, {}}); };
    cached->goldIcon = sprite("gold");
    cached->diamondIcon = sprite("diamond");
    cached->skillPointIcon = sprite("skill_point");
    cached->mileageIcon = sprite("mileage");
    const auto stone = sprite("EquipmentAmplificationStone");
    const auto jewel = sprite("Jewelry");
    // The two item currencies show their etc kinds' icons from the inventory's list.
    using Etc = InventoryManager::InventoryEtcItemType;
    auto& inventory = scene().createObject("Inventory").addComponent<InventoryManager>();
    // The list is indexed by the enum's value, so it gets its full length first, with null for the
    // kinds that this test doesn't use.
    inventory.etcIconList.assign(static_cast<std::size_t>(Etc::Length), nullptr);
    inventory.etcIconList[static_cast<std::size_t>(Etc::EquipmentAmplificationStone)] = stone;
    inventory.etcIconList[static_cast<std::size_t>(Etc::Jewelry)] = jewel;
    struct Case {
        Type type;
        std::shared_ptr<const engine::Sprite> icon;  // null: the icon stays as it was
        float scale;                                 // the scale after the opening
    };
    // The order of the rows is part of the test. Mileage sets no scale and so keeps the 0.7 of the
    // row before it; placed after Diamond it would show 1.2. Exp sets neither icon nor scale and
    // keeps both from JewelryResources.
    const Case cases[] = {
        {Type::Gold, cached->goldIcon, 1.0f},
        {Type::Diamond, cached->diamondIcon, 1.2f},
        {Type::EquipmentAmplification, stone, 0.7f},
        {Type::Mileage, cached->mileageIcon, 0.7f},  // no scale of its own: the last one stays
        {Type::SkillPoint, cached->skillPointIcon, 1.2f},
        {Type::JewelryResources, jewel, 0.7f},
        {Type::Exp, nullptr, 0.7f},
    };
    // Remembers the last icon set, which is what a row without an icon of its own is expected to
    // go on showing.
    std::shared_ptr<const engine::Sprite> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(record::enumName(c.type));
        UIWindowDialog::openDialog("Buy?", UIWindowDialog::DialogType::ValueDelegateOKAndCancelUI, nullptr, c.type, "1,200", false);
        const auto open = openDialogs();
        ASSERT_EQ(open.size(), 1u);
        UIWindowDialog& d = *open[0];
        ASSERT_TRUE(d.valueObject->activeSelf());
        EXPECT_EQ(d.valueText->text(), "1,200");
        if (c.icon) shown = c.icon;
        EXPECT_EQ(d.valueIconImage->sprite(), shown);
        EXPECT_FLOAT_EQ(d.valueIconImage->transform().localScale().x, c.scale);
        // The forced close takes effect at once, so the next row finds this dialog free without
        // running any frames. Reusing the same instance is what lets the icon and scale carry over
        // from row to row.
        d.close(true);
    }
    // Types without a value row hide it.
    UIWindowDialog::openDialog("Hello", UIWindowDialog::DialogType::OkUI, false);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_FALSE(openDialogs()[0]->valueObject->activeSelf());
}

// Yes and no both raise the same counter, so a back key that triggered either action would show
// up.
TEST_F(WindowTest, BackKeyClosesTheTopDialogWithoutItsActions) {
    int ran = 0;
    UIWindowDialog::openDialog("Quit?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, [&] { ++ran; }, [&] { ++ran; },
                               UIWindowDialog::GameResourceType::None, "", false);
    frames(15);
    pressKey(engine::Key::Escape);
    frames(15);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(ran, 0);
    // Paused: nothing.
    window->open(false);
    // While the game is paused the key does nothing even though the window could be closed. After
    // the pause ends, isCanCloseESC is switched off, so the second press tests that flag alone.
    GameManager::isPause = true;
    pressKey(engine::Key::Escape);
    EXPECT_EQ(window->isOpen, true);
    GameManager::isPause = false;
    window->isCanCloseESC = false;
    pressKey(engine::Key::Escape);
    EXPECT_EQ(window->isOpen, true);
}

TEST_F(WindowTest, BackKeyOnTheHudClosesItsMenuFirstThenAsksToLeave) {
    ASSERT_EQ(UIWindowManager::getTopUI(), hud);
    // One press does one thing: the first closes the menu and must not ask anything. Only the
    // second, with the menu already closed and a game mode set, opens the question.
    hud->isOpenedMenuTab = true;
    pressKey(engine::Key::Escape);
    EXPECT_FALSE(hud->isOpenedMenuTab);
    EXPECT_TRUE(openDialogs().empty());
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    pressKey(engine::Key::Escape);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(openDialogs()[0]->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
    // The base tear-down resets the scene type but not the game mode, so the test puts it back
    // itself.
    GameManager::currentGameMode = GameManager::GameModeType::None;
}

// The override counts the press and doesn't call the base method, so the window stays open and the
// back step has no further effect on the scene.
class RecordingCreateCharacter : public UIWindowCreateCharacter {
    VELOR_CLASS(RecordingCreateCharacter)
public:
    int backs = 0;
    void OnClickBack() override { ++backs; }
};
// Counts requests for the next line in the same way, without moving any conversation forward.
class RecordingConversation : public UIWindowConverstation {
    VELOR_CLASS(RecordingConversation)
public:
    int nexts = 0;
    void OnClickNext() override { ++nexts; }
};

// The back key on every kind of screen: the scene, the window on top, a running tutorial and the game
// mode decide what it does.
class BackKeyTest : public WindowTest {
protected:
    // The language is set before the base set-up runs, so that whatever reads it from then on
    // finds the same value. The texts are loaded afterwards, because the table compares the
    // questions with their entries.
    void SetUp() override {
        engine::Prefs::setInt("CurrentLanguage", 2);
        WindowTest::SetUp();
        scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr);
    }
    // The tests here leave the tutorial type and game mode at whatever their last row set; both
    // are static and would reach the next test.
    void TearDown() override {
        TutorialManager::currentTutorialType = TutorialManager::TutorialType::None;
        GameManager::currentGameMode = GameManager::GameModeType::None;
        WindowTest::TearDown();
    }
    // Called from the base SetUp before the window manager starts, so these windows are registered
    // and can become the top of the stack.
    void addWindows() override {
        select = &node("SelectCharacter", {0, 0}, {1280, 720}).addComponent<UIWindowSelectCharacter>();
        create = &node("CreateCharacter", {0, 0}, {1280, 720}).addComponent<RecordingCreateCharacter>();
        conversation = &node("Conversation", {0, 0}, {1280, 720}).addComponent<RecordingConversation>();
    }
    // The open question's dialog, or null.
    UIWindowDialog* question() {
        const auto open = openDialogs();
        return open.empty() ? nullptr : open.back();
    }
    UIWindowSelectCharacter* select = nullptr;
    RecordingCreateCharacter* create = nullptr;
    RecordingConversation* conversation = nullptr;
};

TEST_F(BackKeyTest, TheTableOfScreens) {
    using Scene = GameSceneManager::SceneType;
    using Mode = GameManager::GameModeType;
    // Describes what lies on top when the key is pressed. HudWithMenu and SelectKeptOnEscape are
    // the same windows as Hud and Select with one flag changed.
    enum class Top { Dialog, Hud, HudWithMenu, Select, SelectKeptOnEscape, Create, Conversation, Window };
    struct Case {
        const char* name;
        Scene scene;
        Top top;
        bool tutorial;
        Mode mode;
        const char* asked;             // the question's text key; null when none opens
        // These checks capture the fixture and so can't be plain function pointers. They run after
        // the question, if any, has been checked and answered.
        std::function<void()> check;   // what else the key did (after the question's yes)
    };
    // A window that was never initialised has no value in isOpen and counts as closed.
    const auto isOpen = [](UIWindow* w) { return w->isOpen.value_or(false); };
    // Read a row as scene, top window, tutorial, mode, expected question and remaining effect. In
    // the field row, for example, the HUD is on top, the key asks about returning to character
    // select, yes is given, and after the wait the HUD must be closed. The rows also show
    // precedence: a dialog closes even during a tutorial, but any other top window gives way to
    // the skip question.
    const Case cases[] = {
        {"tutorial, a dialog on top: it closes", Scene::Ingame, Top::Dialog, true, Mode::Field, nullptr,
         [&] { EXPECT_TRUE(openDialogs().empty()); }},
        {"tutorial, the HUD on top: skip question", Scene::Ingame, Top::Hud, true, Mode::Field, "SKIP_TUTORIAL",
         [&] { EXPECT_TRUE(isOpen(hud)); }},
        {"tutorial in the login scene: skip question", Scene::Login, Top::Select, true, Mode::None, "SKIP_TUTORIAL",
         [&] { EXPECT_TRUE(isOpen(select)); }},
        {"login, character select: quit question, then it closes", Scene::Login, Top::Select, false, Mode::None, "QUIT_GAME",
         [&] { EXPECT_FALSE(isOpen(select)); }},
        {"login, character select kept on escape: quit question only", Scene::Login, Top::SelectKeptOnEscape, false,
         Mode::None, "QUIT_GAME", [&] { EXPECT_TRUE(isOpen(select)); }},
        {"login, character creation: its back button", Scene::Login, Top::Create, false, Mode::None, nullptr,
         [&] {
             EXPECT_EQ(create->backs, 1);
             EXPECT_TRUE(isOpen(create));
         }},
        {"login, the conversation on top: closed as any window", Scene::Login, Top::Conversation, false, Mode::None, nullptr,
         [&] {
             EXPECT_EQ(conversation->nexts, 0);
             EXPECT_FALSE(isOpen(conversation));
         }},
        {"in game, the conversation: its next line", Scene::Ingame, Top::Conversation, false, Mode::Field, nullptr,
         [&] {
             EXPECT_EQ(conversation->nexts, 1);
             EXPECT_TRUE(isOpen(conversation));
         }},
        {"in game, the HUD with its menu open: the menu closes", Scene::Ingame, Top::HudWithMenu, false, Mode::Field, nullptr,
         [&] { EXPECT_FALSE(hud->isOpenedMenuTab); }},
        {"field: back to character select", Scene::Ingame, Top::Hud, false, Mode::Field, "DIALOG_RETURN_BACK_SELECT_CHARACTER",
         [&] { EXPECT_FALSE(isOpen(hud)); }},
        {"dungeon: leave it as a failure", Scene::Ingame, Top::Hud, false, Mode::Dungeon, "DIALOG_EXIT_DUNGEON",
         [] { EXPECT_FALSE(DungeonManager::isPlayingDungeon); }},
        {"challenge tower: leave it as a failure", Scene::Ingame, Top::Hud, false, Mode::ChalangeTop, "DIALOG_EXIT_CHALANGE_TOP",
         [] { EXPECT_FALSE(ChalangeTopManager::isPlayingChalangeTop); }},
        {"boss raid: leave it as a failure", Scene::Ingame, Top::Hud, false, Mode::BossRaid, "DIALOG_EXIT_BOSS_RAID",
         [] { EXPECT_FALSE(BossRaidManager::isPlayingBossRaid); }},
        {"no mode: nothing", Scene::Ingame, Top::Hud, false, Mode::None, nullptr, [&] { EXPECT_TRUE(isOpen(hud)); }},
        {"any other window: it closes", Scene::Ingame, Top::Window, false, Mode::Field, nullptr,
         [&] { EXPECT_FALSE(isOpen(window)); }},
    };
    // All rows share one fixture, so each pass first undoes what the previous one opened, closed
    // or set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen: only the HUD open, no question, nothing running.
        for (UIWindowDialog* d : openDialogs()) d->close(true);
        for (UIWindow* w : std::initializer_list<UIWindow*>{window, select, create, conversation}) w->close(true);
        // Forced, because a row that answers yes can leave the HUD closed.
        hud->open(true);
        hud->isOpenedMenuTab = false;
        select->isCanCloseESC = true;
        create->backs = 0;
        conversation->nexts = 0;
        // Starts all three as playing, so that finding a flag false afterwards proves that the yes
        // ended that mode. Without this the check would pass on a flag that was never set.
        DungeonManager::isPlayingDungeon = ChalangeTopManager::isPlayingChalangeTop = BossRaidManager::isPlayingBossRaid = true;
        TutorialManager::currentTutorialType = TutorialManager::TutorialType::None;
        GameSceneManager::currentSceneType = c.scene;
        GameManager::currentGameMode = c.mode;
        frames(15);

        switch (c.top) {
            case Top::Dialog:
                UIWindowDialog::openDialog("Quit?", UIWindowDialog::DialogType::DelegateOKAndCancelUI, [] {}, false);
                break;
            case Top::Hud: break;
            case Top::HudWithMenu: hud->isOpenedMenuTab = true; break;
            // Clears the flag and then opens the same window as the next case, so that the two
            // login rows differ only in whether the key may close it.
            case Top::SelectKeptOnEscape: select->isCanCloseESC = false; [[fallthrough]];
            case Top::Select: select->open(true); break;
            case Top::Create: create->open(true); break;
            case Top::Conversation: conversation->open(true); break;
            case Top::Window: window->open(true); break;
        }
        frames(15);
        // Set only after the windows have opened and settled, so that the tutorial affects the key
        // press alone and not the preparation.
        if (c.tutorial) TutorialManager::currentTutorialType = TutorialManager::TutorialType::Move;
        pressKey(engine::Key::Escape);
        frames(15);

        UIWindowDialog* asked = question();
        if (c.asked == nullptr) {
            // The streamed message is evaluated only when the check fails, and then asked isn't
            // null, so reading its text is allowed here.
            EXPECT_EQ(asked, nullptr) << asked->dialogDescriptionText->text();
        } else {
            ASSERT_NE(asked, nullptr);
            const std::string text = I18NManager::Get(c.asked);
            // An empty text would match an equally empty dialog, and the comparison below would
            // prove nothing.
            ASSERT_FALSE(text.empty()) << c.asked;
            EXPECT_EQ(asked->dialogDescriptionText->text(), text);
            EXPECT_EQ(asked->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
            // The mode questions' yes leaves the mode; the others are left unanswered here.
            if (c.mode != Mode::None && !c.tutorial) {
                asked->OnClickYes();
                // At 60 frames a second this is 1.25 s, a quarter of a second more than the mode
                // needs to end.
                frames(75);  // the mode ends a second later
            }
        }
        c.check();
    }
}

TEST_F(WindowTest, TextEntryAsksAgainForForbiddenOrUnchangedTextAndHandsOverTheRest) {
    // The callback appends to a list, so the test can tell a refused text, which adds nothing,
    // from an accepted one and from one handed over twice.
    std::vector<std::string> answers;
    editText->openEditText("TYPE_NEW_PET_NAME", "Pet", [&](const std::string& s) { answers.push_back(s); }, false);
    frames(15);
    GameObject* ok = editText->gameObject().find("Panel/Ok");
    // The field still holds the preset "Pet". Confirming it unchanged must show the notice and
    // leave the answer list empty.
    clickButton(ok);  // the unchanged preset
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_TRUE(openDialogs()[0]->isSimpleDialog);
    GameObject* field = editText->gameObject().find("Panel/InputField");
    clickButton(field);
    // The count of 3 is the length of "Pet", and the count of 1 further down is that of the
    // blocked letter. Both have to be gone for "Mong" to be the whole answer.
    type("", 3);
    type("ㄱ");  // a lone consonant is a blocked letter
    clickButton(ok);
    EXPECT_TRUE(answers.empty());
    clickButton(field);
    type("", 1);
    type("Mong");
    clickButton(ok);
    // Exactly one entry shows that the two refused attempts were not stored and delivered late.
    EXPECT_EQ(answers, (std::vector<std::string>{"Mong"}));
    frames(15);
    // Only an accepted text closes the window; after a refusal it stays open, which is why the
    // same field could be clicked again above.
    EXPECT_EQ(editText->isOpen, false);
}

TEST_F(WindowTest, BlockingLeavesOnlyTheIgnoredControls) {
    // Any registered button will do as the exception. The list must not be empty, or the loops
    // below would pass without checking anything.
    Button* first = UIWindowManager::m_totalButtonList().empty() ? nullptr : UIWindowManager::m_totalButtonList().front().get();
    ASSERT_NE(first, nullptr);
    UIWindowManager::blockAllButton({first});
    // The exempted button must stay usable and all the others must not. Entries whose button no
    // longer exists give null and are skipped.
    for (auto& r : UIWindowManager::m_totalButtonList()) {
        if (Button* b = r.get()) {
            EXPECT_EQ(b->interactable, b == first);
        }
    }
    // With an empty list of exceptions no selectable may stay usable, in contrast to the button
    // call above.
    UIWindowManager::blockAllSelectable({});
    for (auto& r : UIWindowManager::m_totalSelecableList()) {
        if (auto* s = r.get()) {
            EXPECT_FALSE(s->interactable);
        }
    }
    UIWindowManager::unblockAllButton();
    UIWindowManager::unblockAllSelectable();
    for (auto& r : UIWindowManager::m_totalButtonList()) {
        if (Button* b = r.get()) {
            EXPECT_TRUE(b->interactable);
        }
    }
}

// One check over every window template: every bound reference is set, sibling names are unique
// and every clip event calls something.
TEST(WindowTemplates, EveryTemplateIsWiredWhole) {
    // There is no fixture here, so the test clears the static state itself before and after, and
    // creates its own headless runtime for the templates to be built in.
    engine::StaticReset::resetAll();
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    int checked = 0;
    for (const std::string& name : engine::Templates::names()) {
        // Keeps only names that begin with "UI/": a result other than 0 means the prefix isn't at
        // the start. Templates registered by tests, such as Test/@CarouselPage, are passed over.
        if (name.rfind("UI/", 0) != 0) continue;
        auto tree = engine::Templates::build(name);
        ASSERT_TRUE(tree) << name;
        // Walks the tree with a stack of its own in place of recursion. The plain pointers stay
        // valid because tree lives until the end of the pass.
        std::vector<GameObject*> stack{tree.get()};
        while (!stack.empty()) {
            GameObject* n = stack.back();
            stack.pop_back();
            // A new set for each parent: the same name may appear in different branches, but not
            // twice under one parent, where a lookup by path such as "Panel/Ok" could not tell the
            // two apart.
            std::set<std::string> names;
            for (std::size_t i = 0; i < n->childCount(); ++i) {
                EXPECT_TRUE(names.insert(n->child(i)->name()).second) << name << ": two children named " << n->child(i)->name();
                stack.push_back(n->child(i));
            }
            for (auto* clips : n->getComponents<engine::ui::ClipPlayer>()) {
                for (const auto& clip : clips->clips()) {
                    // An event without an action converts to false. It would do nothing when the
                    // clip reaches it, so the message names the template, clip and event.
                    for (const auto& ev : clip.events) EXPECT_TRUE(static_cast<bool>(ev.action)) << name << ": " << clip.name << "/" << ev.name;
                }
            }
        }
        // Looks for the bindings on the template's root; a template without them is still walked
        // and counted.
        if (auto* bindings = tree->getComponent<UIBindings>()) {
            for (const auto& b : bindings->bindings) EXPECT_TRUE(b.isBound()) << name << ": " << b.name << " is not bound";
        }
        ++checked;
    }
    // Guards against passing with nothing checked, as would happen if no "UI/" template were
    // registered. This file itself relies on two, the text entry window and the dialog.
    EXPECT_GE(checked, 2);
    engine::StaticReset::resetAll();
}

}  // namespace
