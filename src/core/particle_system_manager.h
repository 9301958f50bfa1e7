#pragma once

#include <vector>

#include "core/manager_singleton.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

// Keeps every registered particle system (those of the pooled objects) at GameManager::timeScale.
class ParticleSystemManager : public ManagerSingleton<ParticleSystemManager> {
    VELOR_CLASS(ParticleSystemManager)
public:
    // Registered systems, kept class-wide so that pools made before the manager still count;
    // destroyed systems read null and are skipped.
    static std::vector<engine::Ref<engine::ParticleSystem>>& totalParticleSystemList();

    // Registers a system once.
    static void addParticleSystem(engine::ParticleSystem& particleSystem);
    // Sets every registered system's simulation speed.
    static void setTimeScale(float timeScale);

    void onFrame() override;

private:
    float m_lastTimeScale = 0.0f;
};
