/*
 * Turns short polylines into camera-facing ribbons and checks their vertices, indices, colours and
 * texture coordinates. A test sets up a LineRenderer through MakeLine, changes its public
 * settings, and passes it to LineRibbon::Build together with a camera position; no frame has to be
 * stepped. A ribbon holds two vertices per point, at 2i and 2i + 1 for point i, and six indices
 * per segment. The expected values rely on that layout, so changing the vertex order breaks most
 * checks here. The last tests cover the renderer's point list and the service that lists enabled
 * lines.
 */
#include "engine/effects/line_ribbon.h"

#include "engine/effects/line_renderer.h"
#include "engine/effects/line_renderers.h"
#include "tests/support/engine_fixture.h"

#include <array>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::LineRenderer;
using engine::LineRibbon;

// Most lines lie on the plane z = 5, where the expected offsets can be worked out by hand from the
// fixed camera.
class LineRibbonTest : public testing_support::EngineFixture {
protected:
    // The camera looks along +z from the origin at a line on the plane z = 5.
    const glm::vec3 camera{0.f, 0.f, 0.f};

    LineRenderer* MakeLine(std::initializer_list<glm::vec3> points) {
        auto* line = engine::GameObject::Create("Line")->AddComponent<LineRenderer>();
        const std::vector<glm::vec3> list(points);
        line->SetPositions(list);
        return line;
    }

    // A new ribbon is built per call, so two results, such as open and closed, can be compared
    // side by side.
    LineRibbon Build(const LineRenderer& line) {
        LineRibbon ribbon;
        ribbon.Build(line, camera);
        return ribbon;
    }
};

