#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// The engine's clocks. The runtime advances them; tests may replace the real-time and UTC sources.
// Game time (scaled, pausable) belongs to the game, not here.
class Time {
public:
    using UtcClock = std::chrono::system_clock;

    // Length of the current frame in real seconds.
    static float unscaledDeltaTime();
    // Unscaled seconds since start, read at the start of the current frame.
    static double time();
    // Unscaled seconds since start, as float, read now (headless: the frame clock).
    static float realtimeSinceStartup();
    // The physics step length (default 0.02 s).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // The engine's own time scale; the game never changes it.
    static constexpr float timeScale() { return 1.0f; }
    // Frames begun since start (the first frame is 1).
    static std::uint64_t frameCount();
    // Fixed steps run since start.
    static std::uint64_t fixedStepCount();
    // True while fixed steps are being run.
    static bool inFixedStep();
    // The device's UTC clock.
    static UtcClock::time_point utcNow();

    // Replaces the real-time source (seconds since start) and the device UTC source; empty restores.
    static void setRealtimeSource(std::function<double()> source);
    static void setUtcSource(std::function<UtcClock::time_point()> source);

    // Called by the runtime.
    static void beginFrame(float deltaSeconds);
    static void beginFixedStep();
    static void endFixedSteps();
    static void reset();
};

}  // namespace engine
