/*
 * Advances an effect in a fixed order: live particles age and move first, then the stretch of
 * cycle time covered by the step is emitted, and last the world positions are derived from the
 * simulation positions. Particles born in a step are therefore not aged until the next one. Play,
 * Stop and Pause mainly switch the state, which Simulate then acts on while the component is
 * registered with the ParticleSystems service. A system that was played, has stopped and has lost
 * its last particle runs its stop action once per Play, tracked by finishPending_.
 */
#include "engine/effects/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/effects/particle_systems.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 1e-3f; // keeps a zero-length looping cycle from spinning
} // namespace

namespace {

// Every particle system on `object` and below it, depth first, without gathering them first.
template <class Fn> void ForEachSystemBelow(const GameObject& object, Fn& fn) {
    // An inactive object hides its whole subtree, so active systems further down are not reached
    // either.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
            system && !component->IsPendingDestroy())
            fn(*system);
    for (const auto& child : object.Children())
        ForEachSystemBelow(*child, fn);
}

} // namespace

template <class Fn> void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    auto others = [&](ParticleSystem& system) {
        // The walk starts at this system's own object, so it also finds sibling systems there and
        // this one again; skipping it keeps fn from running on it twice.
        if (&system != this) fn(system);
    };
    ForEachSystemBelow(gameObject(), others);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Resuming keeps the cycle time, the rate carry and the emitting flag. A system paused
        // while stopped falls through instead and starts a fresh cycle.
        if (s.state_ == State::Paused && s.pausedWhilePlaying_) {
            s.state_ = State::Playing;
            return;
        }
        if (s.state_ == State::Playing) return;
        s.state_ = State::Playing;
        s.emitting_ = true;
        s.time_ = 0.f;
        s.rateCarry_ = 0.f;
        s.finishPending_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        // finishPending_ stays set, so the stop action still runs from Simulate once the remaining
        // particles are gone.
        s.state_ = State::Stopped;
        s.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A second Pause must not get further: it would record that the system was not playing,
        // and the next Play would restart the cycle instead of resuming it.
        if (s.state_ == State::Paused) return;
        s.pausedWhilePlaying_ = s.state_ == State::Playing;
        s.state_ = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
    // Simulate returns early while paused, so the new particles get their world positions here.
    UpdateWorldPositions();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused || deltaTime <= 0.f) return;
    // Ageing comes before emission so that a newborn particle keeps its full lifetime and birth
    // position for its first frame.
    Age(deltaTime);
    if (state_ == State::Playing) {
        const float cycle = std::max(duration, kShortestCycle);
        float remaining = deltaTime;
        // A step may cross the end of a cycle, even several times. With a 5 s looping cycle at 4.9
        // s and a step of 0.3 s, this emits [4.9, 5), then starts over and emits [0, 0.2).
        while (remaining > 0.f && emitting_) {
            const float end = time_ + remaining;
            if (end < cycle) {
                EmitWindow(time_, end);
                time_ = end;
                break;
            }
            EmitWindow(time_, cycle);
            remaining = end - cycle;
            if (looping) {
                time_ = 0.f;
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
        // A one-shot system counts as playing until its last particle dies; a looping one keeps
        // emitting_ set and so stays playing even with no particles.
        if (!emitting_ && particles_.empty()) state_ = State::Stopped;
    }
    UpdateWorldPositions();
    // This comes last because the stop action may disable or destroy the object. It also serves
    // systems halted by Stop.
    if (state_ == State::Stopped && particles_.empty() && finishPending_) Finish();
}

void ParticleSystem::Finish() {
    finishPending_ = false;
    switch (stopAction) {
    case StopAction::None:
        break;
    case StopAction::Disable:
        gameObject().SetActive(false);
        break;
    case StopAction::Destroy:
        Destroy(&gameObject());
        break;
    }
}

// Emits what falls due in the cycle time [from, to).
void ParticleSystem::EmitWindow(float from, float to) {
    if (!emission.enabled) return;
    // The fraction left over is carried to the next window, so slow rates still emit at short
    // steps: 10 per second over 0.25 s owes 2.5, which spawns 2 and carries 0.5.
    rateCarry_ += std::max(emission.rateOverTime, 0.f) * (to - from);
    const float due = std::floor(rateCarry_);
    rateCarry_ -= due;
    for (int i = 0; i < static_cast<int>(due); ++i)
        SpawnOne();
    for (const Burst& burst : emission.bursts)
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // The window is half-open, so a burst on the boundary between two windows fires in the
            // later one only, and a burst at time 0 fires at the start of each cycle.
            if (at >= from && at < to)
                for (int i = 0; i < burst.count; ++i)
                    SpawnOne();
        }
}

