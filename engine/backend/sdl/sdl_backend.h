#pragma once

#include <memory>
#include <string>

#include "engine/app/backend.h"

namespace engine {

struct WindowOptions {
    std::string title = "Velor";
    int width = 1280;
    int height = 720;
    // Audio off (tests, machines without a sound device).
    bool mute = false;
    // Every frame advances the clocks by 1/60 s however long it took to draw (scripted runs, so
    // that a script's frame counts mean the same on a slow display as on a fast one).
    bool steadyFrames = false;
};

// Opens the game window (drawing, mouse, keyboard, sound, 60 frames per second); nullptr with a
// reason when there is no display or SDL cannot start.
std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options, std::string& error);

}  // namespace engine
