// The canvas as the player sees it: widgets laid out by the UI system and painted by the renderer.
#include "engine/render/canvas_painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using namespace engine;
using render_testing::GlFixture;
using render_testing::Rgb;

// Near-pure red only: a blend with half of another colour fails one of the limits.
bool IsRed(const Rgb& c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

class CanvasPixels : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The skip in the base SetUp returns only from that function, so without this check the
        // scene would be built with no window.
        if (IsSkipped()) return;
        Engine().Service<Renderer>();
        Engine().Service<ui::UiSystem>();
        Engine().Service<CanvasPainter>();
        MakeCamera({0, 0, -5}, {0, 0, 0});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    ui::Image* CentreImage(const glm::vec4& color) {
        GameObject* go = GameObject::Create("Image", &canvas->transform());
        auto* rect = go->AddComponent<ui::RectTransform>();
        // Anchors at a quarter and three quarters with no extra size make the rect exactly the
        // middle half of the canvas: 0.25 * 128 = 32 to 0.75 * 128 = 96.
        rect->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        rect->SetSizeDelta({0, 0});
        auto* image = go->AddComponent<ui::Image>();
        image->color = color;
        return image;
    }
    GameObject* canvas = nullptr;
};

TEST_F(CanvasPixels, AHalfFilledImageCoversTheLeftHalfOfItsRect) {
    ui::Image* image = CentreImage({1, 0, 0, 1});
    image->type = ui::Image::Type::Filled;
    image->fillMethod = ui::Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Draw();
    // The rect spans 32..96 of the 128-pixel window; its left half is 32..64.
    EXPECT_TRUE(IsRed(Pixel(36, 64)));
    EXPECT_TRUE(IsRed(Pixel(60, 40)));
    EXPECT_FALSE(IsRed(Pixel(68, 64)));
    EXPECT_FALSE(IsRed(Pixel(92, 64)));
    // Left of the rect altogether, so the fill does not spill past its own edge.
    EXPECT_FALSE(IsRed(Pixel(20, 64)));
}

TEST_F(CanvasPixels, LaterSiblingsPaintOverEarlierOnes) {
    CentreImage({1, 0, 0, 1});
    // Same parent and same rect as the red one, so only the order of creation decides which is
    // seen.
    ui::Image* cover = CentreImage({0, 0, 1, 1});
    Draw();
    const Rgb centre = Pixel(64, 64);
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 60);
    // With the cover gone red must return, which shows that the first image was there underneath.
    cover->SetEnabled(false);
    Draw();
    EXPECT_TRUE(IsRed(Pixel(64, 64)));
}

} // namespace
