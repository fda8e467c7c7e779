// Scatters up to 1023 copies of a grass blade over a rectangle around its object, once at its first
// frame, from a fixed seed, and draws them every frame in one instanced draw. The blades stay where
// they were scattered when the object moves.
//
// The scatter re-seeds the shared random generator with `Seed`: every later draw, by any component,
// continues from there.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace World {

class GrassRenderer : public engine::Behaviour {
public:
    static constexpr int kMaxBlades = 1023; // one instanced draw

    std::shared_ptr<engine::Mesh> Mesh;
    std::shared_ptr<engine::Material> Material;
    int Seed = 1;
    glm::vec2 Size{0, 0};                     // x along world x, y along world z, centred on the object
    float Density = 10;                       // blades per square metre
    glm::vec3 RotationMin{0}, RotationMax{0}; // Euler degrees per axis
    glm::vec3 ScaleMin{1}, ScaleMax{1};
    bool castShadows = false; // blades this small make no shadow worth its draw
    std::vector<glm::mat4> matrices;

    void Start() override;
    void Update() override;

    void Generate();
};

} // namespace World
