/*
 * Runs the scene sequence and the idle screen protector frame by frame in a headless engine. In
 * the scene tests a fake fade keeps the action it is given, so a test can look at the screens
 * before and after the fade turns opaque; fake windows record the calls they receive. The
 * protector tests instead advance time in fixed half-second frames and queue input. Both fixtures
 * wire the managers while their object is inactive and activate it last. Much of what is checked
 * is static state, such as the current screen type, shared by all code in the process.
 */
#include "core/game_scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cached_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/screen_protect_manager.h"
#include "data/save_records.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "support/headless_fixture.h"
#include "ui/windows/ui_window_loading_ingame_scene.h"
#include "ui/windows/ui_window_select_character.h"
#include "units/joystick_controller.h"

namespace {

using Scene = GameSceneManager::SceneType;

// Holds each fade's end action until the test lets the fade end.
class HeldFade : public FadeUI {
    VELOR_CLASS(HeldFade)
public:
    void fadeIn(std::function<void()> end, float speed) override {
        // std::to_string prints six decimals, so a speed of 1.7 is recorded as "in 1.700000".
        calls.push_back("in " + std::to_string(speed));
        // A second fadeIn before endFadeIn replaces the held action, so the earlier one is dropped
        // without running.
        pendingIn = std::move(end);
    }
    // The end action is not kept or run; the " with action" suffix is the only trace of it, so an
    // entry without the suffix proves that none was passed.
    void fadeOut(std::function<void()> end, float speed) override {
        calls.push_back(std::string("out ") + std::to_string(speed) + (end ? " with action" : ""));
    }
    void endFadeIn() {
        // The action is taken out and the slot cleared before it runs, because it may itself start
        // another fade-in; clearing afterwards would wipe that new action. When nothing is
        // pending, the assertion fails the test but returns from this helper only, so the caller
        // carries on.
        auto end = std::move(pendingIn);
        pendingIn = nullptr;
        ASSERT_TRUE(end);
        end();
    }
    std::vector<std::string> calls;
    std::function<void()> pendingIn;
};

// Replaces close without calling the base class, so just the force flag of each call is kept, in
// call order.
class RecordingLoadingWindow : public UIWindowLoadingIngameScene {
    VELOR_CLASS(RecordingLoadingWindow)
public:
    void close(bool force) override { closes.push_back(force); }
    std::vector<bool> closes;
};

class RecordingSelectWindow : public UIWindowSelectCharacter {
    VELOR_CLASS(RecordingSelectWindow)
public:
    void openCharacterSlot() override { ++slotOpens; }
    void close(bool force) override { closes.push_back(force); }
    int slotOpens = 0;
    std::vector<bool> closes;
};

class SceneSequenceTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        // Kept inactive until the roots, the fade and the windows exist, so that whatever the
        // managers do on activation finds complete wiring.
        managers.setActive(false);
        managers.addComponent<GameManager>();
        cached = &managers.addComponent<CachedManager>();
        scenes = &managers.addComponent<GameSceneManager>();
        // The order matters: the assignments below pick the roots by index, 0 for the intro up to
        // 3 for ingame.
        for (const char* name : {"Intro", "Loading", "Login", "Ingame"}) {
            roots.push_back(&scene().createObject(name));
            roots.back()->setActive(false);
        }
        scenes->introSceneObject = roots[0];
        scenes->loadingSceneObject = roots[1];
        scenes->loginSceneObject = roots[2];
        scenes->ingameSceneObject = roots[3];
        // The fade has an object of its own, outside the four roots, so hiding or destroying a
        // screen does not touch it.
        fade = &scene().createObject("Fade").addComponent<HeldFade>();
        cached->staticFadeUI = fade;
        loadingWindow = &roots[1]->createChild("LoadingWindow").addComponent<RecordingLoadingWindow>();
        selectWindow = &roots[2]->createChild("SelectWindow").addComponent<RecordingSelectWindow>();
        managers.setActive(true);
    }

    // Which roots exist and are shown: "+" shown, "-" hidden, "x" destroyed.
    std::string shown() const {
        // One character per root in the order intro, loading, login, ingame: "x+--" means the
        // intro is destroyed, loading is shown and the other two are hidden.
        std::string out;
        for (const engine::Ref<engine::GameObject>* r :
             {&scenes->introSceneObject, &scenes->loadingSceneObject, &scenes->loginSceneObject, &scenes->ingameSceneObject})
            out += r->get() == nullptr ? 'x' : (r->get()->activeSelf() ? '+' : '-');
        return out;
    }

    // Lets the first frame start the intro and the sequence reach the loading screen.
    void reachLoading() {
        // The first frame requests the intro and ending that fade shows it; the second frame
        // requests loading and ending that fade shows it. The result is "x+--" with no action
        // pending.
        frames(1);
        fade->endFadeIn();
        frames(1);
        fade->endFadeIn();
    }

    CachedManager* cached = nullptr;
    GameSceneManager* scenes = nullptr;
    HeldFade* fade = nullptr;
    RecordingLoadingWindow* loadingWindow = nullptr;
    RecordingSelectWindow* selectWindow = nullptr;
    // Plain pointers that own nothing. The intro and loading roots are destroyed during the
    // sequence, so check those through shown(), which reads the manager's references.
    std::vector<engine::GameObject*> roots;
};

