/*
 * Turns a camera's transform, lens and target size into matrices and uses them to convert points
 * between world, viewport and screen space. Projecting goes through WorldToViewportPoint and
 * unprojecting through ViewportPointToRay, while the screen variants only scale by the pixel size.
 * No matrix is cached, so a conversion reflects the transform, lens and target as they are at the
 * call. Enabling registers the camera with the renderer and disabling removes it, and Main asks
 * that same renderer.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::Main() {
    // Enabled cameras are the ones registered with the renderer: no search of the scenes.
    const Renderer* renderer = Engine::Current().FindService<Renderer>();
    return renderer ? renderer->MainCamera() : nullptr;
}

// The replacement shader and its tag stay as they are, and so does the transform. The target
// texture is shared with `other`, not duplicated.
void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClip = other.nearClip;
    farClip = other.farClip;
    backgroundColor = other.backgroundColor;
    depth = other.depth;
    cullingMask = other.cullingMask;
    depthTextureMode = other.depthTextureMode;
    targetTexture = other.targetTexture;
}

void Camera::SetReplacementShader(std::shared_ptr<const ReplacementShader> shader, std::string tag) {
    replacement_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacement_.reset();
    replacementTag_.clear();
}

void Camera::OnEnable() {
    Engine::Current().Service<Renderer>().Register(*this);
}

void Camera::OnDisable() {
    // Looks the renderer up without creating it: if the service is already gone there is nothing
    // to leave.
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->Unregister(*this);
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

int Camera::PixelWidth() const {
    return targetTexture ? targetTexture->Width() : Engine::Current().ScreenWidth();
}

int Camera::PixelHeight() const {
    return targetTexture ? targetTexture->Height() : Engine::Current().ScreenHeight();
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
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const glm::vec2 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // The near and far points give only the direction. The ray starts at the eye, not on the near
    // plane, and viewport.z is ignored.
    const glm::vec3 origin = transform().Position();
    return {origin, glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint))};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0.f});
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Ray ray = ViewportPointToRay(viewport);
    // z is the distance along the camera's forward axis, as for a point straight ahead.
    const float along = glm::dot(ray.direction, transform().Forward());
    // Dividing by the cosine turns depth into length along the slanted ray: with z = 8 and along =
    // 0.8 the point lies 10 along the ray, which is 8 straight ahead.
    return ray.GetPoint(along > 1e-6f ? viewport.z / along : viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(PixelWidth()),
                                 screen.y / static_cast<float>(PixelHeight()), screen.z});
}

} // namespace engine
