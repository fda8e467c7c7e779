// A perspective camera: its view and projection for the left-handed world, and conversions between
// world, viewport (0..1) and screen (pixels, origin at the bottom left) coordinates.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/render_texture.h"
#include "engine/render/replacement_shader.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera's view leaves behind for the shaders of its later draws.
enum class DepthTextureMode {
    None,
    // After its opaque geometry the renderer copies the depth buffer into the global texture
    // "_CameraDepthTexture", which its transparent materials (water) read.
    Depth,
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    glm::vec4 backgroundColor{0.5f, 0.7f, 0.9f, 1.f};
    int depth = 0;        // cameras draw in ascending depth
    int cullingMask = ~0; // bit n set: objects on layer n are drawn; 0 draws the sky alone
    // When set, the camera draws into this texture (thumbnails) instead of the window, every frame while
    // enabled, before the main camera; its aspect is the texture's. Only the main camera draws to the window.
    std::shared_ptr<RenderTexture> targetTexture;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera (the renderer's
    // MainCamera).
    static Camera* Main();

    // The lens, clipping, background, depth order, culling mask, depth-texture mode and target of `other`.
    void CopyFrom(const Camera& other);
    // From now on the camera draws every object whose material's `tag` names a pass of `shader` with
    // that pass, and nothing else: no sky, no shadows, no other material.
    void SetReplacementShader(std::shared_ptr<const ReplacementShader> shader, std::string tag);
    void ResetReplacementShader();
    const ReplacementShader* replacementShader() const { return replacement_.get(); }
    const std::string& replacementTag() const { return replacementTag_; }

    float Aspect() const;
    // The size of what the camera draws into: its target texture, else the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const; // z = distance along the view
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const; // z = distance from the camera
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // Enabled cameras register with the renderer service (made if needed, so a sky alone still draws).
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const ReplacementShader> replacement_;
    std::string replacementTag_;
};

} // namespace engine
