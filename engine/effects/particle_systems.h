// The engine service that steps every enabled particle system and lists them for the renderer.
#pragma once

#include "engine/core/engine_system.h"

#include <vector>

namespace engine {

class Engine;
class ParticleSystem;

class ParticleSystems : public EngineSystem {
public:
    explicit ParticleSystems(Engine&) {}

    // Enabled systems, in the order they were enabled. Systems add and remove themselves.
    const std::vector<ParticleSystem*>& Systems() const { return systems_; }
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);

    // Steps each system with the scaled step, or the real one if it asks for it.
    void Update(float deltaTime, float unscaledDeltaTime) override;
    // Local-space particles follow transforms moved in LateUpdate before anything draws them.
    void LateUpdate() override;

private:
    std::vector<ParticleSystem*> systems_;
    // A system may switch its own object off while it is stepped; its slot empties until the pass ends.
    bool stepping_ = false;
    bool hasHoles_ = false;
};

} // namespace engine
