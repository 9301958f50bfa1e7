#pragma once

#include "engine/render/sprite_renderer.h"

// Keeps every registered particle system's speed at GameManager::timeScale. Only the registration
// the object pools make is declared so far.
class ParticleSystemManager {
public:
    static void addParticleSystem(engine::ParticleSystem& particleSystem);
};
