// The rope's surface picture: each pattern in the rope's own two colours, each one its own.
#include "world/rope_pattern.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

using Models::RopeLook;
using Models::RopePattern;
using World::RopePattern::Surface;

// How many pixels are near `colour`, allowing for the shading of grooves and edges.
int Near(const engine::Image& image, const glm::vec3& colour) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            // Each match adds 1. The distance is taken in 0..1 colour space, where the two test
            // colours lie about 1.14 apart, so with a reach of 0.12 no pixel can count for both.
            n += glm::distance(glm::vec3(p[0], p[1], p[2]) / 255.f, colour) < 0.12f;
        }
    return n;
}

float RowBrightness(const engine::Image& image, int y) {
    // The sum grows with the width, so it is only good for comparing rows of one image.
    float sum = 0.f;
    for (int x = 0; x < image.width; ++x)
        sum += image.Pixel(x, y)[0] + image.Pixel(x, y)[1] + image.Pixel(x, y)[2];
    return sum;
}

RopeLook Look(RopePattern pattern) {
    // A red and a blue far apart from each other, so shading cannot turn one into the other.
    return {{0.9f, 0.1f, 0.1f}, {0.1f, 0.2f, 0.9f}, pattern};
}

TEST(RopePatternTest, EveryPatternButPlainShowsBothColoursAndEachLooksItsOwn) {
    // Holds the raw pixels of each tube; inserting a picture that is already there reports false,
    // which exposes two patterns that look alike.
    std::set<std::vector<uint8_t>> pictures;
    for (const RopePattern pattern :
         {RopePattern::Plain, RopePattern::Striped, RopePattern::Braided, RopePattern::Dotted}) {
        const RopeLook look = Look(pattern);
        const engine::Image tube = World::RopePattern::Picture(look, Surface::Tube);
        const int area = tube.width * tube.height;
        EXPECT_GT(Near(tube, look.primary), area / 5) << static_cast<int>(pattern);
        if (pattern == RopePattern::Plain) {
            EXPECT_EQ(Near(tube, look.secondary), 0);
        } else {
            // The second colour may cover much less than the first, so a twentieth of the picture
            // is enough here against a fifth above.
            EXPECT_GT(Near(tube, look.secondary), area / 20) << static_cast<int>(pattern);
        }
        EXPECT_TRUE(pictures.insert(tube.rgba).second) << static_cast<int>(pattern);
        // A ribbon is darker at its edges than along its middle.
        const engine::Image ribbon = World::RopePattern::Picture(look, Surface::Ribbon);
        // The first and last rows are the ribbon's two edges; each must stay under 80 percent of
        // the middle row's brightness.
        EXPECT_LT(RowBrightness(ribbon, 0), RowBrightness(ribbon, ribbon.height / 2) * 0.8f);
        EXPECT_LT(RowBrightness(ribbon, ribbon.height - 1), RowBrightness(ribbon, ribbon.height / 2) * 0.8f);
    }
}

TEST(RopePatternTest, TheSameLookHasTheSameNameAndAnyChangeAnother) {
    const RopeLook look = Look(RopePattern::Striped);
    EXPECT_EQ(World::RopePattern::TextureName(look),
              World::RopePattern::TextureName(Look(RopePattern::Striped)));
    RopeLook other = look;
    other.pattern = RopePattern::Dotted;
    EXPECT_NE(World::RopePattern::TextureName(other), World::RopePattern::TextureName(look));
    // Goes back to the original look, so the next name differs by the second colour alone, its
    // green going from 0.2 to 0.5.
    other = look;
    other.secondary.g = 0.5f;
    EXPECT_NE(World::RopePattern::TextureName(other), World::RopePattern::TextureName(look));
}

} // namespace
