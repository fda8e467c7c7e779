/*
 * Builds images on a test canvas and checks the triangles, texture coordinates, colours and draw
 * commands they leave in the canvas's draw list. A test sets plain fields on a component, calls
 * Build() to rebuild the canvas, and measures the returned list; a later field change shows up
 * after the next Build(). Sizes are given in canvas units while vertices are in window pixels, at
 * half a pixel per unit, so a 200-unit square covers 100 pixels. Partly filled shapes are judged
 * by covered area together with a region test, sliced ones by their exact sets of coordinates.
 */
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/engine/ui/ui_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using engine::ui::Image;
using engine::ui::UiDrawList;

// Sums half the absolute cross product of two edges of each triangle. The absolute value makes
// winding irrelevant, and overlapping triangles count twice, so a mesh that covers the same spot
// twice gives too large an area.
float CoveredArea(const UiDrawList& list) {
    float area = 0;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 a = list.vertices[list.indices[i]].position,
                        b = list.vertices[list.indices[i + 1]].position,
                        c = list.vertices[list.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// True when every triangle's centroid lies in the region.
template <class Region> bool AllInside(const UiDrawList& list, Region inside) {
    // An empty list passes, and a triangle may cross the border while its centroid stays inside,
    // so tests pair this with an area check.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const glm::vec2 c =
            (list.vertices[list.indices[i]].position + list.vertices[list.indices[i + 1]].position +
             list.vertices[list.indices[i + 2]].position) /
            3.f;
        if (!inside(c)) return false;
    }
    return true;
}

class ImageMesh : public testing_support::UiFixture {
protected:
    // 200 x 200 canvas units at the lower left: window pixels 0..100 on both axes.
    Image* MakeImage(glm::vec2 size = {200, 200}) {
        // Anchor, pivot and position are all zero, which puts the rectangle's lower left corner on
        // the canvas corner and makes expected pixels simply half the units.
        RectTransform* rect = AddRect("image", nullptr, size, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        return Add<Image>(rect);
    }
    // Rebuilds at once instead of waiting for a frame, then hands out a reference to the canvas's
    // own list, not a copy.
    const UiDrawList& Build() {
        Ui().RebuildNow();
        return Canvas().DrawList();
    }
};

// Half of a 100 x 100 pixel square is 5000 square pixels. No origin is set at first, so this also
// pins the default, which is the left edge.
TEST_F(ImageMesh, HorizontalFillHalfCoversTheLeftHalf) {
    Image* image = MakeImage();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    const UiDrawList& list = Build();
    EXPECT_NEAR(CoveredArea(list), 100 * 100 * 0.5f, 1e-2f);
    EXPECT_TRUE(AllInside(list, [](glm::vec2 p) { return p.x < 50; }));
    // Centroids alone would miss a triangle reaching past the middle, so the rightmost vertex must
    // lie on the cut at x = 50.
    float maxX = 0;
    for (const auto& v : list.vertices)
        maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 50, 1e-3f);

    image->fillOrigin = Image::FillOrigin::Right;
    EXPECT_TRUE(AllInside(Build(), [](glm::vec2 p) { return p.x > 50; }));
}

// Window y grows upwards, so a quarter filled from the top is the band from y = 75 to 100, 2500
// square pixels.
TEST_F(ImageMesh, VerticalFillFromTheTop) {
    Image* image = MakeImage();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = Image::FillOrigin::Top;
    image->fillAmount = 0.25f;
    const UiDrawList& list = Build();
    EXPECT_NEAR(CoveredArea(list), 100 * 25, 1e-2f);
    EXPECT_TRUE(AllInside(list, [](glm::vec2 p) { return p.y > 75; }));
}

// A zero fill must leave no indices at all, not triangles of zero area.
TEST_F(ImageMesh, EmptyFillDrawsNothing) {
    Image* image = MakeImage();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.f;
    EXPECT_TRUE(Build().indices.empty());
}

// One radial fill setting with the part of the square it should cover.
struct RadialCase {
    float amount;
    Image::FillOrigin origin;
    bool clockwise;
    float area; // share of the square
    // A plain function pointer, so the lambdas in the table can't capture anything.
    bool (*inside)(glm::vec2);
};

class RadialFill : public ImageMesh, public ::testing::WithParamInterface<RadialCase> {};

// Checks amount and place separately: the area catches a wrong sweep angle, the region catches a
// wrong start edge or direction. The tolerance of 0.5 is in square pixels out of 10000.
TEST_P(RadialFill, SweepsFromTheOriginEdge) {
    const RadialCase& c = GetParam();
    Image* image = MakeImage();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UiDrawList& list = Build();
    EXPECT_NEAR(CoveredArea(list), 100 * 100 * c.area, 0.5f);
    EXPECT_TRUE(AllInside(list, c.inside));
}

// The swept share of the turn equals the share of the area in these cases because they stop on the
// square's axes of symmetry. An eighth from the top is the triangle (50,50), (50,100), (100,100):
// 50 * 50 / 2 = 1250, which is 0.125 of 10000. Clockwise from the bottom heads left, and from the
// left it heads up.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        // From the top, clockwise: a quarter is the upper right quadrant.
        RadialCase{0.25f, Image::FillOrigin::RadialTop, true, 0.25f,
                   [](glm::vec2 p) { return p.x > 50 && p.y > 50; }},
        // An eighth reaches the upper right corner: a triangle of the top-right quadrant.
        RadialCase{0.125f, Image::FillOrigin::RadialTop, true, 0.125f,
                   [](glm::vec2 p) { return p.x > 50 && p.y > p.x; }},
        RadialCase{0.25f, Image::FillOrigin::RadialTop, false, 0.25f,
                   [](glm::vec2 p) { return p.x < 50 && p.y > 50; }},
        RadialCase{0.5f, Image::FillOrigin::RadialBottom, true, 0.5f, [](glm::vec2 p) { return p.x < 50; }},
        RadialCase{0.5f, Image::FillOrigin::RadialLeft, true, 0.5f, [](glm::vec2 p) { return p.y > 50; }},
        RadialCase{1.f, Image::FillOrigin::RadialRight, false, 1.f, [](glm::vec2) { return true; }}));

