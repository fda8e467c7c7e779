#include "engine/effects/particle_shape.h"

#include "engine/core/random.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// A distance from the centre for a point spread uniformly over a `dims`-dimensional ball, with the
// inner part left out by the thickness.
float RadialFraction(float thickness, int dims) {
    const float inner = 1.f - glm::clamp(thickness, 0.f, 1.f);
    const float u = Random::Value();
    const float innerPow = std::pow(inner, static_cast<float>(dims));
    return std::pow(innerPow + (1.f - innerPow) * u, 1.f / static_cast<float>(dims));
}

} // namespace

ParticleShape::Emission ParticleShape::Sample() const {
    if (!enabled) return {glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)};
    switch (type) {
    case Type::Sphere:
    case Type::Hemisphere: {
        glm::vec3 dir = Random::OnUnitSphere();
        if (type == Type::Hemisphere && dir.z < 0.f) dir.z = -dir.z;
        return {dir * (radius * RadialFraction(radiusThickness, 3)), dir};
    }
    case Type::Cone: {
        const float around = Random::Range(0.f, 360.f);
        const float reach = RadialFraction(radiusThickness, 2);
        const glm::vec3 radial(std::cos(glm::radians(around)), std::sin(glm::radians(around)), 0.f);
        // Particles leave along the cone's side through their own point of the base disc.
        const float spread = glm::radians(glm::clamp(angle, 0.f, 89.f)) * reach;
        const glm::vec3 dir =
            glm::normalize(radial * std::sin(spread) + glm::vec3(0.f, 0.f, std::cos(spread)));
        return {radial * (radius * reach), dir};
    }
    case Type::Box: {
        const glm::vec3 p(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f));
        return {p * boxSize, glm::vec3(0.f, 0.f, 1.f)};
    }
    }
    return {glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)};
}

} // namespace engine
