// The sky setter paints the sky, bakes it into the reflection cube (really: the faces hold the sky's
// colours), sets the ambient light and reports the bake time, at its first frame and at every change of
// the active scene while it lives.
#include "world/sky_setter.h"

#include "engine/core/log.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_fixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr glm::vec4 kTop{0.1f, 0.2f, 0.9f, 1.f};
constexpr glm::vec4 kBottom{1.f, 0.6f, 0.2f, 1.f};

class SkySetterTest : public render_testing::GlFixture {
protected:
    World::SkySetter* MakeSky() {
        Engine().Service<engine::Renderer>();
        auto* sky = engine::GameObject::Create("Sky")->AddComponent<World::SkySetter>();
        sky->SkyCacheMat = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
        sky->SkyCacheCube = std::make_shared<engine::Cubemap>(16);
        sky->Top = kTop;
        sky->Bottom = kBottom;
        sky->Ambient = {0.3f, 0.4f, 0.5f, 1.f};
        return sky;
    }
    // The middle texel of a cube face (0 +x, 2 +y, 3 -y), 0..255.
    static glm::ivec3 FaceColor(engine::Cubemap& cube, int face) {
        std::vector<unsigned char> pixels(static_cast<size_t>(cube.Size() * cube.Size() * 4));
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube.Handle());
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const size_t middle = (static_cast<size_t>(cube.Size() / 2) * cube.Size() + cube.Size() / 2) * 4;
        return {pixels[middle], pixels[middle + 1], pixels[middle + 2]};
    }
};

TEST_F(SkySetterTest, ItsFirstFramePaintsBakesAndLightsTheScene) {
    engine::CaptureLogSink log;
    World::SkySetter* sky = MakeSky();
    Step();
    engine::RenderSettings& settings = Engine().Service<engine::RenderSettings>();
    EXPECT_EQ(settings.skybox, sky->SkyCacheMat);
    EXPECT_EQ(sky->SkyCacheMat->GetColor("_Color1"), kBottom);
    EXPECT_EQ(sky->SkyCacheMat->GetColor("_Color2"), kTop);
    EXPECT_EQ(settings.customReflection, sky->SkyCacheCube);
    EXPECT_EQ(settings.ambientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(settings.ambientLight, sky->Ambient);
    EXPECT_EQ(sky->SkyCacheCube->BakeCount(), 1u);
    EXPECT_TRUE(log.Contains("Bake time: "));

    // Looking up sees the top colour, looking down the bottom one, sideways a mix of both.
    const glm::ivec3 up = FaceColor(*sky->SkyCacheCube, 2), down = FaceColor(*sky->SkyCacheCube, 3),
                     side = FaceColor(*sky->SkyCacheCube, 0);
    EXPECT_GT(up.z, 180);
    EXPECT_LT(up.x, 80);
    EXPECT_GT(down.x, 200);
    EXPECT_LT(down.z, 100);
    EXPECT_GT(side.x, up.x);
    EXPECT_LT(side.x, down.x);
}

TEST_F(SkySetterTest, EveryActiveSceneChangeBakesAgainUntilItIsGone) {
    World::SkySetter* sky = MakeSky();
    Step();
    std::shared_ptr<engine::Cubemap> cube = sky->SkyCacheCube;
    engine::Scene* level = Engine().Scenes().CreateScene("Level");
    engine::Scene* first = Engine().Scenes().GetActiveScene();
    ASSERT_TRUE(Engine().Scenes().SetActiveScene(level));
    EXPECT_EQ(cube->BakeCount(), 2u);
    sky->Top = {0.9f, 0.1f, 0.1f, 1.f};
    Engine().Scenes().SetActiveScene(first);
    EXPECT_EQ(cube->BakeCount(), 3u);
    EXPECT_EQ(sky->SkyCacheMat->GetColor("_Color2"), sky->Top) << "each bake takes the colours as they are";

    engine::DestroyImmediate(&sky->gameObject());
    Engine().Scenes().SetActiveScene(level);
    EXPECT_EQ(cube->BakeCount(), 3u);
}

TEST_F(SkySetterTest, ASkyInAScenePendingActivationBakesOnceWhenItIsMadeActive) {
    engine::SceneManager& scenes = Engine().Scenes();
    engine::Scene* boot = scenes.CreateScene("Boot");
    engine::Scene* level = scenes.CreateScene("Level");
    scenes.SetActiveScene(level);
    World::SkySetter* sky = MakeSky();
    scenes.SetActiveScene(boot); // as a level scene stands between its build and the loader's activation
    Step();
    EXPECT_EQ(sky->SkyCacheCube->BakeCount(), 0u);
    scenes.SetActiveScene(level);
    Step(3);
    EXPECT_EQ(sky->SkyCacheCube->BakeCount(), 1u);
}

} // namespace