TEST_F(SceneSequenceTest, TheIntroShowsOnTheFirstFrameAndLoadingFollowsOneFrameLater) {
    // The screen type is static, so this also checks that no value was carried over from an
    // earlier test.
    EXPECT_EQ(GameSceneManager::currentSceneType, Scene::None);
    frames(1);
    EXPECT_EQ(GameSceneManager::currentSceneType, Scene::Intro);
    EXPECT_EQ(fade->calls, (std::vector<std::string>{"in 1.700000"}));
    // The type already says Intro while every root is still hidden: it changes with the request,
    // the roots when the fade-in ends.
    EXPECT_EQ(shown(), "----");

    fade->endFadeIn();
    EXPECT_EQ(shown(), "+---");
    EXPECT_EQ(fade->calls.back(), "out 1.700000");
    // Showing the intro must not request loading in the same call; that request comes with the
    // next frame.
    EXPECT_FALSE(fade->pendingIn);

    frames(1);
    EXPECT_EQ(GameSceneManager::currentSceneType, Scene::Loading);
    ASSERT_TRUE(fade->pendingIn);
    EXPECT_EQ(shown(), "+---");  // behind the fade until it is opaque
    fade->endFadeIn();
    EXPECT_EQ(shown(), "x+--");
    // The manager's reference is already empty, but the object is looked up by name only after
    // another frame has run.
    frames(1);
    EXPECT_EQ(scene().find("Intro"), nullptr);
}

TEST_F(SceneSequenceTest, LoginAndIngameRunTheirEntrySteps) {
    reachLoading();
    scenes->changeScene(Scene::Login, false);
    EXPECT_EQ(shown(), "x+--");
    fade->endFadeIn();
    EXPECT_EQ(shown(), "xx+-");
    // Loading is closed with force and its root destroyed, whereas login is later closed without
    // force and merely hidden, so it can be shown again.
    EXPECT_EQ(loadingWindow->closes, std::vector<bool>{true});
    EXPECT_EQ(selectWindow->slotOpens, 1);

    scenes->changeScene(Scene::Ingame, false);
    fade->endFadeIn();
    EXPECT_EQ(shown(), "xx-+");
    EXPECT_EQ(selectWindow->closes, std::vector<bool>{false});
    EXPECT_EQ(GameManager::currentGameMode, GameManager::GameModeType::Field);
    EXPECT_EQ(GameManager::currentGameState, GameManager::GameState::Playing);
}

