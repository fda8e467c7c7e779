/*
 * Sets up a particle system that throws all its flakes in a single burst from a cone and lets them
 * fall in world space.
 */
#include "content/confetti_effect.h"

#include "content/effect_presets.h"
#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"

namespace Content {

engine::ParticleSystem* AddConfetti(engine::GameObject& object) {
    auto* fx = object.AddComponent<engine::ParticleSystem>();
    fx->looping = false;
    fx->playOnAwake = false;
    fx->duration = 2.f;
    // Flakes already thrown stay on their own paths if the object moves.
    fx->simulationSpace = engine::SimulationSpace::World;
    fx->startLifetime = {1.2f, 2.f};
    fx->startSpeed = {4.f, 8.f};
    fx->startSize = {0.1f, 0.2f};
    fx->startRotation = {0.f, 360.f};
    fx->rotationSpeed = {-360.f, 360.f};
    fx->startColor = {glm::vec4(1.f, 0.3f, 0.5f, 1.f), glm::vec4(0.3f, 0.8f, 1.f, 1.f)};
    fx->gravityModifier = 0.4f;
    fx->shape.type = engine::ParticleShape::Type::Cone;
    fx->shape.angle = 35;
    fx->emission.rateOverTime = 0;
    // With the rate at zero, this burst of 80 at time 0 is the sole source of flakes.
    fx->emission.bursts = {{0.f, 80}};
    // A picture name, not a material: it has to be registered with the effects drawer.
    fx->material = EffectPresets::kPuff;
    return fx;
}

} // namespace Content
