/*
 * Gives the object the main camera's orientation rather than aiming it at the camera's position;
 * the camera is looked up once, in Start.
 */
#include "world/camera_facing_billboard.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace World {

void CameraFacingBillboard::Start() {
    _cam = engine::Camera::Main();
}

void CameraFacingBillboard::LateUpdate() {
    if (!_cam) return;
    const glm::quat look = _cam->transform().Rotation();
    transform().LookAt(transform().Position() + look * glm::vec3(0, 0, 1), look * glm::vec3(0, 1, 0));
}

} // namespace World