size_t ParticleSystem::SteadyCount() const {
    float bursts = 0.f;
    for (const Burst& burst : emission.bursts)
        bursts += static_cast<float>(std::max(burst.count, 0) * std::max(burst.cycles, 1));
    // With the default rate of 10 and lifetime of 5 s and no bursts, this gives 50 + 1 = 51. The
    // cap is applied before the cast, and a negative maxParticles counts as 0.
    const float live = std::max(emission.rateOverTime, 0.f) * std::max(startLifetime.max, 0.f) + bursts + 1.f;
    return static_cast<size_t>(std::min(std::ceil(live), static_cast<float>(std::max(maxParticles, 0))));
}

void ParticleSystem::SpawnOne() {
    // At the limit the new particle is dropped; no older one makes way for it.
    if (ParticleCount() >= maxParticles) return;
    // Room for as many as the emission keeps alive at once, made in one go rather than grown.
    if (particles_.size() == particles_.capacity())
        particles_.reserve(std::max(particles_.capacity() * 2, SteadyCount()));
    const ParticleShape::Emission born = shape.Sample();
    Particle p;
    // A lifetime of zero is allowed: the particle stays until the next Age removes it.
    p.startLifetime = std::max(startLifetime.Pick(), 0.f);
    p.remainingLifetime = p.startLifetime;
    const float speed = startSpeed.Pick();
    p.startSize = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.rotationSpeed = rotationSpeed.Pick();
    p.startColor = startColor.Pick();
    if (simulationSpace == SimulationSpace::World) {
        p.simulationPosition = transform().TransformPoint(born.position);
        // The direction is only rotated, so the object's scale does not change the speed.
        p.velocity = transform().Rotation() * born.direction * speed;
    } else {
        p.simulationPosition = born.position;
        p.velocity = born.direction * speed;
    }
    // The curves are evaluated at age 0 here because a newborn particle can be drawn before Age
    // first runs on it.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(0.f) : 1.f);
    p.color =
        p.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(0.f) : glm::vec4(1.f));
    // In local space this is only provisional: Emit and Simulate call UpdateWorldPositions after
    // spawning.
    p.position = p.simulationPosition;
    particles_.push_back(p);
}

void ParticleSystem::Age(float deltaTime) {
    glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // Local particles turn with the object, so world-down is rotated into its space to keep
    // gravity pointing down on a tilted emitter.
    if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().Rotation()) * gravity;
    for (Particle& p : particles_) {
        p.remainingLifetime -= deltaTime;
        // Velocity changes before position, so gravity moves a particle within the same step: at
        // modifier 1 and 0.1 s, velocity drops by 0.981 and position by 0.0981.
        p.velocity += gravity * deltaTime;
        p.simulationPosition += p.velocity * deltaTime;
        p.rotation += p.rotationSpeed * deltaTime;
        // The last step can overshoot death: a 2 s particle at -0.2 s remaining has age 1.1, which
        // is clamped to 1 for the curves.
        const float age = std::clamp(p.NormalizedAge(), 0.f, 1.f);
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(age) : 1.f);
        p.color = p.startColor *
                  (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(age) : glm::vec4(1.f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.f; });
}

void ParticleSystem::UpdateWorldPositions() {
    if (simulationSpace == SimulationSpace::World) {
        for (Particle& p : particles_)
            p.position = p.simulationPosition;
        return;
    }
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    for (Particle& p : particles_)
        p.position = glm::vec3(toWorld * glm::vec4(p.simulationPosition, 1.f));
}

void ParticleSystem::Awake() {
    particles_.reserve(SteadyCount());
}

void ParticleSystem::OnEnable() {
    Engine::Current().Service<ParticleSystems>().Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // The service is looked up with a null check here, unlike in OnEnable, so disabling also works
    // when there is none.
    if (auto* service = Engine::Current().FindService<ParticleSystems>()) service->Remove(this);
    Stop(false, StopBehavior::StopEmittingAndClear);
    // Being disabled is not finishing; a flag left set would run the stop action on the first step
    // after enabling again.
    finishPending_ = false;
}

} // namespace engine
