/*
 * Checks the generated meshes by their geometry alone, with no engine and no drawing. A table of
 * shapes runs through two general tests, one for size and one for winding and normals, with flags
 * that switch off the checks a shape cannot meet. The tests after it look at what is special to
 * one shape: unshared vertices in flat shading, the bent tube, the plane's grid and the two-sided,
 * shaded grass blade.
 */
#include "engine/render/mesh_factory.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

using engine::Mesh;
using engine::Shading;
namespace MeshFactory = engine::MeshFactory;

namespace {

// One shape of the table. `make` builds the mesh when a test runs, so both tests get a fresh one,
// and `size` is the full extent along each axis, not half of it.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
    bool closedConvex;              // every face looks away from the centre
    bool normalsFollowFaces = true; // grass leans its normals up on purpose
};

class MeshFactoryShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshFactoryShapes, BoundsMatchTheRequestedSize) {
    const auto mesh = GetParam().make();
    // Stops an empty mesh here, since the loop of the winding test would pass it without checking
    // anything.
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    const glm::vec3 size = mesh->LocalBounds().Size();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(size[axis], GetParam().size[axis], 1e-3f) << "axis " << axis;
}

TEST_P(MeshFactoryShapes, TrianglesAreWoundOutwardsWithUnitNormals) {
    const auto mesh = GetParam().make();
    const glm::vec3 center = mesh->LocalBounds().center;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const engine::Vertex& a = mesh->vertices[mesh->indices[i]];
        const engine::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        const engine::Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        // The cross product points to the side from which the triangle runs anticlockwise in
        // right-handed axes, and its length is twice the area. Swapping two indices flips it.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction, so the sign checks below would mean nothing
        // for it.
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        if (GetParam().normalsFollowFaces) {
            // The three normals are summed because under smooth shading none of them need match
            // the face; they only have to lean to the same side.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f)
                << "triangle " << i / 3 << " faces inwards";
        }
        if (GetParam().closedConvex) {
            // Works only for closed convex shapes. On a flat plane the centroid lies in the plane
            // with the centre, the product is 0 and the check would fail, so Plane and Ring set
            // the flag to false.
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
            EXPECT_GT(glm::dot(face, centroid - center), 0.f) << "triangle " << i / 3;
        }
        EXPECT_NEAR(glm::length(a.normal), 1.f, 1e-4f);
    }
}

// Sizes follow from the arguments: a radius of 0.5 gives a width of 1, and the capsule's height of
// 2 includes its round ends. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshFactoryShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      return MeshFactory::Box({1.f, 2.f, 3.f});
                  },
                  {1.f, 2.f, 3.f},
                  true},
        ShapeCase{"RoundedBox",
                  [] {
                      // The rounding cuts into the box and does not grow it: the expected size is
                      // the requested one.
                      return MeshFactory::RoundedBox({2.f, 1.f, 1.f}, 0.2f, 3);
                  },
                  {2.f, 1.f, 1.f},
                  true},
        ShapeCase{"FlatRoundedBox",
                  [] {
                      return MeshFactory::RoundedBox({1.f, 1.f, 1.f}, 0.3f, 2, Shading::Flat);
                  },
                  {1.f, 1.f, 1.f},
                  true},
        ShapeCase{"Sphere", [] { return MeshFactory::Sphere(0.5f, 16, 12); }, {1.f, 1.f, 1.f}, true},
        ShapeCase{"FlatSphere",
                  [] { return MeshFactory::Sphere(1.f, 8, 6, Shading::Flat); },
                  {2.f, 2.f, 2.f},
                  true},
        ShapeCase{"Capsule", [] { return MeshFactory::Capsule(0.5f, 2.f, 16, 4); }, {1.f, 2.f, 1.f}, true},
        ShapeCase{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.f, 16); }, {1.f, 2.f, 1.f}, true},
        ShapeCase{"Cone", [] { return MeshFactory::Cone(0.5f, 1.f, 16); }, {1.f, 1.f, 1.f}, true},
        ShapeCase{"Tube",
                  [] {
                      // Straight along x for 2 units, so with a radius of 0.25 the bounds are 2 x
                      // 0.5 x 0.5.
                      const glm::vec3 path[] = {{-1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
                      return MeshFactory::Tube(path, 0.25f, 16);
                  },
                  {2.f, 0.5f, 0.5f},
                  true},
        ShapeCase{"Plane", [] { return MeshFactory::Plane(4.f, 2.f, 4, 2); }, {4.f, 0.f, 2.f}, false},
        ShapeCase{"Ring", [] { return MeshFactory::Ring(0.5f, 1.f, 32); }, {2.f, 0.f, 2.f}, false},
        ShapeCase{"GrassBlade",
                  [] { return MeshFactory::GrassBlade(0.1f, 0.5f, 3); },
                  {0.1f, 0.5f, 0.125f},
                  false,
                  false}),
    [](const auto& info) { return info.param.name; });

