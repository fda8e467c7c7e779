// Where a particle is born and which way it leaves, in the emitter's own space (+z is its forward).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct ParticleShape {
    enum class Type {
        Sphere,     // from inside a sphere, outwards
        Hemisphere, // from inside the half sphere on +z, outwards
        Cone,       // from a disc of `radius` on the xy plane, spreading up to `angle` from +z
        Box,        // from inside a box of `boxSize`, along +z
    };

    struct Emission {
        glm::vec3 position;
        glm::vec3 direction; // unit length
    };

    bool enabled = true; // off: every particle starts at the origin heading +z
    Type type = Type::Cone;
    float radius = 1.f;          // metres
    float angle = 25.f;          // cone half-angle, degrees
    glm::vec3 boxSize{1.f};      // metres
    float radiusThickness = 1.f; // 0: only the surface (rim) emits, 1: the whole volume

    // Draws from the shared random generator.
    Emission Sample() const;
};

} // namespace engine