// Adds a 40 x 40 pixel white sprite with 10-pixel borders, packed into a 256 x 256 atlas.
class NineSlice : public ImageMesh {
protected:
    void SetUp() override {
        engine::Image picture(40, 40);
        std::fill(picture.rgba.begin(), picture.rgba.end(), uint8_t{255});
        sprite = atlas.Add("panel", picture, glm::vec4(10.f), 100.f);
    }
    engine::ui::SpriteAtlas atlas{256, 256};
    engine::ui::SpritePtr sprite;
};

// The 16 vertices form a 4 x 4 grid that the nine cells share, each cell being two triangles or
// six indices. Positions stretch between the inner grid lines while the texture coordinates keep
// the sprite's own 10, 20, 10 split.
TEST_F(NineSlice, BordersKeepTheirSizeAndTheMiddleStretches) {
    Image* image = MakeImage({200, 100});
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    const UiDrawList& list = Build();
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    // Sets reduce the vertices to their distinct grid lines. Rounding to hundredths first merges
    // values that differ by float error, which the exact set comparison would otherwise count
    // apart.
    std::set<float> xs, ys, us, vs;
    for (const auto& v : list.vertices) {
        xs.insert(std::round(v.position.x * 100) / 100);
        ys.insert(std::round(v.position.y * 100) / 100);
        us.insert(std::round(v.uv.x * 256 * 100) / 100); // back to atlas pixels
        vs.insert(std::round(v.uv.y * 256 * 100) / 100);
    }
    // 10-unit borders are 5 pixels at this scale; the rectangle is 100 x 50 pixels.
    EXPECT_EQ(xs, (std::set<float>{0, 5, 95, 100}));
    EXPECT_EQ(ys, (std::set<float>{0, 5, 45, 50}));
    const float x0 = sprite->rect.x, y0 = sprite->rect.y;
    EXPECT_EQ(us, (std::set<float>{x0, x0 + 10, x0 + 30, x0 + 40}));
    EXPECT_EQ(vs, (std::set<float>{y0, y0 + 10, y0 + 30, y0 + 40}));
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.image, sprite->texture.get());
}

// The borders need 20 units but have 15, so both scale by 15 / 20 to 7.5 units, or 3.75 pixels.
// The two inner grid lines then coincide, leaving three distinct x values. Dropping the centre
// removes one cell; the cells above and below it have no width but still count among the eight.
TEST_F(NineSlice, WithoutCentreAndWithBordersWiderThanTheRect) {
    Image* image = MakeImage({15, 200});
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->fillCenter = false;
    const UiDrawList& list = Build();
    EXPECT_EQ(list.indices.size(), 8u * 6u);
    std::set<float> xs;
    for (const auto& v : list.vertices)
        xs.insert(std::round(v.position.x * 1000) / 1000);
    // Two 10-unit borders squeezed into 15 units meet in the middle.
    EXPECT_EQ(xs, (std::set<float>{0, 3.75f, 7.5f}));
}

