/*
 * Loads clips into maps by name, plays one music track on the manager's own source and short
 * effects on pooled ones. onCreate has to run before a sound is played, since the lookups read the
 * maps it fills. An effect passes a name lookup and a once-per-frame check, then gets a source and
 * a record in totalAudioDataList. A timer or an early caller hands that record to stopEffectSound,
 * which removes it and recycles the source. Both volumes are kept in the engine's prefs.
 */
#include "core/audio_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/tsv_reader.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "units/character_object.h"

int AudioManager::effectIndex = 0;

namespace {
constexpr float kBgmVolumeFactor = 0.3f;
constexpr float kFarVolumeFactor = 0.3f;
constexpr float kNearDistance = 7.0f;
constexpr const char* kAudioObjectPool = "@AudioObject";

// The index is static and outlives the manager, so it is put back to 0 by the engine's static
// reset.
const bool resetRegistered = engine::StaticReset::add([] { AudioManager::effectIndex = 0; });

// The pooled effect source: one audio source that does not loop.
void buildAudioObject(engine::GameObject& root) {
    auto& source = root.addComponent<engine::AudioSource>();
    source.loop = false;
}
const bool audioObjectRegistered = engine::Templates::add(kAudioObjectPool, buildAudioObject);

// Keys each clip by its own name. Empty entries are skipped, and of two clips with one name the
// first stays and the second is logged.
void buildMap(const std::vector<AudioManager::ClipRef>& list,
              std::unordered_map<std::string, AudioManager::ClipRef>& map) {
    map.clear();
    for (const auto& clip : list) {
        if (!clip) continue;
        if (!map.emplace(clip->name, clip).second) DebugManager::LogError("Duplicate audio clip name " + clip->name);
    }
}
}  // namespace

bool AudioManager::loadAudioClipList() {
    const std::optional<std::string> text = engine::Resources::loadText(kClipListResource);
    if (!text) return false;
    // A bad line is told and skipped; the others still load.
    engine::TsvReader in{std::string(kClipListResource), *text};
    while (in.next()) {
        const auto& cells = in.cells();
        if (cells.size() < 2) {
            in.fail("a clip needs a name and a length");
            continue;
        }
        engine::AudioClip clip;
        clip.name = std::string(cells[0]);
        const std::string_view length = cells[1];
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), clip.length);
        // The end check refuses a number with text after it, such as "1.5s". from_chars also
        // accepts "inf" and "nan", and a NaN would pass the test for less than 0, hence isfinite.
        if (error != std::errc() || end != length.data() + length.size() || !std::isfinite(clip.length) || clip.length < 0) {
            in.fail("the clip length '" + std::string(length) + "' must be a number of seconds, 0 or more");
            continue;
        }
        // A sound file is a plain name inside the resource folder's audio/, like the sprite files.
        if (cells.size() > 2 && !cells[2].empty()) {
            const std::optional<std::string> file = engine::Files::join(engine::Resources::root() + "/audio", cells[2]);
            if (!file) {
                in.fail("the clip file '" + std::string(cells[2]) + "' must be a plain file name inside audio/");
                continue;
            }
            clip.file = *file;
        }
        engine::AudioClips::add(std::move(clip));
    }
    for (const std::string& problem : in.errors()) DebugManager::LogError(problem);
    return true;
}

void AudioManager::onCreate() {
    // Lists already filled are kept as they are. Otherwise the prefix of a clip's name sorts it,
    // and a name with neither prefix enters no list and cannot be played by name.
    if (effectAudioClipList.empty() && bgmAudioClipList.empty()) {
        if (engine::AudioClips::names().empty()) loadAudioClipList();
        for (const std::string& name : engine::AudioClips::names()) {
            if (name.starts_with("fx_"))
                effectAudioClipList.push_back(engine::AudioClips::find(name));
            else if (name.starts_with("bgm_"))
                bgmAudioClipList.push_back(engine::AudioClips::find(name));
        }
    }
    buildMap(effectAudioClipList, m_effectTotalAudioClipData);
    buildMap(bgmAudioClipList, m_bgmTotalAudioClipData);
}

// Ends the once-per-frame rule for the names started so far; the same effect may start again in
// the next frame.
void AudioManager::onLateFrame() { m_playedClipList.clear(); }

float AudioManager::bgmVolume() { return engine::Prefs::getFloat("BGMVolume", 1.0f); }

void AudioManager::setBgmVolume(float value) {
    engine::Prefs::setFloat("BGMVolume", value);
    refreshBGMVolume();
}

float AudioManager::effectVolume() { return engine::Prefs::getFloat("EffectVolume", 1.0f); }

void AudioManager::setEffectVolume(float value) { engine::Prefs::setFloat("EffectVolume", value); }

