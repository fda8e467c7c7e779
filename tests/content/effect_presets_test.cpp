/*
 * Runs the particle presets frame by frame and reads back the living particles, and looks at
 * single pixels of the images made in code for the aim ring and the soft dot. The image checks
 * need no frames, as the pictures are returned directly; channel 3 of a pixel is its alpha.
 */
#include "content/effect_presets.h"

#include "content/aim_ring_look.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_system.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using Content::EffectPresets;

namespace {

class EffectPresetsTest : public testing_support::EngineFixture {};

TEST_F(EffectPresetsTest, SplashBurstsUpwardsAndRemovesItsObjectWhenDone) {
    GameObject* splash = GameObject::Create("Splash");
    splash->transform().SetPosition({0.f, -0.5f, 10.f});
    ParticleSystem* fx = EffectPresets::AddSplash(*splash);
    Step(2);
    EXPECT_GE(fx->ParticleCount(), 30);
    Step(10);
    // Starts below any real height, so the first particle always replaces it.
    float highest = -1e9f;
    for (const Particle& p : fx->Particles())
        highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 0.f) << "drops rise above the water";

    // The Ref turns false once its object is destroyed, which the plain `splash` pointer could not
    // tell.
    Ref<GameObject> ref(splash);
    RunFor(3.0);
    EXPECT_FALSE(ref) << "the splash cleans up after itself";
}

TEST_F(EffectPresetsTest, RideDustWaitsForItsEmissionAndFootstepsForPlay) {
    GameObject* carrier = GameObject::Create("Carrier");
    GameObject* dustAt = GameObject::Create("RideFx", &carrier->transform());
    GameObject* stepsAt = GameObject::Create("StepsFx", &carrier->transform());
    ParticleSystem* dust = EffectPresets::AddRideDust(*dustAt);
    ParticleSystem* steps = EffectPresets::AddFootsteps(*stepsAt);
    // The two are silent in different ways: the dust plays with its emission off, while the
    // footsteps do not play at all. Hence the two different switches below.
    Step(30);
    EXPECT_TRUE(dust->IsPlaying());
    EXPECT_EQ(dust->ParticleCount(), 0);
    EXPECT_FALSE(steps->IsPlaying());
    EXPECT_EQ(steps->ParticleCount(), 0);

    dust->emission.enabled = true;
    steps->Play();
    Step(30);
    EXPECT_GT(dust->ParticleCount(), 3);
    EXPECT_GT(steps->ParticleCount(), 0);
    // Dust stays where it rose while the carrier runs on.
    carrier->transform().SetPosition({0.f, 0.f, 5.f});
    Step();
    // The carrier jumped from z 0 to z 5. Particles kept in its space would have jumped along, so
    // one still below 2 lives in world space.
    EXPECT_LT(dust->Particles()[0].position.z, 2.f);
}

TEST_F(EffectPresetsTest, AimRingDashesAlternateAlongTheLineAndFadeAtItsEdges) {
    const Image dashes = Content::AimRingLook::DashImage(64, 16);
    auto alpha = [&](int x, int y) { return static_cast<int>(dashes.Pixel(x, y)[3]); };
    const int mid = 8;
    // Two dashes: solid at 1/4 and 3/4 of the width, clear between them and at the ends.
    EXPECT_EQ(alpha(16, mid), 255);
    EXPECT_EQ(alpha(48, mid), 255);
    EXPECT_EQ(alpha(0, mid), 0);
    EXPECT_EQ(alpha(32, mid), 0);
    // y runs across the line, so alpha has to grow from the edge at row 0 towards the middle at
    // row 8.
    EXPECT_LT(alpha(16, 0), alpha(16, 4));
    EXPECT_EQ(dashes.Pixel(16, mid)[0], 255);

    LineRenderer* line = GameObject::Create("Ring")->AddComponent<LineRenderer>();
    Content::AimRingLook::Apply(*line);
    EXPECT_TRUE(line->loop);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->textureMode, LineTextureMode::Tile);
    EXPECT_EQ(line->material.texture, Content::AimRingLook::kTexture);
}

TEST_F(EffectPresetsTest, SoftDotIsOpaqueInTheMiddleAndClearAtTheRim) {
    const Image dot = EffectPresets::SoftDotImage(32);
    EXPECT_GT(dot.Pixel(16, 16)[3], 240);
    EXPECT_EQ(dot.Pixel(0, 0)[3], 0);
    EXPECT_EQ(dot.Pixel(0, 16)[3], 0);
    // x 24 is halfway from the middle to the rim, so the dot has to fade on the way out.
    EXPECT_GT(dot.Pixel(16, 16)[3], dot.Pixel(24, 16)[3]);
}

} // namespace