void ExpectVec3Near(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(LineRibbonTest, StraightLineGivesAStripAcrossItWithWidthsColoursAndStretchedUvs) {
    LineRenderer* line = MakeLine({{0.f, 0.f, 5.f}, {1.f, 0.f, 5.f}, {3.f, 0.f, 5.f}});
    line->startWidth = 1.f;
    line->endWidth = 0.5f;
    line->startColor = glm::vec4(1.f, 0.f, 0.f, 1.f);
    line->endColor = glm::vec4(0.f, 0.f, 1.f, 0.f);
    const LineRibbon r = Build(*line);
    // Three points give 3 * 2 = 6 vertices, and two segments give 2 * 6 = 12 indices.
    ASSERT_EQ(r.positions.size(), 6u);
    ASSERT_EQ(r.indices.size(), 12u);
    // Seen from the camera the line runs left to right, so the ribbon spreads up and down.
    ExpectVec3Near(r.positions[0], {0.f, -0.5f, 5.f});
    ExpectVec3Near(r.positions[1], {0.f, 0.5f, 5.f});
    // Width follows the distance along the line, not the point index. The middle point is 1 of 3
    // units along, so its width is 1 - 0.5 / 3, about 0.833, and its upper vertex lies about 0.417
    // above the line; by index it would be 0.75 wide.
    const float midWidth = 1.f + (0.5f - 1.f) * (1.f / 3.f);
    ExpectVec3Near(r.positions[3], {1.f, midWidth / 2.f, 5.f});
    ExpectVec3Near(r.positions[5], {3.f, 0.25f, 5.f});
    EXPECT_NEAR(r.uvs[2].x, 1.f / 3.f, 1e-5f);
    EXPECT_EQ(r.uvs[4], glm::vec2(1.f, 0.f));
    EXPECT_EQ(r.uvs[5], glm::vec2(1.f, 1.f));
    EXPECT_EQ(r.colors[0], line->startColor);
    EXPECT_EQ(r.colors[5], line->endColor);
}

TEST_F(LineRibbonTest, TrianglesFaceTheCamera) {
    LineRenderer* line = MakeLine({{-2.f, 1.f, 5.f}, {0.f, 2.f, 6.f}, {2.f, 0.f, 5.f}, {1.f, -2.f, 7.f}});
    // The second camera is on the far side of the line and the third is above and to the side. A
    // winding fixed in world space would pass for the first camera and fail for the second.
    for (const glm::vec3 cam : {glm::vec3(0.f), glm::vec3(0.f, 0.f, 12.f), glm::vec3(3.f, 9.f, 6.f)}) {
        LineRibbon r;
        r.Build(*line, cam);
        for (size_t i = 0; i < r.indices.size(); i += 3) {
            const glm::vec3 a = r.positions[r.indices[i]];
            const glm::vec3 b = r.positions[r.indices[i + 1]];
            const glm::vec3 c = r.positions[r.indices[i + 2]];
            // In this left-handed world a counter-clockwise triangle's cross product points away.
            EXPECT_LT(glm::dot(glm::cross(b - a, c - a), cam - a), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST_F(LineRibbonTest, LocalSpaceFollowsTheTransformAndWorldSpaceDoesNot) {
    LineRenderer* line = MakeLine({{0.f, 0.f, 5.f}, {1.f, 0.f, 5.f}});
    // The line runs along x and the camera is at its height, so the ribbon spreads along y with or
    // without the shift. The two results can therefore differ by exactly the transform's offset.
    line->transform().SetPosition({10.f, 0.f, 0.f});
    const LineRibbon world = Build(*line);
    line->useWorldSpace = false;
    const LineRibbon local = Build(*line);
    ASSERT_EQ(world.positions.size(), local.positions.size());
    for (size_t i = 0; i < world.positions.size(); ++i)
        ExpectVec3Near(local.positions[i] - world.positions[i], {10.f, 0.f, 0.f});
}

TEST_F(LineRibbonTest, LoopAddsAClosingSegmentWhoseEndMeetsTheStart) {
    LineRenderer* line = MakeLine({{-1.f, -1.f, 5.f}, {1.f, -1.f, 5.f}, {1.f, 1.f, 5.f}, {-1.f, 1.f, 5.f}});
    const LineRibbon open = Build(*line);
    line->loop = true;
    const LineRibbon closed = Build(*line);
    EXPECT_EQ(open.indices.size(), 3u * 6u);
    EXPECT_EQ(closed.indices.size(), 4u * 6u);
    // Four points give five vertex pairs: the start is repeated at the end, because the same
    // position needs u = 0 at the beginning and u = 1 where the loop closes.
    ASSERT_EQ(closed.positions.size(), 10u);
    ExpectVec3Near(closed.positions[8], closed.positions[0]);
    ExpectVec3Near(closed.positions[9], closed.positions[1]);
    // The joint at the start takes both neighbours: the corner is mitred, not square to one side.
    const glm::vec3 across = closed.positions[1] - closed.positions[0];
    EXPECT_GT(std::abs(across.x), 0.1f);
    EXPECT_GT(std::abs(across.y), 0.1f);
    EXPECT_EQ(closed.uvs[8].x, 1.f);
}

TEST_F(LineRibbonTest, TextureOffsetScaleAndModeSetTheUvs) {
    struct Case {
        const char* name;
        engine::LineTextureMode mode;
        glm::vec2 offset, scale;
        std::array<float, 3> u; // at the three points
        float vTop;
    };
    // The points lie at distances 0, 1 and 4. Stretch divides by the total length, giving 0, 0.25
    // and 1, while Tile uses the distance itself. Scale is applied before offset: the last tiled u
    // is 4 * 0.5 + 0.5 = 2.5, and the top v is 1 * 2 + 0.1 = 2.1.
    const Case cases[] = {
        {"stretch", engine::LineTextureMode::Stretch, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.25f, 1.f}, 1.f},
        {"scrolled", engine::LineTextureMode::Stretch, {-0.3f, 0.f}, {1.f, 1.f}, {-0.3f, -0.05f, 0.7f}, 1.f},
        {"tiled", engine::LineTextureMode::Tile, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f, 4.f}, 1.f},
        {"tiled scaled", engine::LineTextureMode::Tile, {0.5f, 0.1f}, {0.5f, 2.f}, {0.5f, 1.f, 2.5f}, 2.1f},
    };
    LineRenderer* line = MakeLine({{0.f, 0.f, 5.f}, {1.f, 0.f, 5.f}, {4.f, 0.f, 5.f}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->textureMode = c.mode;
        line->material.textureOffset = c.offset;
        line->material.textureScale = c.scale;
        const LineRibbon r = Build(*line);
        for (size_t i = 0; i < 3; ++i) {
            // Both vertices of a pair share u, and v alone tells the two edges apart.
            EXPECT_NEAR(r.uvs[2 * i].x, c.u[i], 1e-5f);
            EXPECT_NEAR(r.uvs[2 * i + 1].x, c.u[i], 1e-5f);
            EXPECT_NEAR(r.uvs[2 * i].y, c.offset.y, 1e-5f);
            EXPECT_NEAR(r.uvs[2 * i + 1].y, c.vTop, 1e-5f);
        }
    }
}

TEST_F(LineRibbonTest, WidthCurveOverridesStartAndEndWidths) {
    LineRenderer* line = MakeLine({{0.f, 0.f, 5.f}, {1.f, 0.f, 5.f}, {2.f, 0.f, 5.f}});
    // Keys are pairs of position along the line and width. The middle point is halfway, so it gets
    // the full 2, and the ends shrink to 0, where both vertices of a pair coincide but are still
    // present.
    line->widthCurve = engine::FloatCurve{{0.f, 0.f}, {0.5f, 2.f}, {1.f, 0.f}};
    const LineRibbon r = Build(*line);
    EXPECT_NEAR(glm::length(r.positions[1] - r.positions[0]), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(r.positions[3] - r.positions[2]), 2.f, 1e-5f);
}

TEST_F(LineRibbonTest, FewerThanTwoPointsGiveNothing) {
    LineRenderer* line = MakeLine({{0.f, 0.f, 5.f}});
    // Looping must not turn a single point into a closing segment of zero length.
    line->loop = true;
    EXPECT_TRUE(Build(*line).Empty());
    line->SetPositionCount(0);
    EXPECT_TRUE(Build(*line).Empty());
}

TEST_F(LineRibbonTest, PositionsAreSetByIndexWithinTheCount) {
    LineRenderer* line = MakeLine({});
    // Growing the list fills the new points with zero, which is why index 0 reads as the origin
    // without having been set.
    line->SetPositionCount(3);
    line->SetPosition(1, {1.f, 2.f, 3.f});
    line->SetPosition(3, {9.f, 9.f, 9.f}); // out of range: ignored
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0.f));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1.f, 2.f, 3.f));
    // Shrinking drops points from the end and leaves the earlier ones unchanged.
    line->SetPositionCount(2);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1.f, 2.f, 3.f));
}

TEST_F(LineRibbonTest, ServiceListsEnabledLines) {
    LineRenderer* line = MakeLine({});
    auto& service = Engine().Service<engine::LineRenderers>();
    // The list is current as soon as the component is added or disabled, with no frame in between,
    // and a line without points is listed too.
    EXPECT_EQ(service.Lines(), std::vector<LineRenderer*>{line});
    line->SetEnabled(false);
    EXPECT_TRUE(service.Lines().empty());
}

} // namespace