TEST_F(SceneSequenceTest, TheCurrentScreenIsNotEnteredAgainEvenWithForce) {
    reachLoading();
    // Forced, so login is entered within this call and no endFadeIn is needed before the checks.
    scenes->changeScene(Scene::Login, true);
    const auto fadeCalls = fade->calls.size();
    // Hidden by hand as a probe: entering login again would show the root, so its staying hidden
    // proves that the request was ignored.
    roots[2]->setActive(false);
    for (bool force : {false, true}) {
        scenes->changeScene(Scene::Login, force);
        EXPECT_EQ(fade->calls.size(), fadeCalls);
        EXPECT_EQ(selectWindow->slotOpens, 1);
        EXPECT_FALSE(roots[2]->activeSelf());
    }
}

TEST_F(SceneSequenceTest, AForcedLoginLeavesPlayInTheSameFrameWithoutAFade) {
    reachLoading();
    scenes->changeScene(Scene::Login, false);
    fade->endFadeIn();
    scenes->changeScene(Scene::Ingame, false);
    fade->endFadeIn();
    const auto fadeCalls = fade->calls.size();

    scenes->changeScene(Scene::Login, true);
    EXPECT_EQ(GameSceneManager::currentSceneType, Scene::Login);
    EXPECT_EQ(shown(), "xx+-");
    EXPECT_EQ(fade->calls.size(), fadeCalls);
    // One opening from the first entry and one from this return, so the entry steps run on each
    // real entry.
    EXPECT_EQ(selectWindow->slotOpens, 2);
}

TEST_F(SceneSequenceTest, TheLastRequestDuringAFadeDecidesTheScreen) {
    reachLoading();
    scenes->changeScene(Scene::Login, false);
    scenes->changeScene(Scene::Ingame, false);
    fade->endFadeIn();
    // A single endFadeIn settles both requests. Loading ends as "-" rather than the "x" that a
    // login entry leaves, so login's entry steps were skipped, not run and then undone.
    EXPECT_EQ(shown(), "x--+");
}

TEST_F(SceneSequenceTest, WithoutTheStaticFadeTheChangeHappensAtOnce) {
    reachLoading();
    // Clears just the reference; the fake fade still exists but can no longer be reached through
    // it. The unforced request must then finish without endFadeIn.
    cached->staticFadeUI.reset();
    scenes->changeScene(Scene::Login, false);
    EXPECT_EQ(shown(), "xx+-");
}

// ---- the protector ----

class ScreenProtectTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Half a second is exact in binary, so summed frame times do not drift and limits fall on
        // exact frames: 60 seconds is 120 frames.
        backend().setFrameTime(0.5f);
        engine::GameObject& managers = scene().createObject("Managers");
        managers.setActive(false);
        managers.addComponent<GameManager>();
        cached = &managers.addComponent<CachedManager>();
        protector = &managers.addComponent<ScreenProtectManager>();
        panel = &scene().createObject("Protector");
        panel->setActive(false);
        protector->protectObject = panel;
        camera = &scene().createObject("GameCamera");
        cached->ingameCamera = &camera->addComponent<engine::Camera>();
        canvas = &scene().createObject("IngameCanvas");
        cached->ingameSceneUICanvasObject = canvas;
        managers.setActive(true);
        // Set directly, since this fixture has no GameSceneManager to do it. Being in play with
        // the option on is the state in which the protector may rise.
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
        DataManager::currentGameData->isScreenProtectModeOn = true;
    }

    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 1.5 seconds
    // gives 3.5, hence 3 frames.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s / 0.5f + 0.5f)); }
    // Queues input without running a frame, so the caller must do that. The empty state that
    // follows ends the touch, which would otherwise risk restarting the count again.
    void touchOneFrame() {
        engine::Input::FrameState down;
        down.touches.push_back(engine::Touch{0, engine::TouchPhase::Began, {}});
        backend().queueInput(down);
        backend().queueInput(engine::Input::FrameState{});
    }

    CachedManager* cached = nullptr;
    ScreenProtectManager* protector = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenProtectTest, ATouchBeforeTheMinuteRestartsTheCountAlsoWithTheGameStopped) {
    // With time scale zero and the game paused, the idle count can advance only on unscaled time.
    GameManager::timeScale = 0.0f;
    GameManager::setPause(true);
    seconds(59);
    touchOneFrame();
    frames(1);
    EXPECT_FALSE(protector->isOpen());
    // About 118 seconds have now passed in total, yet the protector stays down because the count
    // began again at the touch; one more second completes the minute.
    seconds(59);
    EXPECT_FALSE(protector->isOpen());
    EXPECT_FALSE(panel->activeSelf());
    seconds(1);
    EXPECT_TRUE(protector->isOpen());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ScreenProtectTest, AKeyPressCountsAsATouch) {
    seconds(59);
    engine::Input::FrameState key;
    key.otherKeyDown = true;
    backend().queueInput(key);
    backend().queueInput(engine::Input::FrameState{});
    frames(1);
    seconds(59);
    EXPECT_FALSE(protector->isOpen());
}

