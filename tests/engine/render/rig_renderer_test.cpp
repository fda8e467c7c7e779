/*
 * Draws small two-part figures through the real renderer and checks them by reading pixels back
 * and by the renderer's counters. The fixture builds one shared mesh and one shared material
 * before each test, and a helper then places figures whose slot transforms decide where the parts
 * land. Each test changes a slot, an overlay, an enabled state or a material, and must draw again
 * before it reads, since pixels and counters describe the last draw.
 */
#include "engine/render/rig_renderer.h"

#include "engine/render/light.h"
#include "engine/render/replacement_shader.h"
#include "engine/render/rig_mesh.h"
#include "tests/engine/render/gl_fixture.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using render_testing::GlFixture;
using render_testing::Rgb;

namespace {

// Near black rather than exactly black: the three channels together must stay below 30, which a
// clearly lit part exceeds.
bool IsBackground(const Rgb& c) {
    return c.Sum() < 30;
}

// Figures of two parts: a red body on slot 0 and a green head on slot 1, the head under the overlay. Each
// figure's slots are two objects of its own, the head 1.2 m above the body.
class RigRendererTest : public GlFixture {
protected:
    // Non-owning pointers to one figure's renderer and slot transforms, so a test can move a slot
    // and then work out the expected pixel from it.
    struct Figure {
        RigRenderer* renderer;
        Transform* body;
        Transform* head;
    };

    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the mesh building below would still run.
        if (IsSkipped()) return;
        rig_ = std::make_shared<RigMesh>();
        const auto box = MeshFactory::Box({0.8f, 0.8f, 0.8f});
        rig_->AddPart("Body", *box, 0, glm::mat4(1.f), {1.f, 0.f, 0.f, 1.f}, 0.f);
        // Placed in its slot's frame: half a metre up there.
        const glm::mat4 up = glm::translate(glm::mat4(1.f), glm::vec3(0.f, 0.5f, 0.f));
        // The slot index 1 picks the second entry of a renderer's slots, and the closing true
        // marks this part for the overlay; the body is added without it.
        rig_->AddPart("Head", *MeshFactory::Box({0.6f, 0.6f, 0.6f}), 1, up, {0.f, 1.f, 0.f, 1.f}, 0.f, true);
        // White and unlit, so the parts' own red and green come through with no light in the
        // scene.
        material_ = Colored(ShaderKind::Unlit, glm::vec4(1.f));
    }

    // The order of slots must match the indices given to AddPart: body first, head second. Mesh
    // and material are shared between figures, which lets several be drawn in one call.
    Figure MakeFigure(const glm::vec3& at) {
        GameObject* root = GameObject::Create("Figure");
        root->transform().SetPosition(at);
        Transform& body = GameObject::Create("Body", &root->transform())->transform();
        Transform& head = GameObject::Create("Head", &root->transform())->transform();
        head.SetLocalPosition({0.f, 0.7f, 0.f});
        auto* renderer = root->AddComponent<RigRenderer>();
        renderer->rig = rig_;
        renderer->material = material_;
        renderer->slots = {&body, &head};
        return {renderer, &body, &head};
    }

    Renderer& Draws() { return Engine().Service<Renderer>(); }

    std::shared_ptr<RigMesh> rig_;
    std::shared_ptr<Material> material_;
};

TEST_F(RigRendererTest, RigsOfOneMeshDrawInOneInstancedCallEachPartWhereItsSlotIs) {
    Camera* camera = MakeCamera({0.f, 0.5f, -8.f}, {0.f, 0.5f, 0.f});
    std::vector<Figure> figures;
    for (const float x : {-2.f, 0.f, 2.f})
        figures.push_back(MakeFigure({x, 0.f, 0.f}));
    Draw();
    EXPECT_EQ(Draws().Stats().drawCalls, 1);
    EXPECT_EQ(Draws().Stats().instances, 3);
    // Two boxes of 12 triangles make 24 per figure.
    EXPECT_EQ(Draws().Stats().triangles, 3 * 24);
    for (const Figure& f : figures) {
        EXPECT_TRUE(IsShadedRed(PixelAt(*camera, f.body->Position())));
        EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, f.head->Position() + glm::vec3(0.f, 0.5f, 0.f))))
            << "the head is placed in its slot's frame";
    }

    // A slot moved, turned and scaled takes its parts along; the other figures' stay.
    const glm::vec3 headWas = figures[0].head->Position() + glm::vec3(0.f, 0.5f, 0.f);
    // The head's centre goes to 0.5 * 0.5 = 0.25 below the slot at -1.5, so to y = -1.75. Its old
    // place at y = 1.2 is clear of the body, whose top is at 0.4, and must show background.
    figures[0].head->SetLocalPosition({0.f, -1.5f, 0.f});
    figures[0].head->SetLocalEulerAngles({0.f, 0.f, 180.f});
    figures[0].head->SetLocalScale(glm::vec3(0.5f));
    Draw();
    EXPECT_TRUE(IsBackground(PixelAt(*camera, headWas)));
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, figures[0].head->Position() - glm::vec3(0.f, 0.25f, 0.f))))
        << "turned upside down and halved: a quarter metre below the slot";
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, figures[1].head->Position() + glm::vec3(0.f, 0.5f, 0.f))));
}

