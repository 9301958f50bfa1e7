#pragma once

#include <string>
#include <vector>

#include "core/audio_manager.h"

namespace test {

// The names of the effect clips the audio manager started from the effect number seen on, and
// seen moved past them.
inline std::vector<std::string> effectSoundsSince(const AudioManager& audio, int& seen) {
    std::vector<std::string> names;
    for (const auto& [index, data] : audio.totalAudioDataList)
        if (index >= seen) names.push_back(data->clip->name);
    seen = AudioManager::effectIndex;
    return names;
}

}  // namespace test
