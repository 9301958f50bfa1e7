/*
 * Checks when an audio source starts, ends, loops and falls silent, without a sound device. The
 * fixture installs an output that records each notification as a line of text, so a test can
 * compare the whole history in order. Playback moves with the headless frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "support/headless_fixture.h"

namespace {

// Remembers what the output was told.
struct RecordingOutput : engine::AudioOutput {
    std::vector<std::string> events;
    void started(const engine::AudioSource& s) override { events.push_back("start " + s.clip()->name); }
    void stopped(const engine::AudioSource& s) override { events.push_back("stop " + s.clip()->name); }
    void volumeChanged(const engine::AudioSource& s) override { events.push_back("volume " + std::to_string(s.volume())); }
};

class AudioSourceTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::AudioOutput::setCurrent(&output);
    }
    void TearDown() override {
        // The output is a member of the fixture, so the engine has to let go of its address before
        // the fixture is destroyed.
        engine::AudioOutput::setCurrent(nullptr);
        HeadlessTest::TearDown();
    }
    RecordingOutput output;
};

TEST_F(AudioSourceTest, OneShotStopsAtItsEndAndLoopsKeepGoing) {
    auto clip = engine::AudioClips::add({"fx_hit", 0.5f, ""});
    auto& once = scene().createObject("once").addComponent<engine::AudioSource>();
    once.setClip(clip);
    once.play();
    // At 60 frames a second the half-second clip takes 30 frames: it still plays after 29 and has
    // ended after one more.
    frames(29);
    EXPECT_TRUE(once.isPlaying());
    frames(1);
    EXPECT_FALSE(once.isPlaying());

    auto& music = scene().createObject("music").addComponent<engine::AudioSource>();
    music.setClip(engine::AudioClips::add({"bgm_intro", 1.0f, ""}));
    music.loop = true;
    music.play();
    frames(150);
    EXPECT_TRUE(music.isPlaying());
    // 150 frames are 2.5 s, which is two whole rounds of the one-second clip and half of the
    // third.
    EXPECT_NEAR(music.time(), 0.5f, 1e-3f);
    EXPECT_EQ(engine::AudioClips::find("fx_hit"), clip);
    EXPECT_EQ(engine::AudioClips::find("fx_none"), nullptr);
}

TEST_F(AudioSourceTest, OutputHearsStartsStopsAndVolumeAndDeactivationStops) {
    auto& s = scene().createObject("s").addComponent<engine::AudioSource>();
    s.setClip(engine::AudioClips::add({"fx_portal", 2.0f, ""}));
    s.play();
    // The volume is limited to 1, and the output hears the limited value; std::to_string writes it
    // with six decimals.
    s.setVolume(1.5f);
    s.gameObject().setActive(false);
    EXPECT_EQ(output.events, (std::vector<std::string>{"start fx_portal", "volume 1.000000", "stop fx_portal"}));
    // An inactive source does not play.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // The refused play() is not counted as a start either.
    EXPECT_EQ(s.startCount(), 1);
}

}  // namespace
