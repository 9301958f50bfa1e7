#include "engine/backend/sdl/sdl_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// ALSA writes every step of a failed search for a sound card on standard error through its error
// handler. While SDL looks for a device that handler says nothing; the caller tells the outcome.
class QuietAlsaErrors {
public:
    QuietAlsaErrors() {
        // Loaded once for the run: SDL loads the same library, which keeps the handler it was given.
        static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library != nullptr) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler_ != nullptr) setHandler_(&silent);
    }
    ~QuietAlsaErrors() {
        // Back to ALSA's own handler: errors with a device open are worth seeing.
        if (setHandler_ != nullptr) setHandler_(nullptr);
    }
    QuietAlsaErrors(const QuietAlsaErrors&) = delete;
    QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler);
    static void silent(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...) {}

    SetHandler setHandler_ = nullptr;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    const QuietAlsaErrors quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        // Nothing more to look for: the driver's device watch stops before ALSA speaks again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<float> SdlAudioOutput::samplesFor(const AudioClip& clip) {
    if (auto it = cache_.find(clip.name); it != cache_.end()) return it->second;
    std::vector<float> out;
    if (!clip.file.empty()) {
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(clip.file.c_str(), &spec, &buffer, &length) != nullptr) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate_) >= 0) {
                std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
                std::copy(buffer, buffer + length, work.begin());
                cvt.buf = work.data();
                cvt.len = static_cast<int>(length);
                if (SDL_ConvertAudio(&cvt) == 0) {
                    const float* f = reinterpret_cast<const float*>(work.data());
                    out.assign(f, f + cvt.len_cvt / static_cast<int>(sizeof(float)));
                }
            }
            SDL_FreeWAV(buffer);
        }
    }
    if (out.empty()) {
        // A tone whose pitch comes from the clip's name: effects short, music a soft long note.
        unsigned h = 2166136261u;
        for (char c : clip.name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        const bool music = clip.name.rfind("bgm_", 0) == 0;
        const float pitch = music ? 110.0f + (h % 8) * 15.0f : 330.0f + (h % 24) * 40.0f;
        const float seconds = music ? 2.0f : std::clamp(clip.length, 0.05f, 0.25f);
        const int n = static_cast<int>(seconds * rate_);
        out.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / rate_;
            const float envelope = music ? 0.5f + 0.5f * std::sin(t * 3.14159f / seconds) : std::exp(-t * 18.0f);
            out[static_cast<std::size_t>(i)] = (music ? 0.05f : 0.25f) * envelope * std::sin(2.0f * 3.14159265f * pitch * t);
        }
    }
    cache_[clip.name] = out;
    return out;
}

void SdlAudioOutput::started(const AudioSource& source) {
    if (device_ == 0 || !source.clip()) return;
    Voice v;
    v.samples = samplesFor(*source.clip());
    v.loop = source.loop;
    v.volume = source.volume();
    SDL_LockAudioDevice(device_);
    voices_[&source] = std::move(v);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::stopped(const AudioSource& source) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    voices_.erase(&source);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::volumeChanged(const AudioSource& source) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    if (auto it = voices_.find(&source); it != voices_.end()) it->second.volume = source.volume();
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioOutput*>(self)->mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

void SdlAudioOutput::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        for (int i = 0; i < frames && !v.samples.empty(); ++i) {
            if (v.position >= v.samples.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += v.samples[v.position++] * v.volume;
        }
        // A finished one-shot stays silent until its source stops it.
        ++it;
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
