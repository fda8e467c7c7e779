/*
 * Draws small scenes into a real GL window and checks the picture and the frame statistics. Most
 * tests build a camera, lights and objects, run a frame with Draw and read pixels back. Geometry
 * handed straight to the renderer is queued first and drawn by the next Step; such tests clear the
 * cached frame by hand before reading pixels. Cameras with a target texture are read from that
 * texture instead. Pixel counts y from the bottom of the window, while images read back directly
 * have their first row at the top.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/image_texture.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/render/gl_fixture.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

using namespace engine;
using render_testing::GlFixture;
using render_testing::Rgb;

namespace {

class RendererTest : public GlFixture {
protected:
    Renderer& Draws() { return Engine().Service<Renderer>(); }
};

TEST_F(RendererTest, GradientSkyIsLighterAtTheTopWhenSoColoured) {
    // Looks level along z, so the horizon falls at mid-height and the two ends of the gradient lie
    // above and below it.
    MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_Color1", {0.1f, 0.1f, 0.2f, 1.f});
    sky->SetColor("_Color2", {0.6f, 0.8f, 1.f, 1.f});
    Engine().Service<RenderSettings>().skybox = sky;
    Draw();
    const Rgb top = Pixel(kSize / 2, kSize - 2), middle = Pixel(kSize / 2, kSize / 2),
              bottom = Pixel(kSize / 2, 1);
    EXPECT_GT(top.Sum(), middle.Sum());
    EXPECT_GT(middle.Sum(), bottom.Sum());

    // Swapped colours swap the gradient.
    sky->SetColor("_Color1", {0.6f, 0.8f, 1.f, 1.f});
    // The settings hold this same material, so editing it in place is enough; the next frame must
    // pick up the new colours.
    sky->SetColor("_Color2", {0.1f, 0.1f, 0.2f, 1.f});
    Draw();
    EXPECT_LT(Pixel(kSize / 2, kSize - 2).Sum(), Pixel(kSize / 2, 1).Sum());
}

// RendererTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RedBox : public RendererTest, public ::testing::WithParamInterface<ShaderKind> {};

TEST_P(RedBox, InFrontOfTheCameraIsRedAtTheCentre) {
    MakeCamera({0.f, 1.f, -4.f}, {0.f, 1.f, 0.f});
    GameObject* sun = GameObject::Create("Sun");
    // The direction leans towards +z, so the light falls on the -z face, the one the camera sees.
    // Without it the lit variant could be too dark for the red limits.
    sun->transform().SetForward(glm::normalize(glm::vec3(0.3f, -0.5f, 1.f)));
    sun->AddComponent<Light>();
    MakeObject(MeshFactory::Box(), Colored(GetParam(), {1.f, 0.f, 0.f, 1.f}), {0.f, 1.f, 0.f});
    Draw();
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
    // Guards against passing because everything came out red.
    EXPECT_FALSE(IsShadedRed(Pixel(2, 2))) << "the box fills the whole view";
}

INSTANTIATE_TEST_SUITE_P(Shaders, RedBox, ::testing::Values(ShaderKind::Lit, ShaderKind::Unlit),
                         [](const auto& info) { return info.param == ShaderKind::Lit ? "Lit" : "Unlit"; });

TEST_F(RendererTest, LitFaceTurnedFromTheLightIsDarkerThanOneFacingIt) {
    // From this corner the camera sees both the lit -z face and the unlit +x face.
    Camera* camera = MakeCamera({3.f, 3.f, -3.f}, {0.f, 0.f, 0.f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward({0.f, 0.f, 1.f}); // lights the -z face only
    // Without shadows the difference can only come from how each face is turned to the light.
    sun->AddComponent<Light>()->shadows = LightShadows::None;
    MakeObject(MeshFactory::Box({2.f, 2.f, 2.f}), Colored(ShaderKind::Lit, {1.f, 1.f, 1.f, 1.f}),
               {0.f, 0.f, 0.f});
    Draw();
    // The centres of the two faces of a box that reaches from -1 to 1.
    const Rgb facing = PixelAt(*camera, {0.f, 0.f, -1.f}), away = PixelAt(*camera, {1.f, 0.f, 0.f});
    EXPECT_GT(facing.Sum(), away.Sum() + 60);
}

TEST_F(RendererTest, ShadowDarkensTheGroundUnderABox) {
    // The sight line to the origin is 0.4 high where it passes the box's front at z = -1, well
    // under its bottom at y = 1, so the shaded ground is visible.
    Camera* camera = MakeCamera({0.f, 4.f, -10.f}, {0.f, 0.f, 0.f});
    GameObject* sun = GameObject::Create("Sun");
    // Straight down, so the shadow lies right below the box, 2 x 2 around the origin, and the
    // point at x = 4 stays in the light.
    sun->transform().SetForward({0.f, -1.f, 0.f});
    sun->AddComponent<Light>()->shadowStrength = 0.8f;
    MakeObject(MeshFactory::Plane(20.f, 20.f), Colored(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1.f}),
               {0.f, 0.f, 0.f});
    MeshRenderer* box = MakeObject(MeshFactory::Box({2.f, 1.f, 2.f}),
                                   Colored(ShaderKind::Lit, {1.f, 1.f, 1.f, 1.f}), {0.f, 1.5f, 0.f});
    Draw();
    const Rgb under = PixelAt(*camera, {0.f, 0.f, 0.f}), away = PixelAt(*camera, {4.f, 0.f, 0.f});
    EXPECT_LT(under.Sum() + 90, away.Sum());
    EXPECT_GT(Draws().Stats().shadowDrawCalls, 0);

    // The box is still drawn; only its shadow goes. Both ground points must then be nearly equal,
    // which rules out other causes for the dark patch.
    box->castShadows = false;
    Draw();
    const Rgb unshadowed = PixelAt(*camera, {0.f, 0.f, 0.f}), stillAway = PixelAt(*camera, {4.f, 0.f, 0.f});
    EXPECT_NEAR(unshadowed.Sum(), stillAway.Sum(), 15);
}

TEST_F(RendererTest, DrawMeshInstancedDraws1023InstancesInOneCall) {
    // The tiny z keeps the view from being exactly vertical, where a look-at has no defined
    // sideways direction.
    MakeCamera({0.f, 30.f, 0.f}, {0.f, 0.f, 0.001f});
    auto mesh = MeshFactory::Box({0.6f, 0.6f, 0.6f});
    auto material = Colored(ShaderKind::Unlit, {0.f, 1.f, 0.f, 1.f});
    std::vector<glm::mat4> matrices;
    // Lays out rows of 32 by integer division: columns and rows run from -15.5 to 15.5 before the
    // 0.7 spacing, and the last row is one short because 32 * 32 is 1024.
    for (int i = 0; i < 1023; ++i)
        matrices.push_back(
            glm::translate(glm::mat4(1.f), glm::vec3(i % 32 - 15.5f, 0.f, i / 32 - 15.5f) * 0.7f));
    Draws().DrawMeshInstanced(*mesh, *material, matrices);
    Step();
    // Copied right after the frame, since the later Draw replaces the numbers.
    const FrameStats stats = Draws().Stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 1023);
    // A box has six faces of two triangles, so 12 for each instance.
    EXPECT_EQ(stats.triangles, 1023 * 12);
    frame_ = {};
    // Blades at both corners of the grid show: every instance has its own matrix.
    EXPECT_TRUE(IsShadedGreen(Pixel(kSize / 2, kSize / 2)));
    int green = 0;
    // Takes every fourth pixel both ways, 32 x 32 = 1024 samples, of which more than 100 must be
    // green. A pile of instances at one spot would cover far fewer.
    for (int y = 0; y < kSize; y += 4)
        for (int x = 0; x < kSize; x += 4)
            green += IsShadedGreen(Pixel(x, y));
    EXPECT_GT(green, 100);

    // The queue is for one frame only.
    Draw();
    EXPECT_EQ(Draws().Stats().instances, 0);
}

TEST_F(RendererTest, RenderersSharingMeshAndMaterialAreBatchedUntilOneTakesAnInstance) {
    MakeCamera({0.f, 10.f, -10.f}, {0.f, 0.f, 0.f});
    auto mesh = MeshFactory::Sphere(0.4f, 8, 6);
    auto material = Colored(ShaderKind::Lit, {0.2f, 0.5f, 1.f, 1.f});
    std::vector<MeshRenderer*> renderers;
    // Ten columns and five rows by integer division, all within the view, so that culling does not
    // change the counts.
    for (int i = 0; i < 50; ++i)
        renderers.push_back(
            MakeObject(mesh, material, {static_cast<float>(i % 10) - 4.5f, 0.f, i / 10 - 2.f}));
    Draw();
    EXPECT_EQ(Draws().Stats().drawCalls, 1);
    EXPECT_EQ(Draws().Stats().instances, 50);

    // Calling material() clones it for this renderer alone, which takes it out of the batch: 49 in
    // one call and 1 in another.
    renderers[7]->material()->SetColor("_Color", {1.f, 0.f, 0.f, 1.f});
    Draw();
    EXPECT_EQ(Draws().Stats().drawCalls, 2);
    EXPECT_EQ(material->color(), glm::vec4(0.2f, 0.5f, 1.f, 1.f)) << "the shared material is untouched";

    renderers[3]->SetEnabled(false);
    Draw();
    // A disabled renderer leaves the batch without splitting it; the instance total simply drops
    // by one.
    EXPECT_EQ(Draws().Stats().instances, 49);
}

TEST_F(RendererTest, RenderersOutsideTheViewAreCulled) {
    MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    auto mesh = MeshFactory::Box();
    auto material = Colored(ShaderKind::Unlit, {1.f, 1.f, 1.f, 1.f});
    // One box ahead, one behind the camera and one far to the side: at x = 40 and a depth of 5 it
    // lies about 83 degrees off the view axis.
    MakeObject(mesh, material, {0.f, 0.f, 5.f});
    MakeObject(mesh, material, {0.f, 0.f, -5.f});
    MakeObject(mesh, material, {40.f, 0.f, 5.f});
    Draw();
    EXPECT_EQ(Draws().Stats().visibleRenderers, 1);
    EXPECT_EQ(Draws().Stats().culledRenderers, 2);
    // The culled boxes share mesh and material with the visible one, so this also shows that they
    // do not slip in through the batch.
    EXPECT_EQ(Draws().Stats().instances, 1);
}

TEST_F(RendererTest, InstancedDrawWhollyOutsideTheViewIsSkipped) {
    MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    auto mesh = MeshFactory::Box();
    auto material = Colored(ShaderKind::Unlit, {1.f, 1.f, 1.f, 1.f});
    // Two instances, both behind the camera, so no part of the batch can be seen.
    const glm::mat4 behind[] = {glm::translate(glm::mat4(1.f), {0.f, 0.f, -5.f}),
                                glm::translate(glm::mat4(1.f), {2.f, 0.f, -8.f})};
    Draws().DrawMeshInstanced(*mesh, *material, behind);
    Step();
    EXPECT_EQ(Draws().Stats().drawCalls, 0);
    // The same first instance, still behind the camera, now with one in front. Culling decides for
    // the batch as a whole, so both are counted.
    const glm::mat4 spanning[] = {behind[0], glm::translate(glm::mat4(1.f), {0.f, 0.f, 5.f})};
    Draws().DrawMeshInstanced(*mesh, *material, spanning);
    Step();
    EXPECT_EQ(Draws().Stats().instances, 2) << "a batch in view draws all of its instances";
}

TEST_F(RendererTest, CullingMaskHidesLayers) {
    Camera* camera = MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    MeshRenderer* box = MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {});
    box->gameObject().layer = 5;
    // Every layer but 5, the one the box is on; the second half of the test inverts the mask to
    // that layer alone.
    camera->cullingMask = ~(1 << 5);
    Draw();
    EXPECT_FALSE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
    camera->cullingMask = 1 << 5;
    Draw();
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
}

TEST_F(RendererTest, TransparentMaterialBlendsOverWhatIsBehind) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    // Scaled to 4 and centred at z = 2, the blue box has its front at z = 0, behind the front of
    // the glass at -0.5.
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {0.f, 0.f, 1.f, 1.f}), {0.f, 0.f, 2.f},
               glm::vec3(4.f));
    auto glass = Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 0.5f});
    glass->blend = BlendMode::Alpha;
    MakeObject(MeshFactory::Box(), glass, {0.f, 0.f, 0.f});
    Draw();
    // Half of red over blue leaves 0.5 * 255 = 127.5 in each of the two channels.
    const Rgb c = Pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(c.r, 128, 8);
    EXPECT_NEAR(c.b, 128, 8);
}

// A blend mode, the quads' colour and the pixel they should leave at the centre of the window.
struct BlendCase {
    const char* name;
    BlendMode blend;
    glm::vec4 color;
    Rgb expected; // over a blue background
};

class Billboards : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Billboards, AreDrawnInOneCallAndBlendOverTheBackground) {
    MakeCamera({5.f, 5.f, -5.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    auto material = std::make_shared<Material>(ShaderKind::Particle);
    material->blend = GetParam().blend;
    // Turned quads on top of each other would blend more than once; spread them out instead.
    std::vector<Billboard> quads;
    // The diagonal x = z runs across the view of a camera at (5, 5, -5), so the quads spread
    // sideways. Neighbours are 2 * sqrt(2), about 2.83, apart, and each is turned 15 degrees
    // further than the last.
    for (int i = 0; i < 20; ++i)
        quads.push_back({{static_cast<float>(i) * 2.f - 19.f, 0.f, static_cast<float>(i) * 2.f - 19.f},
                         1.5f,
                         GetParam().color,
                         15.f * i});
    // No quad of the row falls on the origin, since the ninth step gives -1 and the next one 1;
    // this one is moved there to cover the centre pixel.
    quads[9].position = glm::vec3(0.f);
    Draws().DrawBillboards(quads, *material);
    Step();
    EXPECT_EQ(Draws().Stats().drawCalls, 1);
    frame_ = {};
    const Rgb c = Pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(c.r, GetParam().expected.r, 6);
    EXPECT_NEAR(c.g, GetParam().expected.g, 6);
    EXPECT_NEAR(c.b, GetParam().expected.b, 6);
    EXPECT_EQ(Pixel(kSize / 2, 4).b, 255) << "the background shows outside the quads";
}

// Alpha mixes half red with half of the blue background: 128, 0, 128. Additive leaves the
// background whole and adds to it, so (1, 0.5, 0) over blue gives 255, 128, 255.
INSTANTIATE_TEST_SUITE_P(
    BlendModes, Billboards,
    ::testing::Values(BlendCase{"Alpha", BlendMode::Alpha, {1.f, 0.f, 0.f, 0.5f}, {128, 0, 128}},
                      BlendCase{"Additive", BlendMode::Additive, {1.f, 0.5f, 0.f, 1.f}, {255, 128, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, InstancesCarryTheirOwnColours) {
    MakeCamera({0.f, 0.f, -6.f}, {0.f, 0.f, 0.f});
    auto mesh = MeshFactory::Box({2.f, 2.f, 2.f});
    // White, so that the colours given with the instances come through unchanged.
    auto material = Colored(ShaderKind::Unlit, glm::vec4(1.f));
    const glm::mat4 matrices[] = {glm::translate(glm::mat4(1.f), {-1.5f, 0.f, 0.f}),
                                  glm::translate(glm::mat4(1.f), {1.5f, 0.f, 0.f})};
    // Paired with the matrices by index: red goes to the left box and green to the right one.
    const glm::vec4 colors[] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}};
    Draws().DrawMeshInstanced(*mesh, *material, matrices, colors);
    Step();
    // Different colours must not split the batch, unlike different materials.
    EXPECT_EQ(Draws().Stats().drawCalls, 1);
    frame_ = {};
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 2 - 30, kSize / 2)));
    EXPECT_TRUE(IsShadedGreen(Pixel(kSize / 2 + 30, kSize / 2)));
}

TEST_F(RendererTest, MainTextureOffsetScrollsTheTexture) {
    Camera* camera = MakeCamera({0.f, 5.f, 0.f}, {0.f, 0.f, 0.001f});
    // Two texels, so each colour covers half of the plane once it is stretched over it.
    Image stripes(2, 1);
    stripes.rgba = {255, 0, 0, 255, 0, 255, 0, 255}; // red left, green right
    auto material = std::make_shared<Material>(ShaderKind::Unlit);
    material->SetMainTexture(std::make_shared<ImageTexture>(stripes, true, false));
    MakeObject(MeshFactory::Plane(4.f, 4.f), material, {});
    Draw();
    EXPECT_TRUE(IsShadedRed(PixelAt(*camera, {-1.f, 0.f, 0.f})));
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, {1.f, 0.f, 0.f})));
    // The points at x = -1 and x = 1 sit at a quarter and three quarters of the 4-unit plane.
    // Shifting by half the texture takes 0.25 to 0.75, and 0.75 to 1.25, which wraps round to
    // 0.25, so the two colours trade places.
    material->SetMainTextureOffset({0.5f, 0.f});
    Draw();
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, {-1.f, 0.f, 0.f})));
    EXPECT_TRUE(IsShadedRed(PixelAt(*camera, {1.f, 0.f, 0.f})));
}

TEST_F(RendererTest, SecondColourOverlaysByItsAlpha) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    MeshRenderer* box = MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {});
    // White at 40 percent over red keeps red at 255 and lifts the other two channels to 0.4 * 255
    // = 102.
    box->material()->SetColor("_Color2", {1.f, 1.f, 1.f, 0.4f});
    Draw();
    const Rgb c = Pixel(kSize / 2, kSize / 2);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 102, 3);
    EXPECT_NEAR(c.b, 102, 3);
}

TEST_F(RendererTest, RibbonIsDrawnWithItsVertexColours) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    auto material = std::make_shared<Material>(ShaderKind::Particle);
    const RibbonVertex strip[] = {{{-1.f, -0.2f, 0.f}, {0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}},
                                  {{1.f, -0.2f, 0.f}, {1.f, 1.f}, {1.f, 0.f, 0.f, 1.f}},
                                  {{1.f, 0.2f, 0.f}, {1.f, 0.f}, {1.f, 0.f, 0.f, 1.f}},
                                  {{-1.f, 0.2f, 0.f}, {0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}}};
    // Index 9 is out of range for four vertices. The outer two triangles make up the whole quad,
    // so dropping the middle one leaves no gap.
    const uint32_t indices[] = {0, 1, 2, 0, 2, 9, 0, 2, 3}; // the middle triangle points past the vertices
    Draws().DrawRibbon(strip, indices, *material);
    Step();
    EXPECT_EQ(Draws().Stats().triangles, 2) << "the broken triangle is dropped, the others stay";
    frame_ = {};
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
    // Well above the strip, which reaches only 0.2 from the middle.
    EXPECT_FALSE(IsShadedRed(Pixel(kSize / 2, kSize - 10)));
}

TEST_F(RendererTest, TextMeshShowsGlyphsAtItsObject) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    GameObject* go = GameObject::Create("Popup");
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("+12");
    text->SetColor({1.f, 1.f, 0.f, 1.f});
    text->characterSize = 1.5f;
    Draw();
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb c = Pixel(x, y);
            // Needs red and green together, so it counts the yellow of the text.
            const bool lit = c.r > 128 && c.g > 128;
            (std::abs(y - kSize / 2) < 24 ? yellow : elsewhere) += lit;
        }
    // The text must be within 24 pixels of mid-height, and not one lit pixel may lie outside that
    // band, so a shifted or oversized text fails as well.
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(elsewhere, 0);
}

// A post standing in water, with the ground a metre and more below it.
class WaterFoam : public RendererTest, public ::testing::WithParamInterface<DepthTextureMode> {};

TEST_P(WaterFoam, ShowsWhereGeometryCutsThroughOnlyWhenTheCameraLeavesItsDepth) {
    Camera* camera = MakeCamera({0.f, 6.f, -6.f}, {0.f, 0.f, 0.f});
    camera->depthTextureMode = GetParam();
    auto water = std::make_shared<Material>(ShaderKind::Water);
    water->SetColor("_Color", {0.1f, 0.4f, 0.8f, 1.f});
    water->SetFloat("_FoamDistance", 0.8f);
    // A flat surface stays at y = 0, where the two sample points are taken.
    water->SetFloat("_WaveHeight", 0.f);
    MakeObject(MeshFactory::Plane(20.f, 20.f, 1, 1), water, {0.f, 0.f, 0.f});
    // Reaches from y = -1.5 to 1.5, so it cuts through the water, with its front face at z = -0.5.
    MakeObject(MeshFactory::Box({1.f, 3.f, 1.f}), Colored(ShaderKind::Lit, {0.5f, 0.3f, 0.1f, 1.f}),
               {0.f, 0.f, 0.f});
    MakeObject(MeshFactory::Plane(20.f, 20.f), Colored(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1.f}),
               {0.f, -3.f, 0.f});
    Draw();
    // The first point is just 0.1 in front of the post: the sight line through it meets the post
    // about 0.15 further on, well inside the foam distance of 0.8. Through the second point the
    // line runs on to the ground 3 units below, too deep for foam.
    const Rgb shore = PixelAt(*camera, {0.f, 0.f, -0.6f}), open = PixelAt(*camera, {-3.f, 0.f, 2.f});
    if (GetParam() == DepthTextureMode::Depth) {
        EXPECT_GT(shore.r, open.r + 60) << "foam is white, open water is blue";
        // In depth mode the camera's depth is also published under this name for other users to
        // look up.
        EXPECT_NE(Draws().GetGlobalTexture("_CameraDepthTexture"), nullptr);
    } else {
        EXPECT_LT(std::abs(shore.r - open.r), 20) << "without the depth there is no foam";
    }
}

INSTANTIATE_TEST_SUITE_P(DepthModes, WaterFoam,
                         ::testing::Values(DepthTextureMode::None, DepthTextureMode::Depth),
                         [](const auto& info) {
                             return info.param == DepthTextureMode::Depth ? "Depth" : "None";
                         });

TEST_F(RendererTest, AReplacementCameraDrawsTheNormalsOfTheTaggedSurfacesOnly) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    GameObject* go = GameObject::Create("Normals camera");
    // Stands where the main camera does and keeps its default direction, which looks along +z at
    // the boxes' -z faces.
    go->transform().SetPosition({0.f, 0.f, -4.f});
    auto* normals = go->AddComponent<Camera>();
    // Cleared to zero so that an alpha of 0 in the readback means that nothing was drawn there.
    normals->backgroundColor = glm::vec4(0.f);
    normals->targetTexture = std::make_shared<RenderTexture>(32, 32, 24, RenderTextureFormat::RGBAHalf);
    // Surfaces are chosen by their RenderType tag, so the boxes below differ in just that: opaque,
    // transparent by its blend mode, and overridden to another value.
    normals->SetReplacementShader(ReplacementShader::Normals(), "RenderType");
    // An opaque box on the left facing the camera; a see-through one on the right; the sky behind.
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {-1.f, 0.f, 0.f});
    auto glass = Colored(ShaderKind::Lit, {0.f, 1.f, 0.f, 0.5f});
    glass->blend = BlendMode::Alpha;
    MakeObject(MeshFactory::Box(), glass, {1.f, 0.f, 0.f});
    auto tagged = Colored(ShaderKind::Unlit, {0.f, 1.f, 0.f, 1.f});
    tagged->SetOverrideTag("RenderType", "Cutout");
    MakeObject(MeshFactory::Box(), tagged, {0.f, 1.5f, 0.f});
    Engine().Service<RenderSettings>().skybox = std::make_shared<Material>(ShaderKind::Sky);
    Draw();
    EXPECT_GT(Draws().Stats().prepassDrawCalls, 0);
    const Image image = normals->targetTexture->ReadPixels();
    auto at = [&](int x, int y) { return image.Pixel(x, y); };
    // A normal is stored as n * 0.5 + 0.5, so (0, 0, -1) becomes 128, 128, 0.
    const uint8_t* facing = at(10, 16); // the opaque box's -z face: normal (0, 0, -1)
    EXPECT_NEAR(facing[0], 128, 3);
    EXPECT_NEAR(facing[1], 128, 3);
    EXPECT_EQ(facing[2], 0);
    // Alpha holds a distance, which is cut to 1, or 255, when the half-float target is read as
    // bytes.
    EXPECT_EQ(facing[3], 255) << "the distance along the view, past 1";
    for (const auto& [x, y] : {std::pair{22, 16}, std::pair{16, 6}, std::pair{2, 30}})
        EXPECT_EQ(at(x, y)[3], 0) << "nothing at " << x << "," << y << ": transparent, another tag, the sky";
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 4 + 4, kSize / 2)))
        << "the window still shows the main camera's picture";
}

TEST_F(RendererTest, MaterialsTellTheirRenderTypeUnlessOverridden) {
    EXPECT_EQ(Material(ShaderKind::Lit).GetTag("RenderType"), "Opaque");
    EXPECT_EQ(Material(ShaderKind::Water).GetTag("RenderType"), "Transparent");
    EXPECT_EQ(Material(ShaderKind::Sky).GetTag("RenderType"), "Background");
    Material custom(ShaderKind::Lit);
    // An override wins over the value that follows from the shader kind, here Opaque.
    custom.SetOverrideTag("RenderType", "Grass");
    EXPECT_EQ(custom.GetTag("RenderType"), "Grass");
    EXPECT_EQ(custom.GetTag("Queue"), "");
}

TEST_F(RendererTest, LitSurfacesPickUpTheSkyReflection) {
    Camera* camera = MakeCamera({0.f, 0.f, -3.f}, {0.f, 0.f, 0.f});
    // Black, with no light in the scene and the ambient colour set to black below, so anything
    // seen on the ball has to be reflection.
    MakeObject(MeshFactory::Sphere(1.f, 32, 24), Colored(ShaderKind::Lit, {0.f, 0.f, 0.f, 1.f}), {});
    RenderSettings& settings = Engine().Service<RenderSettings>();
    settings.ambientLight = {0.f, 0.f, 0.f, 1.f};
    settings.reflectionIntensity = 1.f;
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    // Both ends of the gradient are the same red, so the direction of the reflected ray does not
    // matter.
    sky->SetColor("_Color1", {1.f, 0.f, 0.f, 1.f});
    sky->SetColor("_Color2", {1.f, 0.f, 0.f, 1.f});
    settings.skybox = sky;
    Draw();
    // Just inside the outline as the camera sees it: 0.97 / 2.8 is about 0.346, and the edge of
    // the ball lies at 1 / sqrt(8), about 0.354.
    const Rgb rim = PixelAt(*camera, {0.97f, 0.f, -0.2f});
    EXPECT_GT(rim.r, 40) << "a black ball mirrors the red sky at its rim";
    EXPECT_LT(rim.g, 10);
}

TEST_F(RendererTest, FogFadesDistantSurfacesToTheFogColour) {
    Camera* camera = MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    // Set well past the far box, which would otherwise depend on the default clip distance to be
    // drawn at all.
    camera->farClip = 500.f;
    RenderSettings& settings = Engine().Service<RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.f, 1.f, 0.f, 1.f};
    // The near box's front is at a depth of 4.5, before the fog starts, and keeps its red. The far
    // box, scaled to 20, has its front at 90, past the end at 50, and must be wholly green.
    settings.fogStartDistance = 10.f;
    settings.fogEndDistance = 50.f;
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {-1.f, 0.f, 5.f});
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {10.f, 0.f, 100.f},
               glm::vec3(20.f));
    Draw();
    EXPECT_TRUE(IsShadedRed(PixelAt(*camera, {-1.f, 0.f, 4.5f})));
    EXPECT_TRUE(IsShadedGreen(PixelAt(*camera, {10.f, 0.f, 90.f})));
}

TEST_F(RendererTest, CameraRendersIntoItsTargetTexture) {
    Camera* thumbnail = MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    // Without the main tag and disabled, the camera is drawn only by the explicit RenderCamera
    // call below.
    thumbnail->gameObject().tag = "Untagged";
    thumbnail->SetEnabled(false);
    // Taller than wide, so swapped dimensions would show in the size checks.
    thumbnail->targetTexture = std::make_shared<RenderTexture>(32, 64);
    // Red above the middle, green below: the readback keeps its first row at the top.
    MakeObject(MeshFactory::Box({1.f, 0.5f, 1.f}), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}),
               {0.f, 0.5f, 0.f});
    MakeObject(MeshFactory::Box({1.f, 0.5f, 1.f}), Colored(ShaderKind::Unlit, {0.f, 1.f, 0.f, 1.f}),
               {0.f, -0.5f, 0.f});
    ASSERT_TRUE(Draws().RenderCamera(*thumbnail));
    const Image image = thumbnail->targetTexture->ReadPixels();
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 64);
    // Works in image rows counted from the top, unlike Pixel, so row 26 is above the middle row of
    // 32 and row 38 below it.
    auto at = [&](int x, int y) {
        const uint8_t* p = image.Pixel(x, y);
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(IsShadedRed(at(16, 26)));
    EXPECT_TRUE(IsShadedGreen(at(16, 38)));
    EXPECT_EQ(at(1, 1).b, 255) << "background";
}

// A studio camera sees its layers in its own light: the scene's sky, light and queued geometry play no
// part, the background stays clear, and a replacement material paints everything flat.
TEST_F(RendererTest, StudioCameraDrawsItsLayerInItsOwnLightOnAClearBackground) {
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    sky->SetColor("_Color1", {0.9f, 0.2f, 0.2f, 1.f});
    sky->SetColor("_Color2", {0.9f, 0.2f, 0.2f, 1.f});
    Engine().Service<RenderSettings>().skybox = sky;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward({0.f, 0.f, 1.f});
    // Shines on the very face the studio camera looks at, so if it leaked in, the white box would
    // turn red.
    sun->AddComponent<Light>()->color = {1.f, 0.f, 0.f, 1.f}; // a red sun the studio must not see
    constexpr int kStudioLayer = 20;
    MeshRenderer* subject =
        MakeObject(MeshFactory::Box(), Colored(ShaderKind::Lit, {1.f, 1.f, 1.f, 1.f}), {0.f, 0.f, 0.f});
    subject->gameObject().layer = kStudioLayer;
    MakeObject(MeshFactory::Box({4.f, 4.f, 0.1f}), Colored(ShaderKind::Unlit, {0.f, 1.f, 0.f, 1.f}),
               {0.f, 0.f, 2.f}); // the scene's wall behind, on the default layer
    // Between the studio camera at z = -4 and the subject, where it would cover the centre pixel
    // with blue if it were drawn.
    const glm::mat4 queued = glm::translate(glm::mat4(1.f), glm::vec3(0.f, 0.f, -1.5f));
    auto blue = Colored(ShaderKind::Unlit, {0.f, 0.f, 1.f, 1.f});
    auto quad = MeshFactory::Box({0.2f, 0.2f, 0.2f});
    Draws().DrawMeshInstanced(*quad, *blue, std::span<const glm::mat4>(&queued, 1));

    Camera* studio = MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f}, glm::vec4(0.f));
    studio->gameObject().tag = "Untagged";
    studio->SetEnabled(false);
    studio->targetTexture = std::make_shared<RenderTexture>(32, 32);
    // Only the subject's layer: the wall stays on the default one and has to disappear.
    studio->cullingMask = 1 << kStudioLayer;
    StudioLight light;
    // Shines along the view, straight onto the face the camera sees.
    light.direction = {0.f, 0.f, 1.f};
    light.color = {1.f, 1.f, 1.f, 1.f};
    light.ambient = {0.2f, 0.2f, 0.2f, 1.f};
    studio->studioLight = light;
    ASSERT_TRUE(Draws().RenderCamera(*studio));
    Image image = studio->targetTexture->ReadPixels();
    const uint8_t* centre = image.Pixel(16, 16);
    // Green and blue must be high: the red sun has neither, and the ambient of 0.2 alone would
    // leave them dark.
    EXPECT_GT(centre[1], 200) << "white in a white light, not red in the sun";
    EXPECT_GT(centre[2], 200) << "the queued box in front is not the studio's";
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(image.Pixel(1, 1)[3], 0) << "no sky, no wall: the clear background";

    auto flat = Colored(ShaderKind::Unlit, {0.1f, 0.1f, 0.15f, 1.f});
    // Replaces the subject's own material and ignores the light: 0.1 * 255 is about 26 and 0.15 *
    // 255 about 38, whatever the face's angle.
    studio->overrideMaterial = flat;
    ASSERT_TRUE(Draws().RenderCamera(*studio));
    image = studio->targetTexture->ReadPixels();
    EXPECT_NEAR(image.Pixel(16, 16)[0], 26, 2) << "the silhouette's flat colour";
    EXPECT_NEAR(image.Pixel(16, 16)[2], 38, 2);
    // The override paints the subject only; the background must stay clear.
    EXPECT_EQ(image.Pixel(1, 1)[3], 0);
}

TEST_F(RendererTest, EnabledTextureCameraDrawsEveryFrameBesideTheMainCamera) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 1.f});
    GameObject* go = GameObject::Create("Thumbnail camera");
    go->transform().SetPosition({0.f, 0.f, -4.f});
    auto* thumbnail = go->AddComponent<Camera>();
    thumbnail->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    // This camera stays enabled, so the normal frame step draws it with no RenderCamera call.
    thumbnail->targetTexture = std::make_shared<RenderTexture>(16, 16);
    Draw();
    // The two cameras have different backgrounds, blue and green, so a picture that landed in the
    // wrong target would be noticed.
    EXPECT_EQ(thumbnail->targetTexture->ReadPixels().Pixel(8, 8)[2], 255);
    EXPECT_TRUE(IsShadedGreen(Pixel(kSize / 2, kSize / 2))) << "the window still shows the main camera";

    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {});
    Draw();
    const Image image = thumbnail->targetTexture->ReadPixels();
    // The box was added after the first frame, so red here proves that the texture was drawn
    // again.
    EXPECT_EQ(image.Pixel(8, 8)[0], 255);
    EXPECT_EQ(image.Pixel(8, 8)[2], 0);
}

TEST_F(RendererTest, AFrameUsingEveryFeatureRaisesNoGlError) {
    // GL keeps its error flags until they are read, one for each call, and the window is shared
    // between tests, so anything left over is drained first.
    while (glGetError() != GL_NO_ERROR) {
    }
    Camera* camera = MakeCamera({0.f, 4.f, -8.f}, {0.f, 0.f, 0.f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>();
    RenderSettings& settings = Engine().Service<RenderSettings>();
    settings.skybox = std::make_shared<Material>(ShaderKind::Sky);
    settings.ambientMode = AmbientMode::Sky;
    settings.fog = true;
    camera->depthTextureMode = DepthTextureMode::Depth;
    GameObject* normalsObject = GameObject::Create("Normals camera", &camera->transform());
    auto* normals = normalsObject->AddComponent<Camera>();
    // Comes before the depth, target and shader below, so that nothing it copies can replace them.
    normals->CopyFrom(*camera);
    normals->depth = camera->depth - 1;
    normals->targetTexture = std::make_shared<RenderTexture>(kSize, kSize, 24, RenderTextureFormat::RGBAHalf);
    normals->SetReplacementShader(ReplacementShader::Normals(), "RenderType");
    // Publishes the normals under a global name, beside the depth texture that the main camera
    // asks for.
    Draws().SetGlobalTexture("_CameraNormalsTexture", normals->targetTexture);
    MakeObject(MeshFactory::Plane(20.f, 20.f, 4, 4), Colored(ShaderKind::Lit, {0.5f, 0.8f, 0.4f, 1.f}), {});
    MakeObject(MeshFactory::Plane(6.f, 6.f), std::make_shared<Material>(ShaderKind::Water), {3.f, 0.1f, 0.f});
    MakeObject(MeshFactory::Capsule(), Colored(ShaderKind::Lit, {1.f, 0.5f, 0.2f, 1.f}), {3.f, 0.5f, 0.f});
    GameObject::Create("Text")->AddComponent<TextMesh>()->SetText("Ride\nHop");
    auto particle = std::make_shared<Material>(ShaderKind::Particle);
    particle->blend = BlendMode::Additive;
    const Billboard sparks[] = {{{0.f, 1.f, 0.f}, 0.5f, glm::vec4(1.f), 0.f}};
    const RibbonVertex line[] = {{{-1.f, 0.1f, 0.f}}, {{1.f, 0.1f, 0.f}}, {{1.f, 0.1f, 1.f}}};
    const uint32_t triangle[] = {0, 1, 2};
    auto grass = MeshFactory::GrassBlade();
    const glm::mat4 blades[] = {glm::mat4(1.f), glm::translate(glm::mat4(1.f), {1.f, 0.f, 0.f})};
    // Queued draws last for one frame, so they are handed in again each time. The second round
    // also runs with the GPU objects that the first one made.
    for (int frame = 0; frame < 2; ++frame) {
        Draws().DrawBillboards(sparks, *particle);
        Draws().DrawRibbon(line, triangle, *particle);
        Draws().DrawMeshInstanced(*grass, *particle, blades);
        Step();
    }
    // No canvas exists in this scene, so a single triangle is put together by hand and painted
    // directly after the frames.
    ui::UiDrawList list;
    list.vertices = {{{0.f, 0.f}, {0.f, 0.f}, glm::vec4(1.f)},
                     {{10.f, 0.f}, {1.f, 0.f}, glm::vec4(1.f)},
                     {{10.f, 10.f}, {1.f, 1.f}, glm::vec4(1.f)}};
    list.indices = {0, 1, 2};
    list.commands.push_back({{}, 0, 3, true, {0, 0, 5, 5}});
    Draws().PaintUi(list);
    // One check at the end is enough, because an error from any earlier call stays recorded until
    // it is read.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(Draws().Stats().shadowDrawCalls, 0);
    EXPECT_GT(Draws().Stats().prepassDrawCalls, 0);
}

TEST_F(RendererTest, GpuCopiesAreMadeAgainForANewContext) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    Engine().Service<RenderSettings>().skybox = sky;
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Lit, {1.f, 0.f, 0.f, 1.f}), {});
    Draw();
    // Proves that the GPU copies exist before they are declared stale; otherwise the second frame
    // would test nothing new.
    ASSERT_TRUE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
    GlContext::OnCreated(); // as after the window made a new context: every GPU object is stale
    Draw();
    EXPECT_TRUE(IsShadedRed(Pixel(kSize / 2, kSize / 2)));
    EXPECT_GT(Pixel(kSize / 2, kSize - 2).Sum(), 300) << "the sky still draws";
}

TEST_F(RendererTest, DrawingFollowsTheDrawableSizeAfterAResize) {
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    MakeObject(MeshFactory::Box({0.5f, 0.5f, 0.5f}), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}), {});
    // The window is shared with later tests of the same size, so both ways out of this test set it
    // back to kSize.
    SDL_SetWindowSize(window_->Handle(), 64, 96);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    // Some drivers ignore the request; the test then has nothing to measure and skips.
    if (w != 64 || h != 96) {
        SDL_SetWindowSize(window_->Handle(), kSize, kSize);
        GTEST_SKIP() << "this video driver does not resize windows";
    }
    // The fixture tells the engine the size only in SetUp, so a resize has to be passed on by
    // hand.
    Engine().SetScreenSize(w, h);
    Draw();
    // Read before the window goes back to its old size, and kept as a whole image because its
    // dimensions are checked too.
    const Image frame = Screenshot::ReadFrame();
    SDL_SetWindowSize(window_->Handle(), kSize, kSize);
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 96);
    // The middle of the 64 x 96 picture; a viewport left at the old size would put the box
    // elsewhere.
    const uint8_t* centre = frame.Pixel(32, 48);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 50);
    const uint8_t* corner = frame.Pixel(2, 2);
    EXPECT_LT(corner[0], 50);
}

TEST_F(RendererTest, WithoutAContextNothingIsDrawnAndItSaysSo) {
    // Nothing restores the context here, because the fixture's SetUp makes it current again for
    // the next test.
    SDL_GL_MakeCurrent(window_->Handle(), nullptr);
    // Said at debug level: headless runs have no context on purpose.
    const LogLevel shown = Log::MinLevel();
    Log::SetMinLevel(LogLevel::Debug);
    CaptureLogSink log;
    MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    MakeObject(MeshFactory::Box(), Colored(ShaderKind::Lit, {1.f, 0.f, 0.f, 1.f}), {});
    // Several frames, to show that running on without a context does no harm beyond an empty
    // picture.
    Step(3);
    EXPECT_EQ(Draws().Stats().drawCalls, 0);
    EXPECT_TRUE(log.Contains("no OpenGL context"));
    Log::SetMinLevel(shown);
}

} // namespace
