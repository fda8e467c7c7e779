// A particle effect: emits, moves and ages particles; a renderer draws them as billboards.
//
// The ParticleSystems service steps every enabled system once a frame in the update stage. Play,
// Stop, Clear and Pause act on the systems of the active child objects too unless told otherwise.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/effects/color_gradient.h"
#include "engine/effects/float_curve.h"
#include "engine/effects/particle.h"
#include "engine/effects/particle_shape.h"
#include "engine/effects/value_range.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SimulationSpace {
    Local, // particles move with the system's transform
    World, // particles stay where they were born
};

// What a system does to its object once it has finished: played, stopped and its last particle gone.
enum class StopAction { None, Disable, Destroy };

enum class StopBehavior {
    StopEmitting,         // live particles finish their lives
    StopEmittingAndClear, // live particles go at once
};

class ParticleSystem : public Behaviour {
public:
    struct Burst {
        float time = 0.f; // seconds into the cycle
        int count = 10;
        int cycles = 1;         // how many times it fires
        float interval = 0.01f; // seconds between its cycles
    };

    struct EmissionModule {
        bool enabled = true;       // off: no particles from the rate or the bursts; Emit still works
        float rateOverTime = 10.f; // particles per second
        std::vector<Burst> bursts;
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        FloatCurve size; // multiplies the start size, over the normalised age
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        ColorGradient color; // multiplies the start colour, over the normalised age
    };

    float duration = 5.f; // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;       // plays each time the component is enabled
    FloatRange startLifetime{5.f}; // seconds
    FloatRange startSpeed{5.f};    // metres per second, along the shape's direction
    FloatRange startSize{1.f};     // metres
    FloatRange startRotation{0.f}; // degrees
    FloatRange rotationSpeed{0.f}; // degrees per second
    ColorRange startColor;
    float gravityModifier = 0.f; // times 9.81 m/s² down in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false; // step with real time, through slow motion and pauses of the game
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None; // Destroy suits one-shot effects made from templates
    EmissionModule emission;
    ParticleShape shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    // What the renderer draws each particle with: a material or texture name it resolves.
    std::string material;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Freezes the particles where they are; Play resumes.
    void Pause(bool withChildren = true);
    // Emits `count` particles at once, playing or not, within maxParticles.
    void Emit(int count);
    // Advances this system alone by `deltaTime` seconds (the service does it every frame).
    void Simulate(float deltaTime);
    // Recomputes the world positions of local-space particles after the transform moved.
    void UpdateWorldPositions();

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    // Playing, with the cycle not over (a one-shot system stops emitting at its duration).
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return time_; }

    // Makes room for as many particles as its emission keeps alive at once, so that its first particles
    // in play allocate nothing (a system tuned after it awoke still grows if it must).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class Fn> void ForSelfAndChildren(bool withChildren, Fn fn);
    void EmitWindow(float from, float to);
    void SpawnOne();
    // How many particles the emission keeps alive at most, within maxParticles.
    size_t SteadyCount() const;
    void Age(float deltaTime);
    void Finish();

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.f;
    float rateCarry_ = 0.f; // fraction of a particle owed by the rate
    bool pausedWhilePlaying_ = false;
    bool finishPending_ = false; // played since the last finish
};

} // namespace engine
