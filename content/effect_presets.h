// Particle effects of the characters, as presets added to an object: the splash of a rider falling in
// the water, the dust under a carrier carrying the user's rider, and the puffs of its footsteps.
// Particles name their picture: kDroplet and kPuff are soft round dots (SoftDotImage) registered under
// those names with whatever draws particles.
#pragma once

#include "engine/render/image.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Content {

class EffectPresets {
public:
    static constexpr const char* kDroplet = "Droplet";
    static constexpr const char* kPuff = "Puff";

    // A white disc whose alpha falls off smoothly to the rim.
    static engine::Image SoftDotImage(int size = 32);

    // One burst of water drops thrown up and out, falling back under gravity; plays when the object is
    // made and destroys the object when the last drop is gone.
    static engine::ParticleSystem* AddSplash(engine::GameObject& object);
    // A steady trail of dust, left in the world; it plays from the start with its emission off: the
    // carrier switches the emission on while it carries the user's rider.
    static engine::ParticleSystem* AddRideDust(engine::GameObject& object);
    // Small puffs kicked up by the feet; stopped until the carrier plays it when it starts moving.
    static engine::ParticleSystem* AddFootsteps(engine::GameObject& object);
};

} // namespace Content