TEST_F(RigRendererTest, TheOverlayColoursTheMarkedPartsOfItsOwnRigOnly) {
    Camera* camera = MakeCamera({0.f, 0.5f, -8.f}, {0.f, 0.5f, 0.f});
    const Figure lit = MakeFigure({-1.f, 0.f, 0.f}), other = MakeFigure({1.f, 0.f, 0.f});
    lit.renderer->overlayColor = {0.f, 0.f, 1.f, 1.f};
    Draw();
    EXPECT_EQ(Draws().Stats().drawCalls, 1) << "still one call: the overlay is the instance's";
    EXPECT_TRUE(IsShadedBlue(PixelAt(*camera, lit.head->Position() + glm::vec3(0.f, 0.5f, 0.f))));
    EXPECT_TRUE(IsShadedRed(PixelAt(*camera, lit.body->Position())));
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, other.head->Position() + glm::vec3(0.f, 0.5f, 0.f))));
}

TEST_F(RigRendererTest, ASlotSwitchedOffIsNotDrawnAndCullingTakesTheWholeRig) {
    Camera* camera = MakeCamera({0.f, 0.5f, -8.f}, {0.f, 0.5f, 0.f});
    const Figure figure = MakeFigure({0.f, 0.f, 0.f});
    // Far off to the side, this figure exists only to be counted as culled.
    MakeFigure({60.f, 0.f, 0.f});
    // Only the slot's object is switched off; the renderer sits on the root and stays enabled.
    figure.head->gameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(IsBackground(PixelAt(*camera, figure.head->Position() + glm::vec3(0.f, 0.5f, 0.f))));
    EXPECT_TRUE(IsShadedRed(PixelAt(*camera, figure.body->Position())));
    EXPECT_EQ(Draws().Stats().visibleRenderers, 1);
    EXPECT_EQ(Draws().Stats().culledRenderers, 1) << "one item per rig, not per part";
    // The body's top is at 0.4, while a box including the head would reach 0.7 + 0.5 + 0.3 = 1.5.
    EXPECT_LT(figure.renderer->WorldBounds().Max().y, 0.5f) << "the box leaves the hidden head out";

    figure.renderer->SetEnabled(false);
    Draw();
    EXPECT_TRUE(IsBackground(PixelAt(*camera, figure.body->Position())));
}

TEST_F(RigRendererTest, RigsCastShadowsShowInTheNormalsCameraAndTakeAnOverrideColour) {
    // Drains errors left by earlier GL calls, so the check at the end speaks for this test alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    Camera* camera = MakeCamera({0.f, 4.f, -10.f}, {0.f, 0.f, 0.f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward({0.f, -1.f, 0.f});
    sun->AddComponent<Light>()->shadowStrength = 0.8f;
    MakeObject(MeshFactory::Plane(20.f, 20.f), Colored(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1.f}), {});
    // Raised so the camera sees the ground beneath: the body's underside is at 1.1, above the line
    // of sight to the origin. The light points straight down, so the shadow falls there and not at
    // x = 4.
    const Figure figure = MakeFigure({0.f, 1.5f, 0.f});
    figure.renderer->material = Colored(ShaderKind::Lit, glm::vec4(1.f));
    GameObject* go = GameObject::Create("Normals camera");
    go->transform().SetPosition({0.f, 4.f, -10.f});
    go->transform().LookAt({0.f, 0.f, 0.f});
    auto* normals = go->AddComponent<Camera>();
    // Zero alpha marks untouched pixels. The blue check further down would also pass on this
    // background, so it means something only together with the alpha check.
    normals->backgroundColor = glm::vec4(0.f);
    normals->targetTexture = std::make_shared<RenderTexture>(kSize, kSize, 24, RenderTextureFormat::RGBAHalf);
    normals->SetReplacementShader(ReplacementShader::Normals(), "RenderType");
    Draw();
    const Rgb under = PixelAt(*camera, {0.f, 0.f, 0.f}), away = PixelAt(*camera, {4.f, 0.f, 0.f});
    EXPECT_LT(under.Sum() + 90, away.Sum()) << "the rig's shadow on the ground";
    EXPECT_EQ(Draws().Stats().shadowDrawCalls, 2);
    const Image image = normals->targetTexture->ReadPixels();
    const glm::vec3 body = camera->WorldToScreenPoint(figure.body->Position());
    // Screen points count y from the bottom and image rows from the top, hence the flip.
    const uint8_t* drawn = image.Pixel(static_cast<int>(body.x), kSize - 1 - static_cast<int>(body.y));
    EXPECT_GT(drawn[3], 0) << "the body's distance is in the normals picture";
    EXPECT_LT(drawn[2], 100) << "its front faces the camera: a normal along -z";

    normals->SetEnabled(false);
    camera->overrideMaterial = Colored(ShaderKind::Unlit, {0.1f, 0.1f, 0.6f, 1.f});
    Draw();
    const Rgb silhouette = PixelAt(*camera, figure.body->Position());
    EXPECT_NEAR(silhouette.r, 26, 3) << "the override's colour, not the parts'";
    // 0.6 * 255 = 153. Blue is the telling channel: an override multiplied by the body's red would
    // still give 26 in red, but 0 here.
    EXPECT_NEAR(silhouette.b, 153, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
