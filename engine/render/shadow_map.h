// The directional light's depth map, fitted each frame around the part of the camera's view that
// shadows cover, and snapped to whole texels so that shadow edges stay still while the camera moves.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct ShadowView {
    glm::mat4 lightViewProjection{1.f}; // world to the light's clip space
    glm::mat4 shadowMatrix{1.f};        // world to shadow map coordinates (0..1) and depth
    float texelSize = 0.f;              // metres per texel
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `cameraViewProjection` must cover the camera's view only up to the shadow distance.
    static ShadowView Fit(const glm::mat4& cameraViewProjection, const glm::vec3& lightDirection,
                          int resolution);

    // Binds the depth target at `resolution` texels a side and clears it.
    void BindTarget(int resolution);
    unsigned DepthTexture() const { return depth_; }
    int Resolution() const { return resolution_; }

private:
    void Release();
    unsigned fbo_ = 0, depth_ = 0;
    int resolution_ = 0;
    uint64_t generation_ = 0;
};

} // namespace engine
