/*
 * Checks how AudioManager loads its clip list, lends pooled sources to effects, plays music and
 * works out volumes. The fixture builds a small scene for each test, with the clip list overridden
 * before the managers are created, and frames() moves time on. A started effect comes back as a
 * record with an index and a source. That source returns to the pool on a stop call or once its
 * time has run out, which the tests follow through the pool's count of objects in use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "units/character_object.h"

namespace {

// Clips of the test: a 0.5 s hit, a 1 s portal, two tracks.
constexpr const char* kClipList =
    "# name\tlength\n"
    "fx_hit\t0.5\n"
    "fx_portal\t1\n"
    "bgm_intro\t60\n"
    "bgm_rirozu\t60\n";

// Lets a test set the current character by hand; the last test places none.
class PlacedCharacterManager : public CharacterManager {
    VELOR_CLASS(PlacedCharacterManager)
public:
    void place(CharacterObject* character) { placed = character; }
    CharacterObject* currentCharacterObject() const override { return placed.get(); }
    engine::Ref<CharacterObject> placed;
};

// A unit as the units subsystem will hand it to the distance rule.
struct FakeCharacter {
    bool isMine = false;
};
struct FakeMonster {};
// Carries the accessors the unit overload of playEffectSound() needs, so no real unit has to be
// built. That overload must be a template, as this type is local to the test. With both pointers
// null it is a unit of nobody.
struct FakeUnit {
    engine::GameObject* object = nullptr;
    const FakeCharacter* character = nullptr;
    const FakeMonster* monster = nullptr;
    const FakeCharacter* myCharacterObject() const { return character; }
    const FakeMonster* myMonsterObject() const { return monster; }
    engine::Transform& transform() const { return object->transform(); }
};

class AudioManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The list is overridden and old clips are dropped before AudioManager exists, so it
        // starts from these five clips and not from those of an earlier test.
        engine::Resources::setOverride(std::string(AudioManager::kClipListResource), kClipList);
        engine::AudioClips::clear();
        engine::Files::setDataPath(folder_.path());
        GameManager::timeScale = 1.0f;
        scene().createObject("GameManager").addComponent<GameManager>();
        scene().createObject("ObjectPool").addComponent<ObjectPool>();
        ObjectPool::CreatePool<engine::AudioSource>(*engine::Templates::base("@AudioObject"), 2, false);
        audio = &scene().createObject("AudioManager").addComponent<AudioManager>();
        characters = &scene().createObject("CharacterManager").addComponent<PlacedCharacterManager>();
    }
    // Overrides, clips and the time scale are static and outlive the scene, so they are reset for
    // the next test.
    void TearDown() override {
        engine::Resources::clearOverrides();
        engine::AudioClips::clear();
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }
    // Named with an underscore because using is a C++ keyword.
    std::size_t using_() { return ObjectPool::instance()->usingCount("@AudioObject"); }
    CharacterObject& placeCharacterAt(engine::Vector3 position) {
        auto& go = scene().createObject("Character");
        go.transform().setPosition(position);
        auto& character = go.addComponent<CharacterObject>();
        characters->place(&character);
        return character;
    }

    test::TempFolder folder_;
    AudioManager* audio = nullptr;
    PlacedCharacterManager* characters = nullptr;
};

// The name decides the kind, so bgm_intro is not found among the effects. An unknown effect gives
// null, and an unknown track leaves the music source silent.
TEST_F(AudioManagerTest, ClipsAreSortedIntoMusicAndEffectsByName) {
    EXPECT_NE(audio->findEffectClip("fx_hit"), nullptr);
    EXPECT_EQ(audio->findEffectClip("bgm_intro"), nullptr);
    ASSERT_NE(audio->findBgmClip("bgm_intro"), nullptr);
    EXPECT_FLOAT_EQ((*audio->findBgmClip("bgm_intro"))->length, 60.0f);
    EXPECT_EQ(AudioManager::playEffectSound("fx_missing", 1.0f), nullptr);
    audio->playBGMSound("bgm_missing", true);
    EXPECT_FALSE(audio->bgmAudioSource().isPlaying());
}

// Sound file names in the clip list are plain names resolved inside the resource folder; a line
// naming a path anywhere else is refused.
TEST_F(AudioManagerTest, ClipFileNamesArePlainNamesInsideTheResourceFolder) {
    // Drops the clips loaded by the fixture, so the lookups below can find only those of the
    // second list.
    engine::AudioClips::clear();
    engine::Resources::setOverride(std::string(AudioManager::kClipListResource),
                                   "fx_good\t1\thit.wav\n"
                                   "fx_up\t1\t../../etc/passwd\n"
                                   "fx_absolute\t1\t/etc/passwd\n"
                                   "fx_sub\t1\tsub/hit.wav\n"
                                   "fx_dot\t1\t..\n"
                                   "fx_silent\t1\n");
    // Refused lines do not fail the load: four of the six are turned down and the call still
    // returns true.
    ASSERT_TRUE(AudioManager::loadAudioClipList());
    const auto good = engine::AudioClips::find("fx_good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->file, engine::Resources::root() + "/audio/hit.wav");
    for (const char* refused : {"fx_up", "fx_absolute", "fx_sub", "fx_dot"}) EXPECT_EQ(engine::AudioClips::find(refused), nullptr) << refused;
    ASSERT_NE(engine::AudioClips::find("fx_silent"), nullptr);
    // The third column is optional; without it the clip exists but has no file.
    EXPECT_TRUE(engine::AudioClips::find("fx_silent")->file.empty());
    // Each refused line is told by its place in the list.
    const std::string log = engine::Files::readAll(DebugManager::logFilePath()).value_or("");
    for (const char* told : {"AudioClipList:2: the clip file '../../etc/passwd' must be a plain file name inside audio/",
                             "AudioClipList:3: the clip file '/etc/passwd'", "AudioClipList:4: the clip file 'sub/hit.wav'",
                             "AudioClipList:5: the clip file '..'"})
        EXPECT_NE(log.find(told), std::string::npos) << told << "\n" << log;
}

TEST_F(AudioManagerTest, OneStartPerClipNamePerFrame) {
    auto first = AudioManager::playEffectSound("fx_hit", 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioManager::playEffectSound("fx_hit", 1.0f), nullptr);
    EXPECT_NE(AudioManager::playEffectSound("fx_portal", 1.0f), nullptr);
    EXPECT_EQ(using_(), 2u);
    frames(1);
    // One frame later the first hit and the portal are still playing, so this start needs a third
    // source.
    auto next = AudioManager::playEffectSound("fx_hit", 1.0f);
    ASSERT_NE(next, nullptr);
    // The refused repeat uses up no index: if the first hit has n, the portal has n + 1 and this
    // one n + 2.
    EXPECT_EQ(next->index, first->index + 2);
    EXPECT_TRUE(next->source->isPlaying());
}

TEST_F(AudioManagerTest, EffectSourcesReturnWhenTheClipHasPlayed) {
    auto hit = AudioManager::playEffectSound("fx_hit", 1.0f);
    ASSERT_NE(hit, nullptr);
    // At 60 frames a second this is 0.33 s, short of the 0.5 s clip, so source and record are
    // still held. The next 20 frames bring it to 0.67 s and both are gone.
    frames(20);
    EXPECT_EQ(using_(), 1u);
    EXPECT_EQ(audio->totalAudioDataList.count(hit->index), 1u);
    frames(20);
    EXPECT_EQ(using_(), 0u);
    EXPECT_TRUE(audio->totalAudioDataList.empty());
}

TEST_F(AudioManagerTest, WhileTimeStandsStillSourcesReturnAfterAHundredthOfTheClip) {
    GameManager::timeScale = 0.0f;
    ASSERT_NE(AudioManager::playEffectSound("fx_portal", 1.0f), nullptr);  // 1 s clip: back after 0.01 s
    // Two frames are about 0.033 s, past the 0.01 s return time but far short of the clip's own 1
    // s.
    frames(2);
    EXPECT_EQ(using_(), 0u);
}

TEST_F(AudioManagerTest, StoppingTwiceRecyclesOnceAndTheScheduledStopFindsNothing) {
    auto hit = AudioManager::playEffectSound("fx_hit", 1.0f);
    auto portal = AudioManager::playEffectSound("fx_portal", 1.0f);
    ASSERT_NE(hit, nullptr);
    engine::AudioSource* source = hit->source.get();
    AudioManager::stopEffectSound(hit);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(using_(), 1u);
    // A second stop and a null record must both leave the count alone; returning the hit twice
    // would upset it while the portal still plays.
    AudioManager::stopEffectSound(hit);
    AudioManager::stopEffectSound(nullptr);
    EXPECT_EQ(using_(), 1u);
    EXPECT_TRUE(portal->source->isPlaying());
    frames(40);  // the hit's scheduled stop passes without touching the portal
    EXPECT_EQ(using_(), 1u);
    EXPECT_TRUE(portal->source->isPlaying());
}

TEST_F(AudioManagerTest, VolumesComeFromThePreferences) {
    EXPECT_FLOAT_EQ(AudioManager::bgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::effectVolume(), 1.0f);
    audio->playBGMSound("bgm_intro", true);
    EXPECT_FLOAT_EQ(audio->bgmAudioSource().volume(), 0.3f);
    AudioManager::setBgmVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->bgmAudioSource().volume(), 0.15f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("BGMVolume"), 0.5f);

    AudioManager::setEffectVolume(0.5f);
    auto hit = AudioManager::playEffectSound("fx_hit", 0.8f);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->source->volume(), 0.4f);
    AudioManager::setEffectVolume(0.0f);
    EXPECT_EQ(AudioManager::playEffectSound("fx_portal", 1.0f), nullptr);
    // At zero effect volume no source is taken; the one in use is the earlier hit.
    EXPECT_EQ(using_(), 1u);
}

// A request for the track already playing is ignored as a whole, loop flag included. After a stop
// the same request is a new start and takes the new flag. A different track replaces the playing
// one without a stop in between.
TEST_F(AudioManagerTest, ThePlayingTrackDoesNotRestartAStoppedOneDoes) {
    audio->playBGMSound("bgm_intro", true);
    engine::AudioSource& music = audio->bgmAudioSource();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    frames(3);
    audio->playBGMSound("bgm_intro", false);
    EXPECT_EQ(music.startCount(), 1);
    EXPECT_TRUE(music.loop);
    music.stop();
    audio->playBGMSound("bgm_intro", false);
    EXPECT_EQ(music.startCount(), 2);
    EXPECT_FALSE(music.loop);
    audio->playBGMSound("bgm_rirozu", true);
    EXPECT_EQ(music.clip()->name, "bgm_rirozu");
    EXPECT_EQ(music.startCount(), 3);
}

// Monsters and other players' characters get 0.3 in place of the requested 0.8, scaled by their
// distance to the current character. The expected values fit 7 / distance capped at 1: 14 away
// gives 0.5, 28 gives 0.25, 3 stays at 1.
TEST_F(AudioManagerTest, EffectsOfUnitsFadeWithDistanceUnlessThePlayerOwnsThem) {
    placeCharacterAt({10, 2, 0});
    auto& casterObject = scene().createObject("Caster");
    const FakeCharacter mine{true};
    const FakeCharacter simulated{false};
    const FakeMonster monster;
    struct Case {
        const char* what;
        const FakeCharacter* character;
        const FakeMonster* monster;
        engine::Vector3 at;
        float expected;
    };
    // The first monster is also 5 off in z. Counting that in would make the distance 14.9 and the
    // factor 0.47, so depth must be left out.
    const Case cases[] = {
        {"monster 14 away", nullptr, &monster, {-4, 2, 5}, 0.5f * 0.3f},
        {"monster 3 away", nullptr, &monster, {10, 5, 0}, 0.3f},
        {"monster on the character", nullptr, &monster, {10, 2, 0}, 0.3f},
        {"own character far away", &mine, nullptr, {-90, 2, 0}, 0.8f},
        {"simulated player 28 away", &simulated, nullptr, {10, 30, 0}, 0.25f * 0.3f},
        {"unit of nobody", nullptr, nullptr, {-90, 2, 0}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        casterObject.transform().setPosition(c.at);
        const FakeUnit unit{&casterObject, c.character, c.monster};
        auto sound = AudioManager::playEffectSound(&unit, "fx_hit", 0.8f);
        ASSERT_NE(sound, nullptr);
        EXPECT_NEAR(sound->source->volume(), c.expected, 1e-6);
        AudioManager::stopEffectSound(sound);
        // A clip name starts once per frame, so without this step the next case would get null.
        frames(1);
    }
    // The null is typed because a bare nullptr gives the template no unit type to deduce.
    const FakeUnit* missing = nullptr;
    auto plain = AudioManager::playEffectSound(missing, "fx_hit", 0.8f);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->source->volume(), 0.8f);
}

TEST_F(AudioManagerTest, WithoutACurrentCharacterFarSoundsPlayAtTheFarFactor) {
    auto& casterObject = scene().createObject("Caster");
    const FakeMonster monster;
    const FakeUnit unit{&casterObject, nullptr, &monster};
    auto sound = AudioManager::playEffectSound(&unit, "fx_hit", 0.8f);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->source->volume(), 0.3f);
}

}  // namespace
