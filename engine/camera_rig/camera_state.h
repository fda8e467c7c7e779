// A camera pose and lens: what a virtual camera offers and what the brain writes to the real camera.
#pragma once

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct CameraState {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f; // vertical, degrees

    // t = 0 gives `from`, t = 1 gives `to`; the rotation turns the short way.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
        return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

} // namespace engine
