/*
 * Holds the enabled particle systems and drives them in two passes: Update ages and emits, then
 * LateUpdate places local-space particles again with the transforms as they stand by then.
 */
#include "engine/effects/particle_systems.h"

#include "engine/effects/particle_system.h"

#include <algorithm>

namespace engine {

void ParticleSystems::Add(ParticleSystem* system) {
    // Adding a system twice has no effect, so it is stepped once per pass.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSystems::Remove(ParticleSystem* system) {
    std::erase(systems_, system);
}

void ParticleSystems::Update(float deltaTime, float unscaledDeltaTime) {
    for (ParticleSystem* system : systems_)
        system->Simulate(system->useUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void ParticleSystems::LateUpdate() {
    for (ParticleSystem* system : systems_)
        if (system->simulationSpace == SimulationSpace::Local && system->ParticleCount() > 0)
            system->UpdateWorldPositions();
}

} // namespace engine
