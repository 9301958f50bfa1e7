/*
 * Passes changes of the game's time scale on to the listed particle systems: the object pools fill
 * the static list, and onFrame compares GameManager::timeScale with the last value it saw, calling
 * setTimeScale only when they differ.
 */
#include "core/particle_system_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/core/static_reset.h"

namespace {
const bool registered = engine::StaticReset::add([] { ParticleSystemManager::totalParticleSystemList().clear(); });
}  // namespace

std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystemManager::totalParticleSystemList() {
    static std::vector<engine::Ref<engine::ParticleSystem>> list;
    return list;
}

void ParticleSystemManager::addParticleSystem(engine::ParticleSystem& particleSystem) {
    auto& list = totalParticleSystemList();
    const bool listed = std::any_of(list.begin(), list.end(), [&](const engine::Ref<engine::ParticleSystem>& r) {
        return r.get() == &particleSystem;
    });
    if (!listed) list.emplace_back(&particleSystem);
}

void ParticleSystemManager::setTimeScale(float timeScale) {
    for (const auto& ref : totalParticleSystemList())
        if (engine::ParticleSystem* system = ref.get()) system->simulationSpeed = timeScale;
}

void ParticleSystemManager::onFrame() {
    // The remembered value starts at 0, so a first frame with a scale of 1 already updates the
    // listed systems.
    if (GameManager::timeScale == m_lastTimeScale) return;
    m_lastTimeScale = GameManager::timeScale;
    setTimeScale(m_lastTimeScale);
}
