#include "engine/render/image_scaling.h"

#include <gtest/gtest.h>

namespace {

void Set(engine::Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = image.Pixel(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// An edge against a clear background keeps its colour and becomes partly clear, instead of taking on
// the background's black.
TEST(ImageScalingTest, BlocksAverageByCoverageSoEdgesKeepTheirColour) {
    engine::Image image(4, 2);
    Set(image, 0, 0, 255, 0, 0, 255); // one red pixel of the first block, the rest clear black
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            Set(image, x, y, x == 2 ? 0 : 200, 100, 0, 255); // the second block fully covered
    const engine::Image small = engine::Downscale(image, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(small.Pixel(0, 0)[0], 255);
    EXPECT_EQ(small.Pixel(0, 0)[3], 64);
    EXPECT_EQ(small.Pixel(1, 0)[0], 100);
    EXPECT_EQ(small.Pixel(1, 0)[1], 100);
    EXPECT_EQ(small.Pixel(1, 0)[3], 255);
}

TEST(ImageScalingTest, SizesRoundDownAndAFactorOfOneCopies) {
    const engine::Image odd(5, 3);
    EXPECT_EQ(engine::Downscale(odd, 2).width, 2);
    EXPECT_EQ(engine::Downscale(odd, 2).height, 1);
    EXPECT_EQ(engine::Downscale(odd, 1).width, 5);
}

} // namespace
