/*
 * Checks that a cloud of points is reduced to a convex outline on the ground plane plus a height
 * range, and that a degenerate outline encloses nothing.
 */
#include "engine/navigation/convex_volume.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::ConvexVolume;

TEST(ConvexVolume, EnclosesPointsWithTheirOuterCorners) {
    // A square's corners at two heights, its centre, and a point on an edge.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2},
                                           {0, 3, 0}, {2, 3, 2}, {1, 1, 1}, {1, 2, 0}};
    const ConvexVolume v = ConvexVolume::Enclosing(points);
    // Seen from above, the points at (1, 1) and (1, 0) add no corner, and the raised copies of (0,
    // 0) and (2, 2) fall onto existing ones, leaving four.
    ASSERT_EQ(v.CornerCount(), 4);
    EXPECT_EQ(v.minY, 0.f);
    EXPECT_EQ(v.maxY, 3.f);
    EXPECT_EQ(v.minXZ, glm::vec2(0.f, 0.f));
    EXPECT_EQ(v.maxXZ, glm::vec2(2.f, 2.f));
    EXPECT_TRUE(v.OverlapsXZ({1.5f, 1.5f}, {5.f, 5.f}));
    EXPECT_FALSE(v.OverlapsXZ({2.5f, 0.f}, {5.f, 5.f}));
}

// The three points all have x equal to z, so from above they form a line despite their differing
// heights.
TEST(ConvexVolume, FlatFootprintHasNoArea) {
    const std::vector<glm::vec3> line = {{0, 0, 0}, {1, 0, 1}, {2, 5, 2}};
    EXPECT_EQ(ConvexVolume::Enclosing(line).CornerCount(), 0);
    EXPECT_EQ(ConvexVolume::Enclosing({}).CornerCount(), 0);
    EXPECT_FALSE(ConvexVolume::Enclosing(line).OverlapsXZ({-10.f, -10.f}, {10.f, 10.f}));
}

} // namespace