void AudioManager::refreshBGMVolume() {
    // The stored volume is scaled down for music: a setting of 0.5 reaches the source as 0.15.
    // Without a manager nothing is applied here, and playBGMSound reads the setting when a track
    // starts.
    if (AudioManager* self = instance()) self->bgmAudioSource().setVolume(bgmVolume() * kBgmVolumeFactor);
}

engine::AudioSource& AudioManager::bgmAudioSource() {
    if (engine::AudioSource* source = m_bgmAudioSource.get()) return *source;
    engine::AudioSource* source = gameObject().getComponent<engine::AudioSource>();
    if (source == nullptr) source = &gameObject().addComponent<engine::AudioSource>();
    m_bgmAudioSource = source;
    return *source;
}

// The result points into the map, so it holds only until buildMap clears that map.
const AudioManager::ClipRef* AudioManager::findEffectClip(std::string_view name) const {
    auto it = m_effectTotalAudioClipData.find(std::string(name));
    return it == m_effectTotalAudioClipData.end() ? nullptr : &it->second;
}

const AudioManager::ClipRef* AudioManager::findBgmClip(std::string_view name) const {
    auto it = m_bgmTotalAudioClipData.find(std::string(name));
    return it == m_bgmTotalAudioClipData.end() ? nullptr : &it->second;
}

void AudioManager::playBGMSound(const std::string& bgmName, bool loop) {
    const ClipRef* clip = findBgmClip(bgmName);
    if (clip == nullptr) {
        DebugManager::LogError("BGM key name " + bgmName + " is not found");
        return;
    }
    engine::AudioSource& source = bgmAudioSource();
    // Compares the clip itself. When it is already playing, the call ends here and the loop flag
    // of the running track stays unchanged.
    if (source.clip() == *clip && source.isPlaying()) return;
    source.stop();
    source.setClip(*clip);
    source.loop = loop;
    source.play();
    source.setVolume(bgmVolume() * kBgmVolumeFactor);
}

AudioManager::AudioDataRef AudioManager::playEffectSound(const std::string& effectName, float volumeScale) {
    AudioManager* self = instance();
    if (self == nullptr) return nullptr;
    const ClipRef* clip = self->findEffectClip(effectName);
    if (clip == nullptr) {
        DebugManager::LogError("Effect key name " + effectName + " is not found");
        return nullptr;
    }
    auto& played = self->m_playedClipList;
    if (std::find(played.begin(), played.end(), effectName) != played.end() || effectVolume() <= 0.0f) return nullptr;
    // Noted before the source is spawned, so a failed spawn also uses up the name for this frame.
    // An effect refused for its volume is not noted.
    played.push_back(effectName);

    auto* source = ObjectPool::Spawn<engine::AudioSource>(kAudioObjectPool);
    if (source == nullptr) return nullptr;
    source->setClip(*clip);
    source->setVolume(effectVolume() * volumeScale);
    source->play();

    auto data = std::make_shared<AudioData>();
    data->source = source;
    data->clip = *clip;
    data->index = effectIndex;
    self->totalAudioDataList[data->index] = data;

    const float scale = engine::Time::timeScale() * GameManager::timeScale;
    // The wait is the clip's length times both time scales: a 1.5 second clip at scales 1 and 2
    // waits for 3. The floor of 0.01 keeps the factor above zero when time stands still.
    const float factor = scale >= 0.01f ? scale : 0.01f;
    // The lambda shares ownership of the record, so it stays valid when the caller drops it. After
    // an early stop the timer finds no entry and does nothing.
    Util::waitForSeconds((*clip)->length * factor, [data] { stopEffectSound(data); });

    ++effectIndex;
    return data;
}

float AudioManager::distanceVolumeScale(engine::Vector3 casterPosition) {
    CharacterManager* characters = CharacterManager::instance();
    CharacterObject* current = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (current == nullptr) return kFarVolumeFactor;
    const engine::Vector3 p = current->transform().position();
    const float d = engine::Vector2::distance({p.x, p.y}, {casterPosition.x, casterPosition.y});
    // Full volume up to a distance of 7, then falling: at 14 the ratio is 0.5 and the result 0.15.
    // The test for 0 avoids a division by zero.
    const float near = d <= 0.0f ? 1.0f : std::clamp(kNearDistance / d, 0.0f, 1.0f);
    return near * kFarVolumeFactor;
}

void AudioManager::stopEffectSound(const AudioDataRef& audioData) {
    if (!audioData) return;
    AudioManager* self = instance();
    if (self == nullptr) return;
    auto it = self->totalAudioDataList.find(audioData->index);
    if (it == self->totalAudioDataList.end()) return;
    // Taken before the erase, which ends the iterator. With the entry gone, a second stop of the
    // same record returns above and cannot silence a source the pool has since given to another
    // effect.
    engine::AudioSource* source = it->second->source.get();
    self->totalAudioDataList.erase(it);
    if (source != nullptr) {
        source->stop();
        ObjectPool::Recycle(source);
    }
}