TEST(MeshFactory, FlatShadingGivesEveryTriangleItsOwnVerticesAndFaceNormal) {
    const auto mesh = MeshFactory::Sphere(1.f, 8, 6, Shading::Flat);
    // As many vertices as indices means that no triangle shares a corner with another, so each can
    // carry its own normal.
    ASSERT_EQ(mesh->vertices.size(), mesh->indices.size());
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        EXPECT_EQ(mesh->vertices[i].normal, mesh->vertices[i + 1].normal);
        EXPECT_EQ(mesh->vertices[i].normal, mesh->vertices[i + 2].normal);
    }
}

// Round a bend the tube keeps its radius and does not twist: every side vertex lies at the radius from
// the path, facing away from it, and u counts the metres along.
TEST(MeshFactory, TubeFollowsABentPathAtItsRadiusWithUInMetres) {
    const glm::vec3 path[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.5f, 0.5f, 0.f}, {1.5f, 1.5f, 0.5f}};
    const float radius = 0.1f;
    // The last argument scales u: it runs to twice the path's length here.
    const auto mesh = MeshFactory::Tube(path, radius, 8, 2.f);
    float longest = 0.f;
    for (const engine::Vertex& v : mesh->vertices) {
        if (v.uv.x == 0.f && v.uv.y == 0.5f) continue; // the end caps
        // Measures to the nearest path point, not to the segments between them. That is enough
        // because the side vertices sit in rings around the path points.
        float nearest = 1e9f;
        for (const glm::vec3& p : path)
            nearest = std::min(nearest, glm::distance(v.position, p));
        EXPECT_NEAR(nearest, radius, 1e-4f);
        longest = std::max(longest, v.uv.x);
    }
    // The segments measure 1, sqrt(0.5) and sqrt(1.25), about 2.825 together, so the largest u is
    // about 5.65.
    const float length = 1.f + std::sqrt(0.5f) + std::sqrt(1.25f);
    EXPECT_NEAR(longest, length * 2.f, 1e-4f);
    // A single point gives no direction to build along, and the result is an empty mesh, not a
    // null pointer.
    EXPECT_EQ(MeshFactory::Tube(std::span<const glm::vec3>(path, 1))->vertices.size(), 0u) << "one point";
}

TEST(MeshFactory, SubdividedPlaneHasTwoTrianglesPerCell) {
    const auto mesh = MeshFactory::Plane(10.f, 10.f, 5, 3);
    // 5 x 3 cells with two triangles each make 30, and their shared corners make 6 x 4 = 24
    // vertices.
    EXPECT_EQ(mesh->TriangleCount(), 30u);
    EXPECT_EQ(mesh->vertices.size(), 24u);
}

TEST(MeshFactory, GrassBladeShowsAFaceToBothSides) {
    const auto mesh = MeshFactory::GrassBlade();
    int towardsFront = 0, towardsBack = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->vertices[mesh->indices[i]].position,
                        b = mesh->vertices[mesh->indices[i + 1]].position,
                        c = mesh->vertices[mesh->indices[i + 2]].position;
        (glm::cross(b - a, c - a).z > 0.f ? towardsBack : towardsFront)++;
    }
    // Needed beside the equality, which a mesh without any triangles would also meet.
    EXPECT_GT(towardsFront, 0);
    EXPECT_EQ(towardsFront, towardsBack);
}

TEST(MeshFactory, GrassBladeIsDarkerAtTheRootThanAtTheTip) {
    const auto mesh = MeshFactory::GrassBlade();
    // Each starts at the far end of its range, so if no vertex lies at the root or at the default
    // height of 0.5 the final comparison fails instead of passing by accident.
    float rootShade = 1.f, tipShade = 0.f;
    for (const engine::Vertex& v : mesh->vertices) {
        if (v.position.y < 1e-4f) rootShade = std::min(rootShade, v.color.r);
        if (v.position.y > 0.5f - 1e-4f) tipShade = std::max(tipShade, v.color.r);
    }
    EXPECT_LT(rootShade, tipShade);
}

} // namespace
