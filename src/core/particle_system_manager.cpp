#include "core/particle_system_manager.h"

#include <vector>

#include "engine/core/static_reset.h"

namespace {
std::vector<engine::Ref<engine::ParticleSystem>>& registeredSystems() {
    static std::vector<engine::Ref<engine::ParticleSystem>> list;
    return list;
}
const bool registered = engine::StaticReset::add([] { registeredSystems().clear(); });
}  // namespace

void ParticleSystemManager::addParticleSystem(engine::ParticleSystem& particleSystem) {
    registeredSystems().emplace_back(&particleSystem);
}
