#pragma once

#include <SDL.h>

#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Mixes the playing sources through SDL audio. A clip with a readable WAV file plays that file;
// every other clip plays a short tone of its own, so effects stay audible and tell apart. It starts
// SDL's audio itself and, when no sound device opens, stays closed without a word from the audio
// library (isOpen false).
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    bool isOpen() const { return device_ != 0; }

    void started(const AudioSource& source) override;
    void stopped(const AudioSource& source) override;
    void volumeChanged(const AudioSource& source) override;

private:
    struct Voice {
        std::vector<float> samples;
        std::size_t position = 0;
        bool loop = false;
        float volume = 1;
    };
    static void callback(void* self, Uint8* stream, int length);
    void mix(float* out, int frames);
    std::vector<float> samplesFor(const AudioClip& clip);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::map<const AudioSource*, Voice> voices_;
    std::map<std::string, std::vector<float>> cache_;
};

}  // namespace engine
