#pragma once

#include <string>

#include "core/singleton.h"

// Music and effect sounds. Only the call the game life cycle makes is declared so far.
class AudioManager : public Singleton<AudioManager> {
    VELOR_CLASS(AudioManager)
public:
    // Switches the music to the clip bgmName.
    virtual void playBGMSound(const std::string& /*bgmName*/, bool /*loop*/) {}
};
