#pragma once

namespace engine {

// What the game asks of the device: screen sleep, frame rate, background running, quitting.
// On the desktop and headless these are recorded; the window backend may act on them.
class Application {
public:
    // Keeps the screen from dimming or sleeping.
    static void setNeverSleep(bool value);
    static bool neverSleep();
    // The frame rate the game asks for (0: the backend's own).
    static void setTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    // Keeps running while the application is in the background.
    static void setRunInBackground(bool value);
    static bool runInBackground();
    // Frees resources nothing references any more, then collects garbage (nothing to do here).
    static void unloadUnusedAssets() {}
    // Quits the running application.
    static void quit();
};

}  // namespace engine
