/*
 * Holds the process-wide clock state behind the static Time functions. Beginning a frame sets its
 * delta and advances the time and frame count; each fixed step raises its own count and a flag
 * that stays set until the fixed steps end. Optional callbacks supply real time and UTC, with the
 * frame clock and the system clock as fallbacks.
 */
#include "engine/time/time.h"

#include "engine/core/static_reset.h"

namespace engine {

namespace {
struct ClockState {
    float unscaledDelta = 0.0f;
    double time = 0.0;
    float fixedDelta = 0.02f;
    std::uint64_t frames = 0;
    std::uint64_t fixedSteps = 0;
    bool inFixed = false;
    std::function<double()> realtime;
    std::function<Time::UtcClock::time_point()> utc;
};

// Built on first use, so it is ready even when called during static initialisation.
ClockState& state() {
    static ClockState s;
    return s;
}

const bool registered = StaticReset::add([] { Time::reset(); });
}  // namespace

float Time::unscaledDeltaTime() { return state().unscaledDelta; }
double Time::time() { return state().time; }
float Time::realtimeSinceStartup() {
    auto& s = state();
    return static_cast<float>(s.realtime ? s.realtime() : s.time);
}
float Time::fixedDeltaTime() { return state().fixedDelta; }
// Zero, negative and NaN lengths all fall back to 0.02.
void Time::setFixedDeltaTime(float seconds) { state().fixedDelta = seconds > 0.0f ? seconds : 0.02f; }
std::uint64_t Time::frameCount() { return state().frames; }
std::uint64_t Time::fixedStepCount() { return state().fixedSteps; }
bool Time::inFixedStep() { return state().inFixed; }

Time::UtcClock::time_point Time::utcNow() {
    auto& s = state();
    return s.utc ? s.utc() : UtcClock::now();
}

void Time::setRealtimeSource(std::function<double()> source) { state().realtime = std::move(source); }
void Time::setUtcSource(std::function<UtcClock::time_point()> source) { state().utc = std::move(source); }

void Time::beginFrame(float deltaSeconds) {
    auto& s = state();
    s.unscaledDelta = deltaSeconds;
    s.time += deltaSeconds;
    ++s.frames;
}

void Time::beginFixedStep() {
    auto& s = state();
    s.inFixed = true;
    ++s.fixedSteps;
}

void Time::endFixedSteps() { state().inFixed = false; }

// Also drops the replaced clock sources and the custom fixed step length.
void Time::reset() { state() = ClockState{}; }

}  // namespace engine
