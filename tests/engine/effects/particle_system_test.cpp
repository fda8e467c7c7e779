/*
 * Runs particle systems inside the engine's frame loop and checks emission, ageing, motion,
 * playback control and clean-up. Particles come from bursts, from a rate over time, or from Emit,
 * which adds them at once without a frame; Step and RunFor then age and move them in frames of
 * 1/60 s. The tests read the outcome through ParticleCount and Particles, and through the
 * ParticleSystems service. The random generator and the time scale are shared state, so tests that
 * depend on them set them first.
 */
#include "engine/effects/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/effects/particle_systems.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    // A system that emits nothing by itself until a test gives it emission.
    ParticleSystem* MakeSystem(const char* name = "Fx", engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Rate and speed are zeroed and the lifetime fixed at one second, so counts and positions
        // change through what a test adds and not through defaults.
        ps->emission.rateOverTime = 0.f;
        ps->startLifetime = 1.f;
        ps->startSpeed = 0.f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesExpireAfterTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->emission.bursts.push_back({0.f, 30});
    Step();
    EXPECT_EQ(ps->ParticleCount(), 30);
    Step(58); // 58/60 s of age
    EXPECT_EQ(ps->ParticleCount(), 30);
    Step(3); // past one second of age
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsRepeatEveryLoopAndStopWithAOneShot) {
    ParticleSystem* looping = MakeSystem("Looping");
    looping->duration = 0.5f;
    looping->startLifetime = 0.2f;
    looping->emission.bursts.push_back({0.1f, 4});
    ParticleSystem* once = MakeSystem("Once");
    once->duration = 0.5f;
    once->looping = false;
    once->startLifetime = 0.2f;
    once->emission.bursts.push_back({0.1f, 4});
    int loopingPeak = 0;
    int loopingBursts = 0, onceBursts = 0;
    int loopingLast = 0, onceLast = 0;
    // Particles live 0.2 s and a cycle lasts 0.5 s, so the count falls back to zero between bursts
    // and a new burst shows as a rise. Counting rises therefore counts bursts, and a peak of 4
    // shows that no two overlapped.
    for (int frame = 0; frame < 90; ++frame) { // 1.5 s: three cycles
        Step();
        if (looping->ParticleCount() > loopingLast) ++loopingBursts;
        if (once->ParticleCount() > onceLast) ++onceBursts;
        loopingLast = looping->ParticleCount();
        onceLast = once->ParticleCount();
        loopingPeak = std::max(loopingPeak, loopingLast);
    }
    EXPECT_EQ(loopingBursts, 3);
    EXPECT_EQ(loopingPeak, 4);
    EXPECT_EQ(onceBursts, 1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(ParticleSystemTest, BurstCyclesFireAtTheirInterval) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = 10.f;
    // The fields are time, count, cycles and interval. Readings at 0.1, 0.2, 0.3 and 0.4 s fall
    // between the firings, which gives 2, 4, 6 and then 6 again once the three cycles are used up.
    // The long lifetime keeps expiry out of the counts.
    ps->emission.bursts.push_back({0.04f, 2, 3, 0.1f}); // at 0.04, 0.14 and 0.24 s
    const int expected[] = {2, 4, 6, 6};
    for (int expectedCount : expected) {
        Step(6); // 0.1 s
        EXPECT_EQ(ps->ParticleCount(), expectedCount);
    }
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadilyUpToMaxParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = 10.f;
    ps->emission.rateOverTime = 30.f;
    RunFor(1.0);
    // One particle of slack covers an emission that falls on the edge of the last frame.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    ps->maxParticles = 40;
    // Two more seconds at 30 a second would bring the total to about 90, and none expires within
    // the 10 s lifetime, so the cap alone holds it at 40.
    RunFor(2.0);
    EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, EmissionSwitchedOffStopsNewParticlesButLetsLiveOnesFinish) {
    ParticleSystem* ps = MakeSystem();
    ps->emission.rateOverTime = 60.f;
    RunFor(0.5);
    const int live = ps->ParticleCount();
    ASSERT_GT(live, 20);
    ps->emission.enabled = false;
    Step();
    EXPECT_LE(ps->ParticleCount(), live);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Switching emission off is not a stop: the system goes on playing, and this is why emission
    // resumes further down without a call to Play.
    EXPECT_TRUE(ps->IsPlaying());
    // The wait is longer than the one-second lifetime, so even a particle born just before the
    // switch has expired.
    RunFor(1.1);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->emission.enabled = true;
    RunFor(0.5);
    EXPECT_GT(ps->ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInWorldSpace) {
    ParticleSystem* ps = MakeSystem();
    ps->gameObject().transform().SetEulerAngles({0.f, 0.f, 180.f}); // upside down: gravity stays world down
    ps->simulationSpace = engine::SimulationSpace::Local;
    ps->gravityModifier = 1.f;
    ps->shape.enabled = false;
    ps->Emit(1);
    RunFor(0.5);
    ASSERT_EQ(ps->ParticleCount(), 1);
    // Particles reports world positions even for a system simulated in local space. In the local
    // frame of the upside-down system this fall would have a positive y.
    const float y = ps->Particles()[0].position.y;
    // Explicit Euler over 30 steps of 1/60 s: 9.81 * dt² * (1 + 2 + ... + 30).
    EXPECT_NEAR(y, -9.81f * (1.f / 3600.f) * 465.f, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesMoveWithTheTransform) {
    ParticleSystem* world = MakeSystem("World");
    world->simulationSpace = engine::SimulationSpace::World;
    world->shape.enabled = false;
    ParticleSystem* local = MakeSystem("Local");
    local->shape.enabled = false;
    world->Emit(1);
    local->Emit(1);
    // This frame runs before the move, so both particles have been simulated at the origin when
    // the transforms jump to x = 5.
    Step();
    world->transform().SetPosition({5.f, 0.f, 0.f});
    local->transform().SetPosition({5.f, 0.f, 0.f});
    Step();
    EXPECT_FLOAT_EQ(world->Particles()[0].position.x, 0.f);
    EXPECT_FLOAT_EQ(local->Particles()[0].position.x, 5.f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveWhileStopAndClearRemovesThem) {
    ParticleSystem* letLive = MakeSystem("LetLive");
    ParticleSystem* clear = MakeSystem("Clear");
    for (ParticleSystem* ps : {letLive, clear})
        ps->emission.rateOverTime = 60.f;
    RunFor(0.5);
    letLive->Stop();
    // Clearing takes effect inside the call, so the count is checked before another frame runs.
    // The other system keeps its particles and merely stops making new ones.
    clear->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    const int live = letLive->ParticleCount();
    EXPECT_GT(live, 0);
    EXPECT_EQ(clear->ParticleCount(), 0);
    EXPECT_FALSE(letLive->IsPlaying());
    EXPECT_FALSE(letLive->IsEmitting());
    Step();
    EXPECT_EQ(clear->ParticleCount(), 0);
    EXPECT_GT(letLive->ParticleCount(), 0);
    EXPECT_LE(letLive->ParticleCount(), live);
    RunFor(1.1);
    EXPECT_EQ(letLive->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesParticlesAndPlayResumes) {
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 1.f;
    // Without a shape the particle leaves along +z, which is the axis checked after resuming.
    ps->shape.enabled = false;
    ps->Emit(1);
    Step(6);
    ps->Pause();
    const glm::vec3 frozen = ps->Particles()[0].position;
    const float left = ps->Particles()[0].remainingLifetime;
    Step(10);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->Particles()[0].position, frozen);
    EXPECT_EQ(ps->Particles()[0].remainingLifetime, left);
    // Play after Pause continues where it stopped. A restart that cleared the system would leave
    // no particle to read below.
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    Step();
    EXPECT_GT(ps->Particles()[0].position.z, frozen.z);
}

TEST_F(ParticleSystemTest, ChildSystemsPlayStopAndClearWithTheParent) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", &parent->transform());
    ParticleSystem* hidden = MakeSystem("Hidden", &parent->transform());
    for (ParticleSystem* ps : {parent, child, hidden}) {
        ps->playOnAwake = false;
        // The component was added before playOnAwake was turned off, so Stop ends any playback
        // that has already begun and puts the three systems in the same state.
        ps->Stop();
        ps->emission.rateOverTime = 60.f;
    }
    hidden->gameObject().SetActive(false);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying()); // inactive children are left alone
    RunFor(0.25);
    EXPECT_GT(child->ParticleCount(), 0);
    // The first argument extends the call to child systems; Play(false) below shows the opposite,
    // starting the parent and leaving the child stopped.
    parent->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeAtHalfLife) {
    ParticleSystem* ps = MakeSystem();
    ps->startColor = glm::vec4(1.f, 0.5f, 1.f, 1.f);
    ps->startSize = 2.f;
    ps->colorOverLifetime.enabled = true;
    // Colour and alpha have separate keys. Red and green fade to 0, blue stays at 1 and alpha
    // falls from 1 to 0.
    ps->colorOverLifetime.color =
        engine::ColorGradient({{0.f, {1.f, 1.f, 1.f}}, {1.f, {0.f, 0.f, 1.f}}}, {{0.f, 1.f}, {1.f, 0.f}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::FloatCurve::Linear(1.f, 0.f);
    ps->Emit(1);
    Step(30); // half of the one-second life
    ASSERT_EQ(ps->ParticleCount(), 1);
    const engine::Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.NormalizedAge(), 0.5f, 1e-4f);
    // The curve value multiplies the start value. At half life red is 1 * 0.5, green is 0.5 * 0.5
    // = 0.25, blue stays 1 and the size is 2 * 0.5 = 1.
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(p.color.b, 1.f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 1.f, 1e-4f);
}

TEST_F(ParticleSystemTest, StartValuesStayInsideTheirRangesAndRepeatForASeed) {
    // Seeds, emits and returns the particles of a fresh system. No frame runs between Emit and the
    // copy, so the values are the ones given at birth. They are copied out before the object is
    // destroyed, and the step afterwards lets the destruction complete before the next run.
    auto run = [this](uint32_t seed) {
        engine::Random::InitState(seed);
        ParticleSystem* ps = MakeSystem();
        ps->startLifetime = {1.f, 2.f};
        ps->startSize = {0.2f, 0.4f};
        ps->startSpeed = {1.f, 3.f};
        ps->startColor = {glm::vec4(1.f, 0.f, 0.f, 1.f), glm::vec4(0.f, 0.f, 1.f, 1.f)};
        ps->shape.type = engine::ParticleShape::Type::Sphere;
        ps->Emit(50);
        std::vector<engine::Particle> out(ps->Particles().begin(), ps->Particles().end());
        Destroy(&ps->gameObject());
        Step();
        return out;
    };
    const auto first = run(7);
    for (const engine::Particle& p : first) {
        EXPECT_GE(p.startLifetime, 1.f);
        EXPECT_LE(p.startLifetime, 2.f);
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        // The start colour is one blend between red and blue: with factor t, red is 1 - t and blue
        // is t, so they add up to 1. Channels drawn separately would not.
        EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-5f);
        EXPECT_LE(glm::length(p.position), 1.f + 1e-5f);
        // The emission direction has unit length, so the length of the velocity is the start speed
        // itself.
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1.f - 1e-4f);
        EXPECT_LE(speed, 3.f + 1e-4f);
    }
    const auto again = run(7);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].position, again[i].position);
}

