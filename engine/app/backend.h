#pragma once

#include "engine/input/input.h"

namespace engine {

class Scene;

// What the runtime needs from a platform: frame timing, input, drawing and the window's life.
class Backend {
public:
    virtual ~Backend() = default;
    // Length of the frame about to run, in seconds.
    virtual float nextFrameTime() = 0;
    // The input for the frame about to run.
    virtual Input::FrameState pollInput() = 0;
    // Draws the scene (headless: nothing).
    virtual void draw(Scene& scene) = 0;
    // True when the user asked to close the application.
    virtual bool quitRequested() { return false; }
    // Focus changes since the last call: 1 gained, -1 lost, 0 none.
    virtual int takeFocusChange() { return 0; }
};

}  // namespace engine
