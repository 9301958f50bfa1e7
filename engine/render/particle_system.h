#pragma once

#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace engine {

// A particle effect. Headless runs keep only its state; the desktop draws simple sparks.
class ParticleSystem : public Behaviour {
    VELOR_CLASS(ParticleSystem)
public:
    bool playOnActivate = true;
    bool loop = false;
    float duration = 1.0f;
    float simulationSpeed = 1.0f;
    // The emission shape's scale.
    Vector3 shapeScale = Vector3::one();
    // The colour a particle starts with (the desktop's sparks are drawn in it).
    Color startColor = Color::white();

    void play();
    void stop();
    // Clears and plays from the start.
    void restart();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void onActivate() override;
    void onDeactivate() override;
    void onFrame() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
