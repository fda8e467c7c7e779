// Shapes drawn in code: smooth areas are exact without supersampling, edges are anti-aliased, and the
// star's corners.
#include "engine/ui/shape_raster.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::ui::ShapeRaster;
using glm::vec2;
using glm::vec4;

TEST(ShapeRaster, AGradientTakesItsValueAtEachPixelsCentreWithoutBands) {
    // Dark at the bottom, light at the top, over 64 rows: a step of four levels a row.
    const engine::Image image = Rasterise(4, 64, [](vec2 p) {
        const float up = (p.y + 1) / 2;
        return vec4(up, up, up, 1);
    });
    for (int row = 0; row < 64; ++row) {
        const float up = 1 - (row + 0.5f) / 64;
        EXPECT_NEAR(image.Pixel(1, row)[0], up * 255, 1) << "row " << row;
        EXPECT_EQ(image.Pixel(1, row)[3], 255);
    }
}

TEST(ShapeRaster, AnEdgeThroughAPixelIsAntiAliased) {
    // The left half opaque white: the edge runs through the middle of the middle pixel of 5.
    const engine::Image image = Rasterise(5, 1, [](vec2 p) { return p.x < 0 ? vec4(1) : vec4(0); });
    EXPECT_EQ(image.Pixel(0, 0)[3], 255);
    EXPECT_NEAR(image.Pixel(2, 0)[3], 128, 2);
    EXPECT_EQ(image.Pixel(4, 0)[3], 0);
    EXPECT_EQ(image.Pixel(2, 0)[0], 255) << "colour stays straight, not darkened by the coverage";
}

TEST(ShapeRaster, AStarAlternatesItsRadiiFromTheTopPoint) {
    const std::vector<vec2> star = StarPolygon(5, 1.f, 0.4f, {0.5f, -0.5f});
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(star[0].y, 0.5f, 1e-5f);
    for (size_t i = 0; i < star.size(); ++i)
        EXPECT_NEAR(glm::length(star[i] - vec2(0.5f, -0.5f)), i % 2 == 0 ? 1.f : 0.4f, 1e-5f) << i;
    EXPECT_TRUE(InPolygon({0.5f, -0.5f}, star));
    EXPECT_FALSE(InPolygon({1.4f, -0.5f}, star));
}

} // namespace
