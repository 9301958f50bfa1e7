/*
 * Keeps the application's device settings in one process-wide record that the static setters and
 * getters share. Setting a value only stores it here; quitting is passed on to the current
 * runtime.
 */
#include "engine/app/application.h"

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"

namespace engine {

namespace {

struct Settings {
    bool neverSleep = false;
    int targetFrameRate = 0;
    bool runInBackground = false;
};

Settings& settings() {
    static Settings s;
    // Registered once, on the first call; until then the settings still have their defaults, so a
    // reset has nothing to undo.
    static const bool reset = StaticReset::add([] { s = Settings{}; });
    (void)reset;
    return s;
}

}  // namespace

void Application::setNeverSleep(bool value) { settings().neverSleep = value; }
bool Application::neverSleep() { return settings().neverSleep; }
void Application::setTargetFrameRate(int framesPerSecond) { settings().targetFrameRate = framesPerSecond; }
int Application::targetFrameRate() { return settings().targetFrameRate; }
void Application::setRunInBackground(bool value) { settings().runInBackground = value; }
bool Application::runInBackground() { return settings().runInBackground; }

void Application::quit() {
    // Without a current runtime the call does nothing.
    if (Runtime* runtime = Runtime::current()) runtime->quit();
}

}  // namespace engine
