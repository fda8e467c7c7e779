/*
 * Builds a list of blade transforms once and hands the whole list to the renderer every frame.
 * Start empties the list before Generate appends to it, and Generate takes the object's position
 * but not its rotation or scale. Update draws what the list holds, provided there is a mesh, a
 * material and a renderer.
 */
#include "world/grass_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace World {

void GrassRenderer::Start() {
    matrices.clear();
    Generate();
}

void GrassRenderer::Generate() {
    engine::Random::InitState(static_cast<uint32_t>(Seed));
    const float area = Size.x * Size.y;
    const float wanted = std::floor(area * Density);
    int count = 0;
    // Compared while still a float, so a huge area cannot overflow the int count. A 20 by 10 area
    // at density 10 wants 2000 blades, gets 1023, and the warning recommends floor(1023 / 200) =
    // 5.
    if (wanted >= kMaxBlades + 1) {
        engine::Log::Warning("Grass number " + std::to_string(static_cast<long long>(wanted)) +
                             " exceeded. Max " + std::to_string(kMaxBlades) + ". Recommended density = " +
                             std::to_string(static_cast<long long>(std::floor(kMaxBlades / area))));
        count = kMaxBlades;
    } else if (wanted <= 0) {
        return;
    } else {
        count = static_cast<int>(wanted);
    }

    const glm::vec3 p = transform().Position();
    matrices.reserve(matrices.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float dx = Size.x * engine::Random::Range(-0.5f, 0.5f);
        const float dz = Size.y * engine::Random::Range(-0.5f, 0.5f);
        glm::vec3 scale, euler;
        for (int axis = 0; axis < 3; ++axis)
            scale[axis] = engine::Random::Range(ScaleMin[axis], ScaleMax[axis]);
        for (int axis = 0; axis < 3; ++axis)
            euler[axis] = engine::Random::Range(RotationMin[axis], RotationMax[axis]);
        // Applied right to left: the blade is scaled, turned, then moved to its spot.
        const glm::mat4 placed = glm::translate(glm::mat4(1.f), {p.x + dx, p.y, p.z + dz}) *
                                 glm::mat4_cast(engine::EulerToQuat(euler)) *
                                 glm::scale(glm::mat4(1.f), scale);
        matrices.push_back(placed);
    }
}

void GrassRenderer::Update() {
    if (matrices.empty() || !Mesh || !Material) return;
    if (engine::Renderer* renderer = engine::Engine::Current().FindService<engine::Renderer>())
        renderer->DrawMeshInstanced(*Mesh, *Material, matrices, {}, castShadows);
}

} // namespace World
