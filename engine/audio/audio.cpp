/*
 * Keeps a store of clips by name, a pointer to the current output, and the play state of sources.
 * play() and stop() change the state first and then tell the output, if one is set. Time runs here
 * in advance(), which the runtime calls once a source is activated, so a clip reaches its end even
 * with no output. The output pointer is borrowed: whoever set it must withdraw it before
 * destroying the output.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> c;
    return c;
}
AudioOutput*& output() {
    static AudioOutput* o = nullptr;
    return o;
}
// A static reset empties the store; clips still held through a shared_ptr live on.
const bool registered = StaticReset::add([] { AudioClips::clear(); });
}  // namespace

std::shared_ptr<const AudioClip> AudioClips::add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    // A repeated name replaces the stored clip.
    clips()[shared->name] = shared;
    return shared;
}

std::shared_ptr<const AudioClip> AudioClips::find(std::string_view name) {
    auto it = clips().find(name);
    return it == clips().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [n, c] : clips()) out.push_back(n);
    return out;
}

void AudioClips::clear() { clips().clear(); }

AudioOutput* AudioOutput::current() { return output(); }
void AudioOutput::setCurrent(AudioOutput* o) { output() = o; }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first lets the output hear stopped() while the source still holds the old clip.
    if (playing_) stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_)
        if (AudioOutput* o = output()) o->volumeChanged(*this);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    if (playing_) stop();
    playing_ = true;
    time_ = 0;
    ++starts_;
    if (AudioOutput* o = output()) o->started(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (AudioOutput* o = output()) o->stopped(*this);
}

void AudioSource::advance(float dt) {
    if (!playing_ || !clip_) return;
    time_ += dt;
    if (time_ < clip_->length) return;
    if (loop && clip_->length > 0) {
        // Keeps the overshoot: with length 2, a time of 2.1 goes on at 0.1.
        time_ = std::fmod(time_, clip_->length);
    } else {
        time_ = clip_->length;
        stop();
    }
}

void AudioSource::onActivate() {
    if (Runtime* r = Runtime::current()) systemId_ = r->addAnimationSystem([this] { advance(Time::unscaledDeltaTime()); });
}

void AudioSource::onDeactivate() {
    stop();
    if (Runtime* r = Runtime::current(); r != nullptr && systemId_ != 0) r->removeAnimationSystem(systemId_);
    systemId_ = 0;
}

}  // namespace engine
