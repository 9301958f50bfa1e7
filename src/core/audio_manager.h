#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

// Music and effect sounds, chosen by clip name: one music source on the manager's own object,
// effects on pooled "@AudioObject" sources that go back to the pool when their clip has played.
class AudioManager : public Singleton<AudioManager> {
    VELOR_CLASS(AudioManager)
public:
    using ClipRef = std::shared_ptr<const engine::AudioClip>;

    // One playing effect sound; the caller may stop it early with stopEffectSound.
    struct AudioData {
        engine::Ref<engine::AudioSource> source;
        ClipRef clip;
        int index = 0;
    };
    using AudioDataRef = std::shared_ptr<AudioData>;

    // The index the next effect sound gets.
    static int effectIndex;

    // All clips; filled from the clip list resource at creation when empty.
    std::vector<ClipRef> effectAudioClipList;
    std::vector<ClipRef> bgmAudioClipList;

    // Effect sounds still playing, by index.
    std::map<int, AudioDataRef> totalAudioDataList;

    // Name of the clip list resource: lines of name, length in seconds and an optional file.
    static constexpr std::string_view kClipListResource = "AudioClipList";
    // Reads the clip list resource into engine::AudioClips; false when it is missing.
    static bool loadAudioClipList();

    void onCreate() override;
    void onLateFrame() override;

    // Music volume ("BGMVolume", default 1); setting it applies to the music source at once.
    static float bgmVolume();
    static void setBgmVolume(float value);
    // Effect volume ("EffectVolume", default 1), for effects started afterwards.
    static float effectVolume();
    static void setEffectVolume(float value);
    static void refreshBGMVolume();

    // Switches the music to bgmName; the track already playing does not restart.
    virtual void playBGMSound(const std::string& bgmName, bool loop);

    // Plays an effect once; nullptr when the name is unknown, the clip already started this frame
    // or the effect volume is off.
    static AudioDataRef playEffectSound(const std::string& effectName, float volumeScale);

    // An effect caused by a unit: plain for the player's own units (and a missing caster), quieter
    // with the distance from the current character for monsters and simulated players.
    template <class Unit>
    static AudioDataRef playEffectSound(const Unit* caster, const std::string& effectName, float volumeScale) {
        if (caster == nullptr) return playEffectSound(effectName, volumeScale);
        const auto* owner = caster->myCharacterObject();
        const bool plain = (owner == nullptr || owner->isMine) && caster->myMonsterObject() == nullptr;
        if (plain) return playEffectSound(effectName, volumeScale);
        return playEffectSound(effectName, distanceVolumeScale(caster->transform().position()));
    }
    // clamp(7 / d, 0, 1) x 0.3 for a sound at casterPosition, d measured in x and y from the
    // current character; 0.3 without a current character.
    static float distanceVolumeScale(engine::Vector3 casterPosition);

    // Stops an effect early; a record already stopped is ignored.
    static void stopEffectSound(const AudioDataRef& audioData);

    // The clips by name (for tests and tools).
    const ClipRef* findEffectClip(std::string_view name) const;
    const ClipRef* findBgmClip(std::string_view name) const;
    // The music source, added to the manager's object on first use.
    engine::AudioSource& bgmAudioSource();

private:
    std::unordered_map<std::string, ClipRef> m_effectTotalAudioClipData;
    std::unordered_map<std::string, ClipRef> m_bgmTotalAudioClipData;
    std::vector<std::string> m_playedClipList;
    engine::Ref<engine::AudioSource> m_bgmAudioSource;
};
