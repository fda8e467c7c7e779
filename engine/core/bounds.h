// Axis-aligned boxes, and the interface of components that occupy one in the world.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f}; // half the size

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.f; }
    void SetMinMax(const glm::vec3& mn, const glm::vec3& mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
    }
    bool Intersects(const Bounds& b) const {
        const glm::vec3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

// Implemented by renderers and colliders so that tools can ask what space an object takes.
class BoundsSource {
public:
    enum class Kind { Renderer, Collider };
    virtual ~BoundsSource() = default;
    virtual Kind BoundsKind() const = 0;
    virtual Bounds WorldBounds() const = 0;
};

} // namespace engine
