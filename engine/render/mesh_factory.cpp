/*
 * Builds simple shapes as triangle meshes. Each builder describes its surface as a function from
 * grid column and row to a vertex, and AddGrid turns that into vertices and triangles, with discs
 * added where a shape needs closing. AddTriangle picks the winding from the vertex normals, so
 * builders must give outward normals but need not care about corner order. Finish comes last,
 * because it computes the bounds and marks the mesh as changed.
 */
#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace engine::MeshFactory {

namespace {

constexpr float kPi = glm::pi<float>();

// Adds a triangle wound so that its face agrees with its vertex normals; degenerate ones are dropped.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // The references stay valid because only the index list grows here.
    const Vertex &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // This compares the squared length of the cross product, which is twice the triangle's area.
    // It drops, for example, the half of each cone side that has two corners at the tip.
    if (glm::dot(face, face) < 1e-14f) return;
    // Swapping two corners reverses the face. The normals must therefore be final enough to point
    // to the right side before the triangle is added.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A (columns + 1) x (rows + 1) sheet of vertices made by `at(column, row)`, split into triangles.
void AddGrid(Mesh& mesh, int columns, int rows, const std::function<Vertex(int, int)>& at) {
    // Indices are offset by the vertices already present, so several grids and discs can share one
    // mesh.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh.vertices.push_back(at(c, r));
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With 2 columns the stride is 3, so the cell at column 1, row 0 has i = base + 1 and
            // gives the triangles (1, 2, 5) and (1, 5, 4), counted from base.
            const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddTriangle(mesh, i, i + 1, i + stride + 1);
            AddTriangle(mesh, i, i + stride + 1, i + stride);
        }
}

// A disc of `segments` triangles around `center` with one flat normal.
void AddDisc(Mesh& mesh, const glm::vec3& center, float radius, int segments, const glm::vec3& normal) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center, normal, {0.5f, 0.5f}});
    // The rim's first point is repeated at the end, so the triangle loop needs no wrap-around: 8
    // segments give 1 + 9 vertices, and the last triangle uses base, base + 8 and base + 9.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 p = center + glm::vec3(std::cos(a), 0.f, std::sin(a)) * radius;
        mesh.vertices.push_back({p, normal, {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}});
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, base, base + 1 + static_cast<uint32_t>(i), base + 2 + static_cast<uint32_t>(i));
}

// A disc facing any way: a tube's end.
void AddDiscFacing(Mesh& mesh, const glm::vec3& center, float radius, int segments, const glm::vec3& normal) {
    // The helper axis switches to x when the normal is close to y, because the cross product of
    // nearly parallel vectors is too short to normalise. The normal must have unit length, or b
    // would stretch the disc into an ellipse.
    const glm::vec3 a = glm::normalize(
        glm::cross(normal, std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 b = glm::cross(normal, a);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center, normal, {0.f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float t = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // The whole cap shares one texture coordinate, so it takes its colour from a single spot
        // of the texture.
        mesh.vertices.push_back({center + (a * std::cos(t) + b * std::sin(t)) * radius, normal, {0.f, 0.5f}});
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, base, base + 1 + static_cast<uint32_t>(i), base + 2 + static_cast<uint32_t>(i));
}

// Both branches recompute the bounds and raise the version, as MakeFlat calls MarkChanged itself.
// MakeFlat also replaces the builder's normals, so shapes that rely on theirs pass Smooth.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, Shading shading) {
    if (shading == Shading::Flat)
        mesh->MakeFlat();
    else
        mesh->MarkChanged();
    return mesh;
}

// The six faces of a box: normal axis and the two axes spanning the face.
struct Face {
    int axis;
    float sign;
};
constexpr Face kFaces[6] = {{0, 1.f}, {0, -1.f}, {1, 1.f}, {1, -1.f}, {2, 1.f}, {2, -1.f}};

} // namespace

