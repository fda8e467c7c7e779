/*
 * Draws the soft dot used as a particle picture and configures three particle systems that refer
 * to it by name. Each Add function puts a new system on the given object and returns it, so the
 * caller can start it or switch its emission. All three simulate in world space, so particles stay
 * behind when the object moves on, and all fade out through the same gradient helper.
 */
#include "content/effect_presets.h"

#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

constexpr glm::vec4 kDropLight{0.85f, 0.97f, 1.f, 0.95f};
constexpr glm::vec4 kDropDeep{0.35f, 0.8f, 1.f, 0.9f};
constexpr glm::vec4 kDust{0.96f, 0.86f, 0.74f, 0.7f};
constexpr glm::vec4 kDustLight{1.f, 0.95f, 0.88f, 0.6f};

// The colour keys are white from start to end, so only the alpha changes. holdUntil is a fraction
// of a particle's life between 0 and 1: with 0.6, a drop living 1 s keeps its alpha for 0.6 s and
// loses it over the last 0.4 s.
engine::ColorGradient FadeOut(float holdUntil) {
    return engine::ColorGradient({{0.f, glm::vec3(1.f)}, {1.f, glm::vec3(1.f)}},
                                 {{0.f, 1.f}, {holdUntil, 1.f}, {1.f, 0.f}});
}

} // namespace

engine::Image EffectPresets::SoftDotImage(int size) {
    engine::Image image(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the image's centre to the pixel's centre, as a share of a radius one
            // pixel short of the edge. At size 32 the radius is 15 and a pixel in the middle of a
            // side lies 15.5 away, so the border comes out fully transparent. The size has to be
            // above 2 for this radius to be positive.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / (c - 1.f);
            const float t = std::clamp(1.f - d, 0.f, 1.f);
            uint8_t* p = image.Pixel(x, y);
            // White even where the alpha is 0, so a blended or filtered rim does not darken and
            // the particle's own colour decides the tint.
            p[0] = p[1] = p[2] = 255;
            // Smoothstep, flat at the centre and at the rim: halfway out t is 0.5, giving 255 *
            // 0.25 * 2 = 127.5, stored as 128.
            p[3] = static_cast<uint8_t>(std::lround(255.f * t * t * (3.f - 2.f * t)));
        }
    return image;
}

engine::ParticleSystem* EffectPresets::AddSplash(engine::GameObject& object) {
    auto* fx = object.AddComponent<engine::ParticleSystem>();
    fx->duration = 1.f;
    fx->looping = false;
    fx->startLifetime = {0.6f, 1.1f};
    fx->startSpeed = {2.5f, 6.f};
    fx->startSize = {0.12f, 0.3f};
    fx->startColor = {kDropLight, kDropDeep};
    fx->gravityModifier = 1.3f;
    fx->simulationSpace = engine::SimulationSpace::World;
    // Takes effect because the system does not loop; a looping one would not come to its end and
    // the object would stay.
    fx->stopAction = engine::StopAction::Destroy;
    fx->emission.rateOverTime = 0.f;
    // 36 drops at once and 14 more 0.08 s later, so the splash does not look like a single ring;
    // the last can live until 1.18 s.
    fx->emission.bursts = {{0.f, 36, 1, 0.01f}, {0.08f, 14, 1, 0.01f}};
    // The whole sphere: drops thrown downwards start under the surface and are never seen.
    fx->shape.type = engine::ParticleShape::Type::Sphere;
    fx->shape.radius = 0.35f;
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Linear(1.f, 0.4f);
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = FadeOut(0.6f);
    fx->material = kDroplet;
    return fx;
}

engine::ParticleSystem* EffectPresets::AddRideDust(engine::GameObject& object) {
    auto* fx = object.AddComponent<engine::ParticleSystem>();
    fx->duration = 1.f;
    // Looping keeps the system running while nothing is emitted, so switching the emission on
    // works at any moment.
    fx->looping = true;
    fx->startLifetime = {0.5f, 0.9f};
    fx->startSpeed = {0.3f, 0.9f};
    fx->startSize = {0.25f, 0.5f};
    fx->startRotation = {0.f, 360.f};
    fx->rotationSpeed = {-60.f, 60.f};
    fx->startColor = {kDust, kDustLight};
    fx->gravityModifier = -0.03f; // dust drifts up a little
    fx->simulationSpace = engine::SimulationSpace::World;
    fx->emission.enabled = false;
    // At 16 a second and at most 0.9 s of life, about 14 puffs are alive at a time.
    fx->emission.rateOverTime = 16.f;
    fx->shape.type = engine::ParticleShape::Type::Sphere;
    fx->shape.radius = 0.3f;
    fx->sizeOverLifetime.enabled = true;
    // Puffs swell as they fade: one that starts with size 0.5 goes from 0.3 to 0.75.
    fx->sizeOverLifetime.size = engine::FloatCurve::Linear(0.6f, 1.5f);
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = FadeOut(0.3f);
    fx->material = kPuff;
    return fx;
}

engine::ParticleSystem* EffectPresets::AddFootsteps(engine::GameObject& object) {
    auto* fx = object.AddComponent<engine::ParticleSystem>();
    fx->looping = true;
    fx->playOnAwake = false;
    fx->startLifetime = {0.35f, 0.55f};
    fx->startSpeed = {0.2f, 0.6f};
    fx->startSize = {0.12f, 0.24f};
    fx->startColor = {kDust, kDustLight};
    fx->simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 0.f;
    // Two puffs a stride, one per foot, at the pace of the run cycle (0.7 s).
    fx->duration = 0.7f;
    // The bursts lie 0.35 s apart, half the loop, and the next loop's first comes at 0.75 s, again
    // 0.35 s later, so the steps stay even. A change of duration has to move them too.
    fx->emission.bursts = {{0.05f, 3, 1, 0.01f}, {0.4f, 3, 1, 0.01f}};
    fx->shape.type = engine::ParticleShape::Type::Box;
    fx->shape.boxSize = {0.5f, 0.05f, 0.3f};
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Linear(0.7f, 1.4f);
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = FadeOut(0.2f);
    fx->material = kPuff;
    // Added at run time, the system was enabled, and so played, before it was told not to.
    fx->Stop(false, engine::StopBehavior::StopEmittingAndClear);
    return fx;
}

} // namespace Content
