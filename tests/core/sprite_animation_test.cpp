/*
 * Tests how sprites become named animations and how a SpriteAnimation plays them. A manager groups
 * its sprites by names of the form object-animation_number, and a player finds its frames through
 * animationPrefix, so the manager has to exist before anything plays. playAnimation runs a first
 * step at once and the fixed steps go on from there, passing as many frames as their time covers.
 * Frame actions run on the way, and an end action follows the last frame of a play that does not
 * loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sprite_animation.h"
#include "core/sprite_animation_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_fixture.h"

namespace {

using FrameType = SpriteAnimationManager::SpriteAnimationEventFrameType;

SpriteAnimationManager::SpritePtr sprite(std::string name, float w = 10, float h = 20, engine::Vector2 pivot = {5, 0}) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), "", 0, 0, w, h, pivot});
}

std::vector<std::string> names(const std::vector<SpriteAnimationManager::SpritePtr>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) out.push_back(f->name);
    return out;
}

// One fixed step is 1/32 s (exact in binary, and longer than a 1/60 s frame, so no frame runs two).
constexpr float kStep = 1.0f / 32.0f;

// The helpers depend on each other: tower sets renderer, which shown and the actions of logFrames
// read, so tower has to be called first. renderer only points at a component that the scene's
// object holds.
class SpriteAnimationTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Frame times made from this step by a factor of 2, 4 or 1/4 add up exactly, so a frame
        // change falls on a known step.
        engine::Time::setFixedDeltaTime(kStep);
    }

    SpriteAnimationManager& manager(std::vector<std::string> spriteNames) {
        auto& go = scene().createObject("SpriteAnimationManager");
        // The list has to be full before activation, which creates the component and indexes the
        // sprites.
        go.setActive(false);
        auto& m = go.addComponent<SpriteAnimationManager>();
        for (auto& n : spriteNames) m.totalSpriteList.push_back(sprite(std::move(n)));
        go.setActive(true);
        return m;
    }
    // Tower with Idle (3 frames) and Attack (10 frames, listed out of order).
    void towerFrames() {
        manager({"Tower-Attack_10", "Tower-Attack_2", "Tower-Idle_1", "Tower-Attack_1", "Tower-Attack_9", "Tower-Attack_3", "Tower-Idle_3",
                 "Tower-Attack_4", "Tower-Attack_5", "Tower-Idle_2", "Tower-Attack_6", "Tower-Attack_7", "Tower-Attack_8"});
    }
    SpriteAnimation& tower() {
        auto& go = scene().createObject("Tower");
        go.setActive(false);
        renderer = &go.addComponent<engine::SpriteRenderer>();
        auto& a = go.addComponent<SpriteAnimation>();
        a.resetTargets();
        a.animationPrefix = "Tower";
        // Has to be off before activation, which would otherwise play the stored animation.
        a.isPlayOnActivate = false;
        go.setActive(true);
        return a;
    }
    std::string shown() const { return renderer->sprite() ? renderer->sprite()->name : "-"; }
    // Frame actions on the first `count` frames that log the frame shown.
    SpriteAnimationManager::SpriteAnimationEventData logFrames(int count) {
        SpriteAnimationManager::SpriteAnimationEventData events;
        // Keys count from 0. The action asks for the sprite when it runs, so the log also proves
        // that a frame is shown before its action is called.
        for (int i = 0; i < count; ++i) events.addAction(i, [this] { log.push_back(shown()); });
        return events;
    }
    void fixedSteps(std::uint64_t n) {
        // A rendered frame may run no fixed step, so the loop goes by the step count and not by
        // the number of frames. With at most one step per frame it stops exactly at the target.
        const std::uint64_t target = engine::Time::fixedStepCount() + n;
        while (engine::Time::fixedStepCount() < target) frames(1);
    }
    // What is shown now and after each of n further fixed steps.
    std::vector<std::string> shownOver(int n) {
        std::vector<std::string> out{shown()};
        for (int i = 0; i < n; ++i) {
            fixedSteps(1);
            out.push_back(shown());
        }
        return out;
    }

    engine::SpriteRenderer* renderer = nullptr;
    std::vector<std::string> log;
};

TEST_F(SpriteAnimationTest, FramesAreIndexedAndPlayedInNumericOrder) {
    towerFrames();
    auto tower = SpriteAnimationManager::getAnimationSpriteDictionary("Tower");
    ASSERT_TRUE(tower);
    std::vector<std::string> attack;
    // Text order would put _10 before _2; the expected list follows the numbers.
    for (int i = 1; i <= 10; ++i) attack.push_back("Tower-Attack_" + std::to_string(i));
    EXPECT_EQ(names(tower->at("Attack")), attack);
    EXPECT_EQ(names(tower->at("Idle")), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_3"}));

    // this-> is needed because the local dictionary named tower hides the method.
    auto& a = this->tower();
    EXPECT_EQ(a.getAnimationCount("Attack"), 10);
    a.playAnimation("Attack", kStep, false, logFrames(10), nullptr);
    // The call itself passes frames 1 and 2 and each step one more, so frame 10 comes after 8
    // steps; the other 4 must add nothing to the log.
    fixedSteps(12);
    EXPECT_EQ(log, attack);
    EXPECT_EQ(shown(), "Tower-Attack_10");
    EXPECT_FALSE(a.isPlaying);
}

TEST_F(SpriteAnimationTest, NamesOutsideThePatternAreSkipped) {
    // Tower has no separators, Tower-_3 has no animation name and Tower-Attack_x has no number, so
    // none of these three becomes a frame.
    manager({"Tower", "Tower-_3", "Loose_3", "Tower-Attack_x", "Tower-Attack-Big_2", "Tower-Attack_1_b", "Other-Walk_1"});
    auto tower = SpriteAnimationManager::getAnimationSpriteDictionary("Tower");
    ASSERT_TRUE(tower);
    // Only the second "-"-field counts as the animation, and the frame number ends at a further "_".
    ASSERT_EQ(tower->size(), 1u);
    EXPECT_EQ(names(tower->at("Attack")), (std::vector<std::string>{"Tower-Attack_1_b", "Tower-Attack-Big_2"}));
    // "_" without a "-" before it is a content error: the sprite is in no animation.
    auto loose = SpriteAnimationManager::getAnimationSpriteDictionary("Loose_3");
    // Without a "-" the whole name serves as the object, whose dictionary exists but is empty; an
    // unlisted object has none.
    ASSERT_TRUE(loose);
    EXPECT_TRUE(loose->empty());
    EXPECT_FALSE(SpriteAnimationManager::getAnimationSpriteDictionary("Nobody"));
}

TEST_F(SpriteAnimationTest, FrameEventsGoOnTheirFrameIndexes) {
    struct Case {
        int count;
        std::vector<int> indexes;
    };
    // For 7 frames the first, middle and last index are 0, 7 / 2 = 3 and 7 - 1 = 6. Short
    // animations make them coincide, and for a count of 0 all three land on 0 rather than below
    // it.
    for (const Case& c : {Case{7, {0, 3, 6}}, Case{0, {0}}, Case{1, {0}}, Case{2, {0, 1}}}) {
        SCOPED_TRACE(c.count);
        SpriteAnimationManager::SpriteAnimationEventData events;
        std::vector<std::string> ran;
        events.addAction(c.count, FrameType::FirstFrame, [&] { ran.push_back("first"); });
        events.addAction(c.count, FrameType::MiddleFrame, [&] { ran.push_back("middle"); });
        events.addAction(c.count, FrameType::LastFrame, [&] { ran.push_back("last"); });
        std::vector<int> keys;
        for (const auto& [index, action] : events.spriteAnimationEventData) keys.push_back(index);
        EXPECT_EQ(keys, c.indexes);
        // A refused action leaves the first one in place.
        events.spriteAnimationEventData.at(0)();
        EXPECT_EQ(ran, std::vector<std::string>{"first"});
    }
}

TEST_F(SpriteAnimationTest, OncePlaysEndInTheStepOfTheLastFrame) {
    towerFrames();
    auto& a = tower();
    // The first step starts with a full timer and adds its own time: frames 1 and 2 pass at once.
    a.playAnimation("Idle", kStep, false, logFrames(3), [&] { log.push_back("end " + shown()); });
    EXPECT_TRUE(a.isPlaying);
    EXPECT_EQ(log, (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2"}));
    fixedSteps(1);
    // The frame's own action runs before the end action, which still sees the last sprite.
    EXPECT_EQ(log, (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_3", "end Tower-Idle_3"}));
    EXPECT_FALSE(a.isPlaying);
    fixedSteps(5);
    EXPECT_EQ(shown(), "Tower-Idle_3");
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SpriteAnimationTest, LoopsWrapAndLongStepsPassSeveralFrames) {
    towerFrames();
    auto& a = tower();
    a.playAnimation("Idle", 2 * kStep, true);
    // The timer starts at 2 steps and gains 1 in the call: 3 - 2 leaves 1, so frame 1 lasts a
    // single step and the later ones two.
    EXPECT_EQ(shownOver(5), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_2", "Tower-Idle_3", "Tower-Idle_3",
                                                       "Tower-Idle_1"}));
    // Four frames per step (five in the first), each with its action.
    a.playAnimation("Attack", kStep / 4, true, logFrames(10), nullptr);
    // The full timer of 1/4 step plus one whole step makes 5/4, which pays for five frames; later
    // steps pay for four each, giving 9 and then 13 log entries.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(shown(), "Tower-Attack_5");
    fixedSteps(1);
    EXPECT_EQ(log.size(), 9u);
    EXPECT_EQ(shown(), "Tower-Attack_9");
    fixedSteps(1);
    EXPECT_EQ(log.size(), 13u);  // round the loop: frame 10, then 1 .. 3
    EXPECT_EQ(shown(), "Tower-Attack_3");
}

TEST_F(SpriteAnimationTest, AFrameTimeOfZeroOrLessShowsOneFramePerStep) {
    towerFrames();
    auto& a = tower();
    // These values cannot be counted down: taking 0 off a timer never brings it lower, and a
    // comparison with NaN is false. Each step, the one in the call included, therefore shows
    // exactly one frame.
    for (float d : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(d);
        a.playAnimation("Idle", d, true);
        EXPECT_EQ(shownOver(4), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_3", "Tower-Idle_1", "Tower-Idle_2"}));
    }
}

TEST_F(SpriteAnimationTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeRuns) {
    towerFrames();
    auto& a = tower();
    // Only game time stops. Engine steps go on counting, or fixedSteps would never return.
    GameManager::timeScale = 0.0f;
    for (float d : {kStep, 0.0f}) {
        SCOPED_TRACE(d);
        a.playAnimation("Idle", d, true);
        EXPECT_EQ(shownOver(3), (std::vector<std::string>(4, "Tower-Idle_1")));
    }

    a.setCalculateWithTimeScale(false);
    a.playAnimation("Idle", 2 * kStep, true);
    EXPECT_EQ(shownOver(2), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_2"}));

    // Twice the game speed: twice the frame time looks the same.
    a.setCalculateWithTimeScale(true);
    // Each step now adds 2 steps of game time: 4 + 2 - 4 leaves 2, and one step later 4 is reached
    // and frame 2 comes.
    GameManager::timeScale = 2.0f;
    a.playAnimation("Idle", 4 * kStep, true);
    EXPECT_EQ(shownOver(2), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2", "Tower-Idle_2"}));
}

TEST_F(SpriteAnimationTest, UnknownAnimationsLeaveTheRunningOne) {
    towerFrames();
    auto& a = tower();
    a.playAnimation("Idle", 2 * kStep, true);
    fixedSteps(1);
    a.playAnimation("Jump", 0.5f, false);
    EXPECT_TRUE(a.isPlaying);
    EXPECT_EQ(a.animationName, "Idle");
    EXPECT_EQ(a.duration, 2 * kStep);
    EXPECT_EQ(a.getAnimationCount("Jump"), 0);
    // The refused call leaves the timer alone too: frame 2 had just begun and keeps its two steps.
    // A restart would show frame 1.
    EXPECT_EQ(shownOver(2), (std::vector<std::string>{"Tower-Idle_2", "Tower-Idle_2", "Tower-Idle_3"}));

    // An object without frames never plays.
    auto& stray = scene().createObject("Stray").addComponent<SpriteAnimation>();
    stray.animationPrefix = "Stray";
    stray.playAnimation("Idle", true);
    EXPECT_FALSE(stray.isPlaying);
    EXPECT_EQ(stray.getAnimationCount("Idle"), 0);
}

TEST_F(SpriteAnimationTest, RestartStopAndActivation) {
    towerFrames();
    auto& a = tower();
    a.playAnimation("Idle", 2 * kStep, true);
    fixedSteps(1);
    EXPECT_EQ(shown(), "Tower-Idle_2");
    a.playAnimation("Idle", 2 * kStep, true);
    EXPECT_EQ(shown(), "Tower-Idle_1");

    int ends = 0;
    a.playAnimation("Attack", 2 * kStep, false, [&] { ++ends; });
    fixedSteps(2);
    // Stopping keeps the sprite on screen and does not run the end action.
    a.stopAnimation();
    EXPECT_FALSE(a.isPlaying);
    EXPECT_EQ(shownOver(12), std::vector<std::string>(13, "Tower-Attack_2"));
    EXPECT_EQ(ends, 0);

    // Played while inactive: it waits, then activation plays the stored animation from its first frame.
    a.gameObject().setActive(false);
    a.playAnimation("Attack", 2 * kStep, true);
    EXPECT_TRUE(a.isPlaying);
    fixedSteps(2);
    EXPECT_EQ(shown(), "Tower-Attack_2");
    a.isPlayOnActivate = true;
    a.gameObject().setActive(true);
    EXPECT_EQ(shownOver(1), (std::vector<std::string>{"Tower-Attack_1", "Tower-Attack_2"}));
    // Deactivation stops the frames; without isPlayOnActivate nothing resumes.
    a.gameObject().setActive(false);
    a.isPlayOnActivate = false;
    a.gameObject().setActive(true);
    // Had the old play gone on, frame 3 would appear on the second of these steps.
    EXPECT_EQ(shownOver(3), std::vector<std::string>(4, "Tower-Attack_2"));
}

TEST_F(SpriteAnimationTest, ActionsMayStartTheNextPlay) {
    towerFrames();
    auto& a = tower();
    // A frame action that switches animation: the replaced play shows nothing more and never ends.
    SpriteAnimationManager::SpriteAnimationEventData events;
    // A quarter-step frame time lets the call pass five frames. The action on the second starts
    // Idle inside that same call, so the three left over must be dropped.
    events.addAction(1, [&] { a.playAnimation("Idle", 2 * kStep, true); });
    a.playAnimation("Attack", kStep / 4, false, events, [] { ADD_FAILURE() << "the replaced play ended"; });
    EXPECT_EQ(a.animationName, "Idle");
    EXPECT_EQ(shownOver(1), (std::vector<std::string>{"Tower-Idle_1", "Tower-Idle_2"}));

    // An end action that chains the next play keeps it playing.
    a.playAnimation("Idle", kStep, false, [&] { a.playAnimation("Attack", 2 * kStep, true); });
    fixedSteps(1);
    // The end action runs inside the finishing step. Clearing isPlaying after it would switch off
    // the new play.
    EXPECT_TRUE(a.isPlaying);
    EXPECT_EQ(a.animationName, "Attack");
    EXPECT_EQ(shownOver(1), (std::vector<std::string>{"Tower-Attack_1", "Tower-Attack_2"}));
}

TEST_F(SpriteAnimationTest, WindowAnimationsSetSpritePivotAndNativeSize) {
    auto& go = scene().createObject("Mgr");
    go.setActive(false);
    auto& m = go.addComponent<SpriteAnimationManager>();
    m.totalSpriteList = {sprite("Glow-Shine_1", 40, 20, {10, 5}), sprite("Glow-Shine_2", 80, 50, {40, 50})};
    go.setActive(true);

    auto& node = scene().createObject("Glow");
    node.setActive(false);
    auto& rect = engine::ui::rectOf(node);
    auto& image = node.addComponent<engine::ui::Image>();
    auto& a = node.addComponent<SpriteAnimation>();
    a.resetTargets();
    a.animationPrefix = "Glow";
    a.animationName = "Shine";
    a.duration = 2 * kStep;
    node.setActive(true);
    EXPECT_TRUE(a.isUIAnimation());
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->name, "Glow-Shine_1");
    // Pivot pixels are divided by the sprite size: 10 / 40 and 5 / 20 give 0.25 each; the second
    // sprite gives 40 / 80 = 0.5 and 50 / 50 = 1.
    EXPECT_EQ(rect.pivot(), (engine::Vector2{0.25f, 0.25f}));
    EXPECT_EQ(rect.size(), (engine::Vector2{40, 20}));
    fixedSteps(1);
    EXPECT_EQ(image.sprite()->name, "Glow-Shine_2");
    EXPECT_EQ(rect.pivot(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(rect.size(), (engine::Vector2{80, 50}));
}

}  // namespace
