/*
 * Runs keyed clips on scene nodes frame by frame and checks the sampled values, the events fired
 * and when playback stops. Clips are built in code, added to a player and started by name; each
 * frame of 1/60 s then advances the player, which writes its tracks to the nodes and calls the
 * event callbacks. The tests also cover deactivation, looping, speed, and a replaceable game clock
 * shared by all players.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/clip_player.h"
#include "support/ui_driver.h"

namespace {

using engine::ui::Clip;
using engine::ui::ClipPlayer;
using engine::ui::ClipProperty;

class ClipTest : public test::UITest {
protected:
    // The callbacks count into the fixture's members, so a test that makes two players adds both
    // to the same counters.
    ClipPlayer& makePlayer() {
        auto& window = node("Window", {0, 0}, {400, 300});
        node("Panel", {0, 0}, {100, 100}, &window);
        auto& p = window.addComponent<ClipPlayer>();
        Clip open{"Open", 0.25f};
        open.track("", ClipProperty::Alpha, {{0, 0}, {0.25f, 1}})
            .track("Panel", ClipProperty::ScaleX, {{0, 0.5f}, {0.25f, 1}})
            .event(0.1f, "Mid", [this] { ++events; })
            .event(0.25f, "OnOpened", [this] { ++ends; });
        p.addClip(open);
        return p;
    }
    int events = 0;
    int ends = 0;
};

TEST_F(ClipTest, QuarterSecondClipPlaysFor15FramesAndFiresEachEventOnce) {
    ClipPlayer& p = makePlayer();
    ASSERT_TRUE(p.play("Open"));
    int playingFrames = 0;
    for (int i = 0; i < 30; ++i) {
        // Checked before the frame advances, so the count is the number of frames the clip needed:
        // 0.25 s * 60 = 15. The other 15 frames would reveal an event fired twice.
        if (p.isPlaying("Open")) ++playingFrames;
        frames(1);
    }
    EXPECT_EQ(playingFrames, 15);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(engine::ui::effectiveAlpha(p.gameObject()), 1.0f);
    EXPECT_FLOAT_EQ(p.gameObject().find("Panel")->transform().localScale().x, 1.0f);
    EXPECT_FALSE(p.play("Missing"));
}

TEST_F(ClipTest, SamplesInBetweenAndRestartsFromTheStart) {
    ClipPlayer& p = makePlayer();
    p.play("Open");
    frames(6);  // 0.1 s
    EXPECT_NEAR(engine::ui::effectiveAlpha(p.gameObject()), 0.4f, 1e-3f);
    p.play("Open");
    // Play samples the first key at once; no frame has run since the restart.
    EXPECT_NEAR(engine::ui::effectiveAlpha(p.gameObject()), 0.0f, 1e-6f);
    frames(20);
    // The event at 0.1 s fires on the sixth frame, before the restart, and once more after it.
    EXPECT_EQ(events, 2);
}

TEST_F(ClipTest, DeactivationStopsAndPlayOnActivateRestarts) {
    ClipPlayer& p = makePlayer();
    p.defaultClip = "Open";
    p.playOnActivate = true;
    p.play();
    frames(3);
    p.gameObject().setActive(false);
    EXPECT_FALSE(p.isPlaying());
    frames(30);
    // Stopping by deactivation drops the pending end event; it is not fired early.
    EXPECT_EQ(ends, 0);
    p.gameObject().setActive(true);
    EXPECT_TRUE(p.isPlaying("Open"));
    frames(15);
    EXPECT_EQ(ends, 1);
}

TEST_F(ClipTest, AnEventMayStartAnotherClip) {
    ClipPlayer& p = makePlayer();
    Clip close{"Close", 0.1f};
    close.track("Panel", ClipProperty::Active, {{0, 1}, {0.1f, 0}});
    p.addClip(close);
    Clip chain{"Chain", 0.05f};
    // The event falls on the clip's own end, so the player must not let the finishing clip stop
    // the one just started from its callback. Three frames reach 0.05 s, then six more finish
    // Close.
    chain.event(0.05f, "Next", [&p] { p.play("Close"); });
    p.addClip(chain);
    p.play("Chain");
    frames(3);
    EXPECT_TRUE(p.isPlaying("Close"));
    frames(6);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.gameObject().find("Panel")->activeSelf());
}

TEST_F(ClipTest, LoopingClipFiresEveryLoop) {
    ClipPlayer& p = makePlayer();
    Clip pulse{"Pulse", 0.5f, true};
    pulse.event(0.25f, "Beat", [this] { ++events; });
    p.addClip(pulse);
    p.play("Pulse");
    frames(120);  // 2 s
    EXPECT_EQ(events, 4);
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ClipTest, SpeedAndTheGameClockPaceAClip) {
    ClipPlayer& fast = makePlayer();
    fast.speed = 2.0f;
    fast.play("Open");
    // At double speed seven frames reach only 0.233 s of the clip; the eighth passes 0.25.
    frames(8);
    EXPECT_FALSE(fast.isPlaying());
    EXPECT_EQ(ends, 1);

    // The clock is static and the one set below refers to a local variable, so the saved one must
    // be put back before that variable goes away.
    const auto saved = ClipPlayer::currentGameClock();
    float gameFrame = 0.0f;  // a paused game
    // The clock returns the game seconds of one frame, not a running time. Capturing by reference
    // lets the test change the pace while the clip plays.
    ClipPlayer::setGameClock([&gameFrame] { return gameFrame; });
    ClipPlayer& game = makePlayer();
    game.useGameTime = true;
    game.play("Open");
    frames(30);
    EXPECT_TRUE(game.isPlaying("Open"));
    EXPECT_FLOAT_EQ(game.time(), 0.0f);
    gameFrame = 0.5f / 60.0f;  // half speed
    frames(20);
    EXPECT_NEAR(game.time(), 20 * 0.5f / 60.0f, 1e-4f);
    ClipPlayer::setGameClock(saved);
}

TEST_F(ClipTest, WorldTracksMoveTheNodeAndTintItsSpriteAndText) {
    auto& object = scene().createObject("Effect");
    auto& body = scene().createObject("Body", &object);
    auto& sprite = body.addComponent<engine::SpriteRenderer>();
    auto& text = body.addComponent<engine::TextMesh>();
    auto& p = object.addComponent<ClipPlayer>();
    Clip rise{"Rise", 1.0f};
    // Halfway through, at 30 frames, each track gives the mean of its two keys: LocalY (1 + 3) / 2
    // = 2, ColorB (1 + 0.25) / 2 = 0.625. The colour tracks drive the sprite and the text alike.
    rise.track("Body", ClipProperty::LocalX, {{0, 0}, {1, 2}})
        .track("Body", ClipProperty::LocalY, {{0, 1}, {1, 3}})
        .track("Body", ClipProperty::ColorR, {{0, 1}, {1, 0}})
        .track("Body", ClipProperty::ColorG, {{0, 1}, {1, 0.5f}})
        .track("Body", ClipProperty::ColorB, {{0, 1}, {1, 0.25f}})
        .track("Body", ClipProperty::ColorA, {{0, 1}, {1, 0}});
    p.addClip(rise);
    p.play("Rise");
    frames(30);
    EXPECT_NEAR(body.transform().localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(body.transform().localPosition().y, 2.0f, 1e-3f);
    for (const engine::Color& c : {sprite.color, text.color}) {
        EXPECT_NEAR(c.r, 0.5f, 1e-3f);
        EXPECT_NEAR(c.g, 0.75f, 1e-3f);
        EXPECT_NEAR(c.b, 0.625f, 1e-3f);
        EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    }
}

}  // namespace
