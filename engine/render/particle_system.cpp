/*
 * Runs a playback clock on unscaled frame time, halted by stop, deactivation or the end of a
 * non-looping run.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/time/time.h"

namespace engine {

void ParticleSystem::play() {
    // Calling play while already playing keeps the current time.
    if (!playing_) time_ = 0;
    playing_ = true;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::restart() {
    time_ = 0;
    playing_ = true;
}

void ParticleSystem::onActivate() {
    if (playOnActivate) restart();
}

void ParticleSystem::onDeactivate() { playing_ = false; }

void ParticleSystem::onFrame() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime() * simulationSpeed;
    if (time_ >= duration) {
        // The overshoot carries over: with duration 1, time 1.25 continues at 0.25.
        if (loop && duration > 0)
            time_ = std::fmod(time_, duration);
        else
            playing_ = false;
    }
}

}  // namespace engine