// The border is divided by the multiplier: 10 / 0.5 = 20 units, which is 10 pixels on each side.
TEST_F(NineSlice, MultiplierBelowOneWidensTheBorders) {
    Image* image = MakeImage({200, 100});
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 0.5f;
    std::set<float> xs;
    for (const auto& v : Build().vertices)
        xs.insert(std::round(v.position.x * 100) / 100);
    EXPECT_EQ(xs, (std::set<float>{0, 10, 90, 100}));
}

// The group's alpha multiplies the image's own, 0.8 * 0.5 = 0.4, and leaves the colour channels
// alone. At group alpha 0 the image adds no geometry at all.
TEST_F(ImageMesh, ColourAndCanvasGroupAlphaReachTheVertices) {
    Image* image = MakeImage();
    image->color = {1, 0.5f, 0.25f, 0.8f};
    auto* group = Canvas().gameObject().AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.5f;
    const UiDrawList& list = Build();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_NEAR(list.vertices[0].color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-6f);
    group->alpha = 0.f;
    EXPECT_TRUE(Build().vertices.empty());
}

// Both squares cover the same place, so the colour of the last vertex tells which one is drawn on
// top. With one of them inactive, a single quad of four vertices remains.
TEST_F(ImageMesh, SiblingOrderIsDrawOrderAndInactiveObjectsAreSkipped) {
    Image* first = MakeImage();
    Image* second = MakeImage();
    first->color = {1, 0, 0, 1};
    second->color = {0, 1, 0, 1};
    EXPECT_EQ(Build().vertices.back().color, glm::vec4(0, 1, 0, 1));
    first->transform().SetAsLastSibling();
    EXPECT_EQ(Build().vertices.back().color, glm::vec4(1, 0, 0, 1));
    first->gameObject().SetActive(false);
    EXPECT_EQ(Build().vertices.size(), 4u);
}

} // namespace

namespace {

using engine::ui::Image;

// The square sprite is limited by the 50-pixel height, so it is drawn 50 pixels wide in a
// rectangle of 100. The pivot decides where the spare width goes.
TEST_F(ImageMesh, PreserveAspectFitsTheSpriteInsideTheRect) {
    Image* image = MakeImage({200, 100});   // 100 x 50 pixels
    image->sprite = Ui().Builtins().circle; // square
    image->preserveAspect = true;
    const UiDrawList& list = Build();
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : list.vertices)
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX - minX, 50, 1e-3f);
    EXPECT_NEAR(minX, 0, 1e-3f); // pivot at the left keeps it there
}

// The texture reference reaches the draw command unchanged, with no sprite image beside it. The
// lower left vertex has v = 1 because v runs downwards while window y runs upwards.
TEST_F(ImageMesh, RawImagePassesItsTextureAndUvRect) {
    RectTransform* rect = AddRect("raw", nullptr, {200, 200}, {0, 0}, {100, 100});
    auto* raw = Add<engine::ui::RawImage>(rect);
    raw->texture.renderTexture = 7;
    raw->uvRect = {0.25f, 0.f, 0.75f, 1.f};
    const UiDrawList& list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture.renderTexture, 7u);
    EXPECT_EQ(list.commands[0].texture.image, nullptr);
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0.25f, 1.f)); // lower left
}

// The mask clips its children but not the image on its own object, so the two can't share a draw
// command. The same limit applies to raycasts: the wide child is 300 pixels across, yet it can be
// hit just within the viewport's 100.
TEST_F(ImageMesh, RectMaskClipsDrawingAndPointerHits) {
    RectTransform* viewport = AddRect("viewport", nullptr, {200, 200}, {0, 0}, {100, 100}); // pixels 0..100
    // Taken out of raycasts so that a hit can come from the wide child alone.
    Add<Image>(viewport)->raycastTarget = false;
    Add<engine::ui::RectMask>(viewport);
    RectTransform* wide = AddRect("wide", viewport, {600, 100});
    Add<Image>(wide);
    const UiDrawList& list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip);
    EXPECT_TRUE(list.commands[1].clip);
    EXPECT_EQ(list.commands[1].clipRect, glm::ivec4(0, 0, 100, 100));
    EXPECT_EQ(Ui().Raycast({50, 50}), &wide->gameObject());
    EXPECT_EQ(Ui().Raycast({150, 50}), nullptr); // drawn outside the viewport, so not there
}

} // namespace
