/*
 * Runs FadeUI on a canvas group frame by frame and checks alpha, timing and when end actions run.
 * A fade lasts 1 / speed seconds of real time, and its first step is taken inside the starting
 * call, so alpha has already moved before the next frame. Starting, joining, stopping or
 * deactivating decides whether a pending end action survives. The fixture also supplies the
 * CachedManager, through which a fade finds the loading text and learns whether it is the in-game
 * fade.
 */
#include "core/fade_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/headless_fixture.h"

namespace {

class FadeUITest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Pause and time scale are static, so they are set here and again in the tear-down to keep
        // one test's values out of the next.
        GameManager::isPause = false;
        GameManager::timeScale = 1.0f;
        scene().createObject("GameManager").addComponent<GameManager>();
        cached = &scene().createObject("CachedManager").addComponent<CachedManager>();
        loadingText = &scene().createObject("LoadingText");
        cached->loadingTextObject = loadingText;
        fadeObject = &scene().createObject("Fade");
        group = &fadeObject->addComponent<engine::ui::CanvasGroup>();
        fade = &fadeObject->addComponent<FadeUI>();
        fade->targetCanvasGroup = group;
        frames(1);  // the frame time reads 0 before the first frame
    }
    void TearDown() override {
        GameManager::isPause = false;
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
    }
    // Frames until done is set (at most limit).
    int framesUntil(const bool& done, int limit = 600) {
        int n = 0;
        // done refers to the flag that the end action sets while frames(1) runs, so it is read
        // anew on each pass; a copy would stay false up to the limit.
        while (!done && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    CachedManager* cached = nullptr;
    engine::GameObject* loadingText = nullptr;
    engine::GameObject* fadeObject = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    FadeUI* fade = nullptr;
};

TEST_F(FadeUITest, ASpeedOfTwoLastsHalfASecondOfRealTimeAlsoWhilePaused) {
    struct Case {
        const char* what;
        bool pause;
        float timeScale;
    };
    for (const Case& c : {Case{"playing", false, 1.0f}, Case{"paused", true, 1.0f}, Case{"halted", false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        GameManager::isPause = c.pause;
        GameManager::timeScale = c.timeScale;
        bool inDone = false;
        fade->fadeIn([&] { inDone = true; }, 2.0f);
        // The first step has been taken already: at speed 2 it is 2 / 60, about 0.03.
        EXPECT_GT(fade->currentAlpha(), 0.0f);
        EXPECT_LT(fade->currentAlpha(), 0.1f);
        // Half a second is 30 frames, and the tolerance of 0.02 s allows about one frame either
        // way. The paused and halted cases must give the same count.
        EXPECT_NEAR(framesUntil(inDone) / 60.0, 0.5, 0.02);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);

        bool outDone = false;
        fade->fadeOut([&] { outDone = true; }, 2.0f);
        EXPECT_NEAR(framesUntil(outDone) / 60.0, 0.5, 0.02);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    }
}

TEST_F(FadeUITest, AFadeInDuringAFadeOutDropsItsEndActionAndStartsFromZero) {
    bool outDone = false;
    bool inDone = false;
    fade->fadeOut([&] { outDone = true; }, 1.0f);
    frames(20);
    // 21 steps, not 20: one inside fadeOut and one for each frame.
    EXPECT_NEAR(group->alpha, 1.0f - 21.0f / 60.0f, 1e-4);
    fade->fadeIn([&] { inDone = true; }, 1.0f);
    EXPECT_NEAR(group->alpha, 1.0f / 60.0f, 1e-4);
    framesUntil(inDone);
    EXPECT_TRUE(inDone);
    // Two seconds are longer than the whole fade-out would have lasted, so its end action would
    // have run by now had it been kept.
    frames(120);
    EXPECT_FALSE(outDone);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(FadeUITest, AJoinedFadeInKeepsTheRunningFadeInAndRunsBothEndActionsInOrder) {
    std::vector<std::string> ends;
    fade->fadeIn([&] { ends.push_back("first"); }, 2.0f);
    frames(10);
    const float alpha = group->alpha;
    fade->joinFadeIn([&] { ends.push_back("joined"); }, 2.0f);
    EXPECT_FLOAT_EQ(group->alpha, alpha);  // not started again
    // 10 + 30 frames exceed the 30 that the first fade needs. A fade restarted by the join would
    // have run both actions from its own beginning.
    frames(30);
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "joined"}));
    // After a fade-out has begun, a joined fade-in starts afresh as fadeIn does.
    bool outDone = false;
    fade->fadeOut([&] { outDone = true; }, 2.0f);
    frames(5);
    fade->joinFadeIn([&] { ends.push_back("after the fade-out"); }, 2.0f);
    // Back at the first step of a new fade-in, 2 / 60, and not continued from where the fade-out
    // stood.
    EXPECT_NEAR(group->alpha, 2.0f / 60.0f, 1e-4);
    frames(40);
    EXPECT_FALSE(outDone);
    EXPECT_EQ(ends.back(), "after the fade-out");
}

