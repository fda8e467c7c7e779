// Grass is scattered once from its seed over its rectangle, at most 1023 blades with a warning past
// that, and drawn in a single instanced draw.
#include "world/grass_renderer.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Makes grass objects, lets a frame run so that they scatter, and inspects the blade matrices they
// keep. The matrices hold world positions worked out once from the seed, size and density, which
// is why the fields must be set before the first Step and why moving the object later has no
// effect. Scattering draws on the shared random generator, so the tests also pin how far it moves
// that generator on.
class GrassRendererTest : public testing_support::EngineFixture {
protected:
    World::GrassRenderer* MakeGrass(glm::vec2 size, float density, glm::vec3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::GameObject::Create("Grass");
        go->transform().SetPosition(at);
        auto* grass = go->AddComponent<World::GrassRenderer>();
        grass->Size = size;
        grass->Density = density;
        return grass;
    }
};

TEST_F(GrassRendererTest, TheCountIsAreaTimesDensityUpTo1023) {
    struct Case {
        glm::vec2 size;
        float density;
        size_t blades;
        const char* warning; // empty: none
    };
    // The count is width x depth x density, and the density recommended is 1023 over the area, cut
    // to a whole number. 10 x 20 at 10 wants 2000 and is told 1023 / 200 = 5; 32 x 32 at 1 is one
    // blade over and is told 0; 31 x 33 is exactly 1023 and passes without a warning.
    const Case cases[] = {
        {{10, 20}, 10, 1023, "Grass number 2000 exceeded. Max 1023. Recommended density = 5"},
        {{31, 33}, 1, 1023, ""},
        {{32, 32}, 1, 1023, "Grass number 1024 exceeded. Max 1023. Recommended density = 0"},
        {{2.5f, 2}, 10, 50, ""},
        {{0, 20}, 10, 0, ""},
        {{10, 0}, 10, 0, ""},
        {{3, 3}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // A new sink for each case, since the grass of earlier cases stays in the scene; exactly
        // one warning also means that those do not scatter and warn again.
        engine::CaptureLogSink log;
        World::GrassRenderer* grass = MakeGrass(c.size, c.density);
        Step();
        EXPECT_EQ(grass->matrices.size(), c.blades) << c.size.x << " x " << c.size.y << " at " << c.density;
        if (*c.warning) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.size.x << " x " << c.size.y;
        }
    }
}

TEST_F(GrassRendererTest, BladesStayInsideTheirRectangleAndRangesAndRepeatForTheSameSeed) {
    const auto scatter = [this] {
        // 4 x 2 at 20 gives 160 blades. The rectangle is centred on the object, so x runs from 8
        // to 12 and z from 4 to 6.
        World::GrassRenderer* grass = MakeGrass({4, 2}, 20, {10, 1, 5});
        grass->Seed = 7;
        grass->ScaleMin = {0.5f, 1.f, 0.5f};
        grass->ScaleMax = {1.f, 2.f, 1.f};
        grass->RotationMax = {0, 90, 0};
        Step();
        return grass;
    };
    World::GrassRenderer* grass = scatter();
    ASSERT_EQ(grass->matrices.size(), 160u);
    for (const glm::mat4& m : grass->matrices) {
        // The fourth column of the matrix is the blade's position.
        const glm::vec3 p(m[3]);
        EXPECT_GE(p.x, 8.f);
        EXPECT_LE(p.x, 12.f);
        EXPECT_GE(p.z, 4.f);
        EXPECT_LE(p.z, 6.f);
        EXPECT_FLOAT_EQ(p.y, 1.f);
        // The second column is the blade's up axis times its height, so its length gives the scale
        // in y.
        const float height = glm::length(glm::vec3(m[1]));
        EXPECT_GE(height, 1.f - 1e-4f);
        EXPECT_LE(height, 2.f + 1e-4f);
        EXPECT_NEAR(m[1].x, 0.f, 1e-4f) << "turned about y only: blades stand up";
    }
    // A copy, to compare with both the second scatter and this grass after its object has moved.
    const std::vector<glm::mat4> first = grass->matrices;
    // Upsets the generator between the two scatters; equal matrices then show that the seed alone
    // decides them.
    engine::Random::InitState(99); // whatever the generator did meanwhile
    EXPECT_EQ(scatter()->matrices, first);
    grass->transform().SetPosition({50, 0, 0});
    Step();
    EXPECT_EQ(grass->matrices, first) << "moving the object later does not move the blades";
}

TEST_F(GrassRendererTest, TheScatterReseedsTheSharedGenerator) {
    MakeGrass({1, 1}, 3)->Seed = 5;
    Step();
    // The draw right after the scatter. Replaying seed 5 past the 24 draws of three blades must
    // give the same number, so the scatter neither skips draws nor puts back the generator's
    // earlier state.
    const float afterGrass = engine::Random::Value();
    engine::Random::InitState(5);
    for (int i = 0; i < 3 * 8; ++i) // two positions, three scales and three angles a blade
        engine::Random::Value();
    EXPECT_FLOAT_EQ(engine::Random::Value(), afterGrass);
}

class GrassDrawTest : public render_testing::GlFixture {};

TEST_F(GrassDrawTest, AllBladesGoInOneInstancedDraw) {
    engine::Renderer& renderer = Engine().Service<engine::Renderer>();
    MakeCamera({0, 2, -4}, {0, 0, 2});
    engine::GameObject* go = engine::GameObject::Create("Grass");
    auto* grass = go->AddComponent<World::GrassRenderer>();
    grass->Mesh = engine::MeshFactory::GrassBlade();
    grass->Material = Colored(engine::ShaderKind::Unlit, {0, 1, 0, 1});
    grass->Size = {6, 6};
    grass->Density = 25; // 900 blades
    Draw();
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    EXPECT_EQ(renderer.Stats().instances, 900);
    int green = 0;
    // Scans half the rows, counting pixels with strong green. The bound is a twentieth of the
    // whole picture, so a tenth of the half scanned.
    for (int y = 0; y < kSize / 2; ++y)
        for (int x = 0; x < kSize; ++x)
            green += Pixel(x, y).g > 200;
    EXPECT_GT(green, kSize * kSize / 20) << "the blades are on the picture";
}

} // namespace