TEST_F(ParticleSystemTest, FrozenTimeScaleHoldsScaledSystemsButNotUnscaledOnes) {
    ParticleSystem* scaled = MakeSystem("Scaled");
    ParticleSystem* unscaled = MakeSystem("Unscaled");
    unscaled->useUnscaledTime = true;
    scaled->Emit(1);
    unscaled->Emit(1);
    engine::Time::SetTimeScale(0.f);
    // At scale 0 the frames still carry real time: 30 of them take 0.5 s off the unscaled
    // particle, while the scaled one keeps its full second.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scaled->Particles()[0].remainingLifetime, 1.f);
    EXPECT_NEAR(unscaled->Particles()[0].remainingLifetime, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, StopActionRunsOnceTheLastParticleOfAFinishedSystemIsGone) {
    struct Case {
        engine::StopAction action;
        bool stopByHand;
    };
    for (const Case c : {Case{engine::StopAction::Destroy, false}, Case{engine::StopAction::Disable, false},
                         Case{engine::StopAction::Destroy, true}}) {
        ParticleSystem* ps = MakeSystem();
        ps->duration = 0.1f;
        ps->looping = c.stopByHand; // a looping system finishes only when stopped
        ps->startLifetime = 0.2f;
        ps->stopAction = c.action;
        ps->emission.bursts.push_back({0.f, 5});
        // The Ref turns false once its object is destroyed, so it can be tested afterwards, where
        // a plain pointer would dangle.
        const engine::Ref<GameObject> go = &ps->gameObject();
        Step(3);
        if (c.stopByHand) ps->Stop();
        Step(6);
        ASSERT_TRUE(go);
        // Nine frames, or 0.15 s, have passed. Emission has ended in each case, by the 0.1 s
        // duration or by Stop, but the particles live for 0.2 s, and the stop action has to wait
        // for them.
        EXPECT_TRUE(go->ActiveSelf());
        Step(10); // past the duration and the particles' lifetime
        if (c.action == engine::StopAction::Destroy) {
            EXPECT_FALSE(go);
        } else {
            ASSERT_TRUE(go);
            EXPECT_FALSE(go->ActiveSelf());
            EXPECT_TRUE(Engine().Service<engine::ParticleSystems>().Systems().empty());
            // The Disable case leaves its object behind, so it is removed by hand before the next
            // case starts.
            Destroy(go.Get());
            Step();
        }
    }
}

TEST_F(ParticleSystemTest, ServiceListsEnabledSystemsOnly) {
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    auto& service = Engine().Service<engine::ParticleSystems>();
    EXPECT_EQ(service.Systems().size(), 2u);
    a->emission.rateOverTime = 60.f;
    RunFor(0.25);
    a->gameObject().SetActive(false);
    EXPECT_EQ(service.Systems(), std::vector<ParticleSystem*>{b});
    // Deactivating the object discards its live particles as well as taking the system off the
    // list, both without a frame in between.
    EXPECT_EQ(a->ParticleCount(), 0);
    Destroy(&b->gameObject());
    // Destroy is completed by the next frame, so the list is read after a step.
    Step();
    EXPECT_TRUE(service.Systems().empty());
}

} // namespace