TEST_F(FadeUITest, AFadeOutFromZeroStillRunsFromOne) {
    group->alpha = 0.0f;
    fade->fadeOut(nullptr, 1.0f);
    // The starting alpha of 0 is ignored: the fade-out begins at 1 and its first step takes off 1
    // / 60.
    EXPECT_NEAR(group->alpha, 59.0f / 60.0f, 1e-4);
    EXPECT_TRUE(fade->isFading());
}

TEST_F(FadeUITest, StoppingAFadeSkipsItsEndAction) {
    bool done = false;
    fade->fadeIn([&] { done = true; }, 4.0f);
    // At speed 4 the fade needs 15 frames, so it is stopped well before its end; the 60 frames
    // that follow would have finished it.
    frames(3);
    fade->stopFadeRoutine();
    frames(60);
    EXPECT_FALSE(done);
    EXPECT_LT(group->alpha, 1.0f);
}

TEST_F(FadeUITest, AFadeOnAnInactiveObjectDoesNothing) {
    fadeObject->setActive(false);
    bool done = false;
    fade->fadeIn([&] { done = true; }, 2.0f);
    frames(60);
    EXPECT_FALSE(done);
    // The group still has the alpha it was created with, so the refused fade did not take its
    // first step either.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Deactivation during a fade stops it for good.
    fadeObject->setActive(true);
    fade->fadeOut([&] { done = true; }, 2.0f);
    frames(5);
    fadeObject->setActive(false);
    fadeObject->setActive(true);
    frames(60);
    EXPECT_FALSE(done);
}

