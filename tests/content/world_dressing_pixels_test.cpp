// A level of each world as drawn: its own gradient sky above the shore at the end of the track, and
// the grass on that shore (the same view without the grass has far fewer green pixels).
#include "content/level_tuning.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/engine/render/gl_fixture.h"
#include "world/grass_renderer.h"
#include "world/level_generator.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using render_testing::Rgb;

class WorldDressingPixels : public boot_ui_testing::BootUiFixture<render_testing::GlFixture>,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        Engine().Service<engine::Renderer>();
        const Content::LevelTuningResult read = Content::ReadLevelTuning(Content::LevelTuningPath());
        ASSERT_EQ(read.error, "");
        tuning = read.tuning;
    }

    // 0..255 distance from a pixel to the nearest colour of a sky's gradient.
    static float DistanceToGradient(const Rgb& pixel, const Content::WorldSky& sky) {
        const glm::vec3 p(pixel.r, pixel.g, pixel.b), a = glm::vec3(sky.bottom) * 255.f,
                                                      b = glm::vec3(sky.top) * 255.f;
        const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
        return glm::length(p - (a + (b - a) * t));
    }
    int GreenPixels(int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgb c = Pixel(x, y);
                n += c.g > c.r + 25 && c.g > c.b + 25;
            }
        return n;
    }

    Content::LevelTuning tuning;
};

TEST_P(WorldDressingPixels, TheLevelShowsItsWorldsSkyAndGrassOnItsShore) {
    const int world = GetParam();
    assets.levels[1].world = world;
    Boot(1);
    engine::GameObject* end = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (end = Engine().Find("LevelEnd")) != nullptr; }, 120));
    Step(3); // the grass scatters at its first frame
    const auto grass = engine::FindObjectsOfType<World::GrassRenderer>();
    ASSERT_FALSE(grass.empty());

    // The level's camera off; one over the track looking at the shore and the sky beyond it.
    engine::Camera::Main()->gameObject().SetActive(false);
    const float z = end->transform().Position().z;
    engine::Camera* camera = MakeCamera({0, 4, z - 3}, {0, 1, z + 6});
    camera->farClip = 300;
    Draw();

    const Rgb top = Pixel(kSize / 2, kSize - 3);
    const float own = DistanceToGradient(top, tuning.Sky(world));
    EXPECT_LT(own, 40.f) << "sky " << top.r << " " << top.g << " " << top.b;
    for (int other = 0; other < 3; ++other)
        if (other != world) {
            EXPECT_LT(own, DistanceToGradient(top, tuning.Sky(other))) << "world " << other;
        }

    const int withGrass = GreenPixels(0, kSize / 2);
    for (World::GrassRenderer* patch : grass)
        patch->SetEnabled(false);
    Draw();
    const int without = GreenPixels(0, kSize / 2);
    EXPECT_GT(withGrass, without + kSize * 4) << "with " << withGrass << ", without " << without;
}

INSTANTIATE_TEST_SUITE_P(EachWorld, WorldDressingPixels, ::testing::Values(0, 1, 2));

} // namespace
