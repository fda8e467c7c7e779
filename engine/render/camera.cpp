#include "engine/render/camera.h"

#include "engine/core/engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::Main() {
    Engine& engine = Engine::Current();
    for (GameObject* go : engine.FindGameObjectsWithTag("MainCamera"))
        if (auto* camera = go->GetComponent<Camera>(); camera && camera->Enabled()) return camera;
    for (Camera* camera : engine.FindObjectsOfType<Camera>())
        if (camera->Enabled()) return camera;
    return nullptr;
}

float Camera::Aspect() const {
    const Engine& engine = Engine::Current();
    return static_cast<float>(engine.ScreenWidth()) / static_cast<float>(engine.ScreenHeight());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.f);
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const Engine& engine = Engine::Current();
    return {v.x * engine.ScreenWidth(), v.y * engine.ScreenHeight(), v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const glm::vec2 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 origin = transform().Position();
    return {origin, glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint))};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const Engine& engine = Engine::Current();
    return ViewportPointToRay({screen.x / engine.ScreenWidth(), screen.y / engine.ScreenHeight(), 0.f});
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Ray ray = ViewportPointToRay(viewport);
    // z is the distance along the camera's forward axis, as for a point straight ahead.
    const float along = glm::dot(ray.direction, transform().Forward());
    return ray.GetPoint(along > 1e-6f ? viewport.z / along : viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Engine& engine = Engine::Current();
    return ViewportToWorldPoint({screen.x / engine.ScreenWidth(), screen.y / engine.ScreenHeight(), screen.z});
}

} // namespace engine