// Each face brings its own 4 vertices, 24 in all, so the edges stay hard although the shading is
// Smooth.
std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>("Box");
    const glm::vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
        const int u = (f.axis + 1) % 3, v = (f.axis + 2) % 3;
        glm::vec3 normal(0.f);
        normal[f.axis] = f.sign;
        AddGrid(*mesh, 1, 1, [&](int c, int r) {
            glm::vec3 p(0.f);
            p[f.axis] = h[f.axis] * f.sign;
            p[u] = h[u] * (c ? 1.f : -1.f);
            p[v] = h[v] * (r ? 1.f : -1.f);
            return Vertex{p, normal, {static_cast<float>(c), static_cast<float>(1 - r)}};
        });
    }
    return Finish(mesh, Shading::Smooth);
}

std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments, Shading shading) {
    auto mesh = std::make_shared<Mesh>("RoundedBox");
    const glm::vec3 h = size * 0.5f;
    // The radius can't exceed half the shortest side, where the flat part on that axis vanishes. A
    // negative size would break std::clamp, which needs its lower limit not to be above the upper.
    const float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    const glm::vec3 inner = h - glm::vec3(r);
    // Coordinates along one axis: dense inside the rounded bands, none across the flat middle.
    auto samples = [&](float half) {
        std::vector<float> s;
        const float e = half - r;
        for (int k = 0; k <= segments; ++k)
            s.push_back(-e - r * std::cos(0.5f * kPi * k / segments));
        for (int k = 0; k <= segments; ++k)
            s.push_back(e + r * std::sin(0.5f * kPi * k / segments));
        return s;
    };
    for (const Face& f : kFaces) {
        const int u = (f.axis + 1) % 3, v = (f.axis + 2) % 3;
        const std::vector<float> su = samples(h[u]), sv = samples(h[v]);
        const int columns = static_cast<int>(su.size()) - 1, rows = static_cast<int>(sv.size()) - 1;
        AddGrid(*mesh, columns, rows, [&](int c, int row) {
            glm::vec3 p(0.f);
            p[f.axis] = h[f.axis] * f.sign;
            p[u] = su[c];
            p[v] = sv[row];
            // Each point of the sharp box is moved onto the rounded one: core is the nearest point
            // of the inner box, and the surface lies r away from it. With half sides of 1 and r =
            // 0.25, the edge point (1, 1, 0) has core (0.75, 0.75, 0) and ends at (0.927, 0.927,
            // 0).
            const glm::vec3 core = glm::clamp(p, -inner, inner);
            glm::vec3 n = p - core;
            // With radius 0 the point and its core coincide, so the face's own direction stands in
            // for a vector that can't be normalised.
            if (glm::dot(n, n) < 1e-12f) n[f.axis] = f.sign;
            n = glm::normalize(n);
            const glm::vec2 uv(static_cast<float>(c) / columns, 1.f - static_cast<float>(row) / rows);
            return Vertex{core + n * r, n, uv};
        });
    }
    return Finish(mesh, shading);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Shading shading) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    AddGrid(*mesh, segments, rings, [&](int c, int r) {
        // Row 0 is the bottom pole and the last row the top one. The last column lies where column
        // 0 does but has u = 1, so the texture closes without running backwards across the seam.
        const float lon = 2.f * kPi * c / segments, lat = -0.5f * kPi + kPi * r / rings;
        const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        return Vertex{n * radius, n, {static_cast<float>(c) / segments, 1.f - static_cast<float>(r) / rings}};
    });
    return Finish(mesh, shading);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings, Shading shading) {
    auto mesh = std::make_shared<Mesh>("Capsule");
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // The height includes both caps: radius 0.5 and height 2 give 0.5, so the ends lie at -1 and
    // 1. A height of at most twice the radius leaves no straight part and gives a sphere.
    const float halfCore = std::max(0.f, height * 0.5f - radius);
    // Rows 0..capRings: the bottom cap up to the equator; the rest: the top cap from the equator.
    const int rows = 2 * capRings + 1;
    AddGrid(*mesh, segments, rows, [&](int c, int r) {
        // The equator occurs twice, once per cap, and the cells between the two rows form the
        // straight wall. With capRings = 2, rows 2 and 3 both have latitude 0 but sit at -halfCore
        // and +halfCore.
        const bool top = r > capRings;
        const int k = top ? r - capRings - 1 : r;
        const float lat = top ? 0.5f * kPi * k / capRings : -0.5f * kPi + 0.5f * kPi * k / capRings;
        const float lon = 2.f * kPi * c / segments;
        const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        const glm::vec3 p = n * radius + glm::vec3(0.f, top ? halfCore : -halfCore, 0.f);
        // v follows the height rather than the row, so the texture isn't squeezed on the caps; the
        // lower limit avoids dividing by zero.
        return Vertex{p, n, {static_cast<float>(c) / segments, 0.5f - p.y / std::max(height, 1e-6f)}};
    });
    return Finish(mesh, shading);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Shading shading) {
    auto mesh = std::make_shared<Mesh>("Cylinder");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The wall and the discs don't share vertices, so the rim stays a sharp edge even with smooth
    // shading.
    AddGrid(*mesh, segments, 1, [&](int c, int r) {
        const float a = 2.f * kPi * c / segments;
        const glm::vec3 n(std::cos(a), 0.f, std::sin(a));
        return Vertex{n * radius + glm::vec3(0.f, r ? h : -h, 0.f),
                      n,
                      {static_cast<float>(c) / segments, r ? 0.f : 1.f}};
    });
    AddDisc(*mesh, {0.f, h, 0.f}, radius, segments, {0.f, 1.f, 0.f});
    AddDisc(*mesh, {0.f, -h, 0.f}, radius, segments, {0.f, -1.f, 0.f});
    return Finish(mesh, shading);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Shading shading) {
    auto mesh = std::make_shared<Mesh>("Cone");
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    AddGrid(*mesh, segments, 1, [&](int c, int r) {
        // The apex gets a vertex per segment, at mid-angle, so each side keeps a sensible normal.
        const float a = 2.f * kPi * (static_cast<float>(c) + (r ? 0.5f : 0.f)) / segments;
        // This is perpendicular to the slope: going from rim to tip moves inwards by radius and up
        // by height, and -radius * height + height * radius is 0.
        const glm::vec3 n = glm::normalize(glm::vec3(std::cos(a) * height, radius, std::sin(a) * height));
        const glm::vec3 p =
            r ? glm::vec3(0.f, h, 0.f) : glm::vec3(std::cos(a) * radius, -h, std::sin(a) * radius);
        return Vertex{p, n, {static_cast<float>(c) / segments, r ? 0.f : 1.f}};
    });
    AddDisc(*mesh, {0.f, -h, 0.f}, radius, segments, {0.f, -1.f, 0.f});
    return Finish(mesh, shading);
}

