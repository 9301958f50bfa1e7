#pragma once

#include <string>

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
    // Input from a script, used for the next frame in place of (headless) or on top of (window)
    // what the player does.
    virtual void inject(Input::FrameState state) = 0;
    // Saves the last drawn frame as a PNG and tells how many pixels differ from the background;
    // false with a reason where there is no picture.
    virtual bool screenshot(const std::string& path, long& drawnPixels, std::string& error) {
        (void)path;
        drawnPixels = 0;
        error = "this backend draws nothing";
        return false;
    }
    // A short name for logs ("headless", "window").
    virtual const char* name() const = 0;
};

}  // namespace engine
