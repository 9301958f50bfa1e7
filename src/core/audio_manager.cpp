#include "core/audio_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/time/clock.h"
#include "units/character_object.h"

int AudioManager::effectIndex = 0;

namespace {
constexpr float kBgmVolumeFactor = 0.3f;
constexpr float kFarVolumeFactor = 0.3f;
constexpr float kNearDistance = 7.0f;
constexpr const char* kAudioObjectPool = "@AudioObject";

const bool resetRegistered = engine::StaticReset::add([] { AudioManager::effectIndex = 0; });

// The pooled effect source: one audio source that does not loop.
void buildAudioObject(engine::GameObject& root) {
    auto& source = root.addComponent<engine::AudioSource>();
    source.loop = false;
}
const bool audioObjectRegistered = engine::Templates::add(kAudioObjectPool, buildAudioObject);

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}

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
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> parts = splitTabs(line);
        if (parts.size() < 2) {
            DebugManager::LogError("Bad audio clip line: " + line);
            continue;
        }
        engine::AudioClip clip;
        clip.name = parts[0];
        const char* first = parts[1].data();
        const auto [end, error] = std::from_chars(first, first + parts[1].size(), clip.length);
        if (error != std::errc() || end != first + parts[1].size() || !std::isfinite(clip.length) || clip.length < 0) {
            DebugManager::LogError("Bad audio clip length: " + line);
            continue;
        }
        // A sound file is a plain name inside the resource folder's audio/, like the sprite files.
        if (parts.size() > 2 && !parts[2].empty()) {
            const std::optional<std::string> file = engine::Files::join(engine::Resources::root() + "/audio", parts[2]);
            if (!file) {
                DebugManager::LogError("Bad audio clip file name (not a plain name): " + line);
                continue;
            }
            clip.file = *file;
        }
        engine::AudioClips::add(std::move(clip));
    }
    return true;
}

void AudioManager::onCreate() {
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

void AudioManager::onLateFrame() { m_playedClipList.clear(); }

float AudioManager::bgmVolume() { return engine::Prefs::getFloat("BGMVolume", 1.0f); }

void AudioManager::setBgmVolume(float value) {
    engine::Prefs::setFloat("BGMVolume", value);
    refreshBGMVolume();
}

float AudioManager::effectVolume() { return engine::Prefs::getFloat("EffectVolume", 1.0f); }

void AudioManager::setEffectVolume(float value) { engine::Prefs::setFloat("EffectVolume", value); }

void AudioManager::refreshBGMVolume() {
    if (AudioManager* self = instance()) self->bgmAudioSource().setVolume(bgmVolume() * kBgmVolumeFactor);
}

engine::AudioSource& AudioManager::bgmAudioSource() {
    if (engine::AudioSource* source = m_bgmAudioSource.get()) return *source;
    engine::AudioSource* source = gameObject().getComponent<engine::AudioSource>();
    if (source == nullptr) source = &gameObject().addComponent<engine::AudioSource>();
    m_bgmAudioSource = source;
    return *source;
}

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
    const float factor = scale >= 0.01f ? scale : 0.01f;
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
    const float near = d <= 0.0f ? 1.0f : std::clamp(kNearDistance / d, 0.0f, 1.0f);
    return near * kFarVolumeFactor;
}

void AudioManager::stopEffectSound(const AudioDataRef& audioData) {
    if (!audioData) return;
    AudioManager* self = instance();
    if (self == nullptr) return;
    auto it = self->totalAudioDataList.find(audioData->index);
    if (it == self->totalAudioDataList.end()) return;
    engine::AudioSource* source = it->second->source.get();
    self->totalAudioDataList.erase(it);
    if (source != nullptr) {
        source->stop();
        ObjectPool::Recycle(source);
    }
}