std::shared_ptr<Mesh> Tube(std::span<const glm::vec3> path, float radius, int sides, float uPerMetre) {
    auto mesh = std::make_shared<Mesh>("Tube");
    // A path of fewer than two points has no direction, so the caller gets an empty mesh rather
    // than null.
    if (path.size() < 2) return Finish(mesh, Shading::Smooth);
    sides = std::max(3, sides);
    const int rows = static_cast<int>(path.size()) - 1;
    // A frame carried along the path without twisting: each point's side axis is the last one with its
    // part along the new direction taken out.
    std::vector<glm::vec3> tangents(path.size()), sideAxes(path.size());
    std::vector<float> along(path.size(), 0.f);
    for (size_t i = 0; i < path.size(); ++i) {
        // Inner points take the direction from their previous to their next neighbour, which
        // halves the angle at a bend; the two ends have one neighbour only. Where the points
        // coincide the last direction is kept, or +z at the start.
        const glm::vec3 d = path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1];
        tangents[i] = glm::length(d) > 1e-6f ? glm::normalize(d) : (i ? tangents[i - 1] : glm::vec3(0, 0, 1));
        // Distance travelled so far, which keeps the texture's scale even when the points are
        // unevenly spaced: 2 m at uPerMetre = 0.5 gives u = 1.
        if (i) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    }
    glm::vec3 side =
        glm::cross(tangents[0], std::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    for (size_t i = 0; i < path.size(); ++i) {
        // For the path (0,0,0), (1,0,0), (1,0,1) the side axis starts as (0,0,1), becomes
        // (-0.707,0,0.707) at the bend and ends as (-1,0,0), turning with the path.
        side -= tangents[i] * glm::dot(side, tangents[i]);
        // If nothing is left after the subtraction, the previous axis is reused. The first point
        // doesn't get here, as its axis is already perpendicular to its tangent.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : sideAxes[i ? i - 1 : 0];
        sideAxes[i] = side;
    }
    AddGrid(*mesh, sides, rows, [&](int c, int r) {
        const float a = 2.f * kPi * static_cast<float>(c) / static_cast<float>(sides);
        const glm::vec3 up = glm::cross(tangents[r], sideAxes[r]);
        const glm::vec3 n = sideAxes[r] * std::cos(a) + up * std::sin(a);
        return Vertex{path[r] + n * radius,
                      n,
                      {along[r] * uPerMetre, static_cast<float>(c) / static_cast<float>(sides)}};
    });
    // The end caps face away from the tube, hence the reversed tangent at the start.
    AddDiscFacing(*mesh, path.front(), radius, sides, -tangents.front());
    AddDiscFacing(*mesh, path.back(), radius, sides, tangents.back());
    return Finish(mesh, Shading::Smooth);
}