TEST_F(ScreenProtectTest, TheCameraGoesOffTwoSecondsAfterRaisingAndComesBackOnLowering) {
    // A nonzero start value makes it visible that the count is cleared.
    JoystickController::receivedOrderCountOnCurrentFrame = 3;
    seconds(60);
    ASSERT_TRUE(protector->isOpen());
    // Three frames after raising, the camera is still on; the fourth reaches two seconds and
    // switches it off.
    seconds(1.5f);
    EXPECT_TRUE(camera->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(JoystickController::receivedOrderCountOnCurrentFrame, 0);
    EXPECT_TRUE(ScreenProtectManager::m_prevIngameCameraState);

    touchOneFrame();
    frames(1);
    EXPECT_FALSE(protector->isOpen());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
}

TEST_F(ScreenProtectTest, LoweringBeforeTheCameraWentOffLeavesTheCameraOn) {
    cached->ingameSceneUICanvasObject.reset();  // nothing else would switch the camera back on
    seconds(60);
    ASSERT_TRUE(protector->isOpen());
    touchOneFrame();
    frames(1);
    EXPECT_FALSE(protector->isOpen());
    EXPECT_TRUE(camera->activeSelf());
    // Runs past the moment at which the two-second wait would have ended.
    seconds(3);
    EXPECT_TRUE(camera->activeSelf());  // the 2-second wait was cancelled
}

TEST_F(ScreenProtectTest, WithTheOptionOffOrOutsidePlayTheProtectorStaysDown) {
    struct Case {
        const char* name;
        bool option;
        GameSceneManager::SceneType screen;
    };
    // Each case changes one condition of the fixture's setup and keeps the other, so either alone
    // must hold the protector down.
    for (const Case c : {Case{"option off", false, GameSceneManager::SceneType::Ingame},
                         Case{"login screen", true, GameSceneManager::SceneType::Login}}) {
        SCOPED_TRACE(c.name);
        DataManager::currentGameData->isScreenProtectModeOn = c.option;
        GameSceneManager::currentSceneType = c.screen;
        // Starting at 30 exposes both errors: a reset would give 0, and counting through the 70
        // seconds below would pass the minute.
        ScreenProtectManager::m_noInputDuration = 30.0f;
        // Raised by hand, so the next frame has to lower it, not merely refrain from raising it.
        protector->setProtect(true);
        EXPECT_TRUE(panel->activeSelf());
        frames(1);
        EXPECT_FALSE(protector->isOpen());
        EXPECT_FALSE(panel->activeSelf());
        seconds(70);
        EXPECT_FALSE(protector->isOpen());
        EXPECT_EQ(ScreenProtectManager::m_noInputDuration, 30.0f);  // neither grows nor resets
    }
}

}  // namespace
