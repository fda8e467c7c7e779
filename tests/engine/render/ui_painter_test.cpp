/*
 * Paints hand-built UI draw lists over a rendered frame and reads single pixels back to check
 * where quads land and how they are clipped, blended and textured. A test fills a list through
 * AddQuad, hands it to Paint, which sends it to the renderer and drops the fixture's held frame,
 * and then samples Pixel. Screen y grows upward, so a higher pixel y is nearer the top of a quad.
 * The last two tests leave the draw lists and check screenshots, one written during a step and one
 * sent to a path that cannot be opened.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/render/gl_fixture.h"

#include <cstdio>
#include <fstream>

using namespace engine;
using render_testing::GlFixture;
using render_testing::Rgb;

namespace {

bool IsRed(const Rgb& c) {
    return c.r > 200 && c.g < 50 && c.b < 50;
}
bool IsGreen(const Rgb& c) {
    return c.g > 200 && c.r < 50 && c.b < 50;
}

class UiPainting : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the scene is touched.
        if (IsSkipped()) return;
        MakeCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
        Step();
    }

    // A quad from (x0, y0) to (x1, y1) in screen units, uv (0, 0) at its top left.
    static void AddQuad(ui::UiDrawList& list, float x0, float y0, float x1, float y1, const glm::vec4& color,
                        ui::UiTexture texture = {}) {
        // Indices count from the start of the shared vertex array, so they are offset by what is
        // already there: a second quad gets base 4, indices 4, 5, 6, 4, 6, 7 and firstIndex 6.
        const auto base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({{x0, y0}, {0.f, 1.f}, color});
        list.vertices.push_back({{x1, y0}, {1.f, 1.f}, color});
        list.vertices.push_back({{x1, y1}, {1.f, 0.f}, color});
        list.vertices.push_back({{x0, y1}, {0.f, 0.f}, color});
        ui::UiDrawCommand command;
        command.texture = texture;
        command.firstIndex = static_cast<uint32_t>(list.indices.size());
        command.indexCount = 6;
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back(command);
    }

    void Paint(const ui::UiDrawList& list) {
        Engine().Service<Renderer>().PaintUi(list);
        // Emptied after each paint, because a test may paint and sample several times and must see
        // the newest result.
        frame_ = {};
    }
};

TEST_F(UiPainting, QuadCoversItsRectangle) {
    ui::UiDrawList list;
    AddQuad(list, 32.f, 32.f, 96.f, 64.f, {1.f, 0.f, 0.f, 1.f});
    Paint(list);
    // The red samples lie just inside two opposite corners, the other two a pixel or more beyond
    // the left and upper edges.
    EXPECT_TRUE(IsRed(Pixel(33, 33)));
    EXPECT_TRUE(IsRed(Pixel(95, 63)));
    EXPECT_FALSE(IsRed(Pixel(30, 40)));
    EXPECT_FALSE(IsRed(Pixel(64, 66)));
    EXPECT_EQ(Engine().Service<Renderer>().Stats().uiDrawCalls, 1);
}

TEST_F(UiPainting, ClipRectangleCutsTheQuad) {
    ui::UiDrawList list;
    AddQuad(list, 0.f, 0.f, 128.f, 128.f, {1.f, 0.f, 0.f, 1.f});
    list.commands.back().clip = true;
    list.commands.back().clipRect = {16, 16, 32, 96};
    Paint(list);
    // All three samples lie inside the quad, so only the clip can remove the last two: x 60 is
    // past its right edge, y 8 below its lower one.
    EXPECT_TRUE(IsRed(Pixel(20, 64)));
    EXPECT_FALSE(IsRed(Pixel(60, 64)));
    EXPECT_FALSE(IsRed(Pixel(20, 8)));
}

TEST_F(UiPainting, LaterCommandsPaintOverEarlierOnesWithStraightAlpha) {
    ui::UiDrawList list;
    AddQuad(list, 0.f, 0.f, 128.f, 128.f, {1.f, 0.f, 0.f, 1.f});
    AddQuad(list, 0.f, 0.f, 64.f, 128.f, {0.f, 0.f, 1.f, 0.5f});
    Paint(list);
    const Rgb mixed = Pixel(32, 64);
    // Half of the red stays and half of the blue is added, about 128 each. A premultiplied blend
    // would add the blue in full and leave it near 255.
    EXPECT_NEAR(mixed.r, 128, 6);
    EXPECT_NEAR(mixed.b, 128, 6);
    EXPECT_TRUE(IsRed(Pixel(96, 64)));
}

TEST_F(UiPainting, ImageTextureIsTopRowFirstAndReuploadedWhenItsVersionChanges) {
    // The draw list keeps a pointer to the image, so the later edits reach the same command
    // without the list being rebuilt.
    Image image(1, 2);
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255}; // red over green
    ui::UiDrawList list;
    AddQuad(list, 0.f, 0.f, 128.f, 128.f, glm::vec4(1.f), {&image, 0});
    Paint(list);
    EXPECT_TRUE(IsRed(Pixel(64, 110)));
    EXPECT_TRUE(IsGreen(Pixel(64, 18)));

    image.rgba = {0, 255, 0, 255, 0, 255, 0, 255};
    Paint(list);
    EXPECT_TRUE(IsRed(Pixel(64, 110))) << "same version, no upload";
    ++image.version;
    Paint(list);
    EXPECT_TRUE(IsGreen(Pixel(64, 110)));
}

TEST_F(UiPainting, RenderTextureShowsUpright) {
    Camera* thumbnail = MakeCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    thumbnail->gameObject().tag = "Untagged";
    // The disabled camera is rendered by the explicit RenderCamera call below, not through a Step.
    thumbnail->SetEnabled(false);
    thumbnail->targetTexture = std::make_shared<RenderTexture>(32, 32);
    MakeObject(MeshFactory::Box({4.f, 1.f, 1.f}), Colored(ShaderKind::Unlit, {1.f, 0.f, 0.f, 1.f}),
               {0.f, 0.6f, 0.f});
    MakeObject(MeshFactory::Box({4.f, 1.f, 1.f}), Colored(ShaderKind::Unlit, {0.f, 1.f, 0.f, 1.f}),
               {0.f, -0.6f, 0.f});
    ASSERT_TRUE(Engine().Service<Renderer>().RenderCamera(*thumbnail));
    ui::UiDrawList list;
    // A null image with a texture handle makes the command sample the render texture directly.
    AddQuad(list, 0.f, 0.f, 128.f, 128.f, glm::vec4(1.f), {nullptr, thumbnail->targetTexture->Handle()});
    Paint(list);
    // The red box stands above the green one in the world, so it must show above the quad's middle
    // at y 64. A flipped texture would swap the two colours.
    EXPECT_TRUE(IsRed(Pixel(64, 80)));
    EXPECT_TRUE(IsGreen(Pixel(64, 48)));
}

TEST_F(UiPainting, ScreenshotWritesAPngOfTheDrawableSize) {
    const std::string path = ::testing::TempDir() + "ridehop_screenshot_test.png";
    // A file left by an earlier run would otherwise satisfy the checks below.
    std::remove(path.c_str());
    Engine().Service<Screenshot>().Capture(path);
    Step();
    EXPECT_FALSE(Engine().Service<Screenshot>().Pending());
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    // The 8 signature bytes and the length and type of the first chunk take 16 bytes; width and
    // height follow, 4 bytes each.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores integers with the highest byte first: 0, 0, 1, 0 reads as 256.
    auto bigEndian = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    EXPECT_EQ(bigEndian(16), w);
    EXPECT_EQ(bigEndian(20), h);
    std::remove(path.c_str());
}

TEST_F(UiPainting, ScreenshotToAnUnwritablePathFailsWithAWarning) {
    CaptureLogSink log;
    // The failure shows both in the return value and as exactly one warning.
    EXPECT_FALSE(Screenshot::WritePng(Screenshot::ReadFrame(), "/nonexistent-dir/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