TEST_F(FadeUITest, ASpeedOfZeroOrLessCompletesAtOnce) {
    for (float speed : {0.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        int runs = 0;
        // No frame is stepped in this loop: the end action and the final alpha both have to come
        // from within the call.
        fade->fadeIn([&] { ++runs; }, speed);
        EXPECT_EQ(runs, 1);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        fade->fadeOut([&] { ++runs; }, speed);
        EXPECT_EQ(runs, 2);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(fade->isFading());
    }
}

TEST_F(FadeUITest, AnEndActionMayStartTheNextFadeOnTheSameObject) {
    bool outDone = false;
    fade->fadeIn([&] { fade->fadeOut([&] { outDone = true; }, 2.0f); }, 2.0f);
    // Two fades of 30 frames each take about 60. More than 50 shows that the second one ran its
    // full length.
    EXPECT_EQ(framesUntil(outDone) > 50, true);
    EXPECT_TRUE(outDone);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The second fade could still be stopped midway.
    bool again = false;
    // Speed 0 ends the fade-in inside its own call, so the fade-out starts while fadeIn is still
    // running. fadeIn must not clear the new fade when it returns, or stopFadeRoutine would have
    // nothing to stop. The fade-out needs 120 frames, and 150 are stepped.
    fade->fadeIn([&] { fade->fadeOut([&] { again = true; }, 0.5f); }, 0.0f);
    EXPECT_TRUE(fade->isFading());
    fade->stopFadeRoutine();
    frames(150);
    EXPECT_FALSE(again);
}

TEST_F(FadeUITest, TheInGameFadeShowsTheLoadingTextAndEndsTwoFramesLate) {
    // Being the one stored here makes this the in-game fade, which hides the loading text at the
    // start and shows it when opaque.
    cached->ingameFadeUI = fade;
    loadingText->setActive(true);
    bool done = false;
    fade->fadeIn([&] { done = true; }, 3.0f);
    EXPECT_FALSE(loadingText->activeSelf());
    int opaqueFrame = -1;
    int doneFrame = -1;
    for (int frame = 1; frame <= 60 && doneFrame < 0; ++frame) {
        frames(1);
        // Catches the first frame with the text shown; the end action must still be waiting then
        // and follow two frames later.
        if (opaqueFrame < 0 && loadingText->activeSelf()) {
            opaqueFrame = frame;
            EXPECT_FLOAT_EQ(group->alpha, 1.0f);
            EXPECT_FALSE(done);
        }
        if (done) doneFrame = frame;
    }
    ASSERT_GT(opaqueFrame, 0);
    EXPECT_EQ(doneFrame - opaqueFrame, 2);
    EXPECT_TRUE(loadingText->activeSelf());
    fade->fadeOut(nullptr, 3.0f);
    EXPECT_FALSE(loadingText->activeSelf());
}

TEST_F(FadeUITest, OtherFadesLeaveTheLoadingTextOnAFadeOut) {
    loadingText->setActive(true);
    fade->fadeOut(nullptr, 3.0f);
    EXPECT_TRUE(loadingText->activeSelf());
    fade->fadeIn(nullptr, 3.0f);
    EXPECT_FALSE(loadingText->activeSelf());
}

TEST_F(FadeUITest, SetAlphaFallsThroughToTheSpriteWhenTheGroupAlreadyHasIt) {
    auto& renderer = fadeObject->addComponent<engine::SpriteRenderer>();
    fade->targetSpriteRenderer = &renderer;
    renderer.color = {0.2f, 0.4f, 0.6f, 1.0f};
    fade->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Setting the group from 1 to 0.5 was a change, so the sprite is left alone. The second call
    // finds the group at 0.5 already and passes the value on to the sprite, touching its alpha but
    // not its colour.
    EXPECT_FLOAT_EQ(renderer.color.a, 1.0f);
    fade->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(renderer.color.a, 0.5f);
    EXPECT_FLOAT_EQ(renderer.color.r, 0.2f);
    // Values are clamped to 0..1: 3 becomes 1 here, and -2 becomes 0 below, where the sprite is
    // the remaining target.
    fade->setAlpha(3.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    fade->targetCanvasGroup.reset();
    fade->setAlpha(-2.0f);
    EXPECT_FLOAT_EQ(renderer.color.a, 0.0f);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.0f);
    fade->targetSpriteRenderer.reset();
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.0f);
}

TEST_F(FadeUITest, AFadeWithoutATargetStillEndsOnTime) {
    fade->targetCanvasGroup.reset();
    bool done = false;
    fade->fadeIn([&] { done = true; }, 2.0f);
    EXPECT_NEAR(framesUntil(done) / 60.0, 0.5, 0.02);
    // The group is no longer the target and keeps its alpha; the routine still counts its time and
    // runs the end action.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(FadeUITest, ActivationStartsTheConfiguredFade) {
    auto& object = scene().createObject("OnActivate");
    object.setActive(false);
    auto& g = object.addComponent<engine::ui::CanvasGroup>();
    auto& f = object.addComponent<FadeUI>();
    f.targetCanvasGroup = &g;
    // With both flags set the fade-in wins, as the low alpha right after activation shows. The
    // fade-out starts on activation once this flag is cleared.
    f.isFadeInOnActivate = true;
    f.isFadeOutOnActivate = true;
    f.fadeStartingSpeed = 2.0f;
    object.setActive(true);
    EXPECT_TRUE(f.isFading());
    EXPECT_LT(g.alpha, 0.1f);
    frames(40);
    EXPECT_FLOAT_EQ(g.alpha, 1.0f);

    f.isFadeInOnActivate = false;
    object.setActive(false);
    object.setActive(true);
    EXPECT_GT(g.alpha, 0.9f);
    frames(40);
    EXPECT_FLOAT_EQ(g.alpha, 0.0f);
}

}  // namespace