// The sheet is centred on the origin at y = 0 and faces up. Its +z edge gets v = 0, the top row of
// the texture.
std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ) {
    auto mesh = std::make_shared<Mesh>("Plane");
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    AddGrid(*mesh, cellsX, cellsZ, [&](int c, int r) {
        const float u = static_cast<float>(c) / cellsX, v = static_cast<float>(r) / cellsZ;
        return Vertex{{(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, {0.f, 1.f, 0.f}, {u, 1.f - v}};
    });
    return Finish(mesh, Shading::Smooth);
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments) {
    auto mesh = std::make_shared<Mesh>("Ring");
    segments = std::max(3, segments);
    AddGrid(*mesh, segments, 1, [&](int c, int r) {
        const float a = 2.f * kPi * c / segments;
        // u runs around the ring and v from 0 at the inner edge to 1 at the outer. An inner radius
        // of 0 gives a full disc, as the triangles collapsed at the centre are dropped.
        const float radius = r ? outerRadius : innerRadius;
        return Vertex{{std::cos(a) * radius, 0.f, std::sin(a) * radius},
                      {0.f, 1.f, 0.f},
                      {static_cast<float>(c) / segments, static_cast<float>(r)}};
    });
    return Finish(mesh, Shading::Smooth);
}

std::shared_ptr<Mesh> GrassBlade(float width, float height, int segments) {
    auto mesh = std::make_shared<Mesh>("GrassBlade");
    segments = std::max(1, segments);
    // Two sheets in the same place, wound opposite ways, make the blade visible from both sides.
    // The plain -z or +z normal decides the winding; the softer normal must come after AddGrid,
    // since near the bent tip it would lean to the wrong side of the face and flip triangles.
    for (const float side : {-1.f, 1.f}) {
        const auto first = mesh->vertices.size();
        AddGrid(*mesh, 1, segments, [&](int c, int r) {
            // Halfway up, t = 0.5 gives half the base width, a bend of 0.0625 * height and a shade
            // of 0.775. At the tip the width is 0, so the last cell keeps one triangle.
            const float t = static_cast<float>(r) / segments;
            const float halfWidth = 0.5f * width * (1.f - t);
            const float bend = 0.25f * height * t * t;
            const float shade = 0.55f + 0.45f * t;
            return Vertex{{(c ? halfWidth : -halfWidth), height * t, bend},
                          {0.f, 0.f, side},
                          {static_cast<float>(c), 1.f - t},
                          {shade, shade, shade, 1.f}};
        });
        // Wound by its side; lit mostly from above so both faces read as soft grass.
        for (auto i = first; i < mesh->vertices.size(); ++i)
            mesh->vertices[i].normal = glm::normalize(glm::vec3(0.f, 1.f, 0.35f * side));
    }
    return Finish(mesh, Shading::Smooth);
}

} // namespace engine::MeshFactory
