// Geometry a navigation surface builds its mesh from: walkable ground, or a blocking shape that cuts a hole.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class NavMeshArea { Walkable, NotWalkable };

class NavMeshSource : public Behaviour {
public:
    enum class Shape { Box, Triangles };

    // In the object's local space; the transform places, turns and scales it.
    Shape shape = Shape::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    std::vector<glm::vec3> vertices;
    std::vector<int> indices; // three per triangle
    NavMeshArea area = NavMeshArea::Walkable;

    void SetBox(const glm::vec3& boxCenter, const glm::vec3& boxSize);
    void SetTriangles(std::vector<glm::vec3> triangleVertices, std::vector<int> triangleIndices);

    // The box corners or the triangle vertices, in world space.
    std::vector<glm::vec3> WorldVertices() const;
    // Index triples into WorldVertices(); triples that point past the vertices are left out.
    std::vector<int> TriangleIndices() const;
};

} // namespace engine
