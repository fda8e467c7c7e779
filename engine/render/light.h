// The scene's directional light: it shines along its object's forward axis. A rotation of about
// (50, -30, 0) degrees gives the bright, slightly side-lit look of the game. Only the first enabled
// light is used.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    glm::vec4 color{1.f, 0.96f, 0.9f, 1.f}; // sRGB
    float intensity = 1.f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;    // 1 = no direct light in shadow
    float shadowDistance = 40.f;    // metres from the camera covered by the shadow map
    int shadowResolution = 2048;    // texels per side
    float shadowNormalBias = 0.04f; // metres along the normal, against acne

    // The way the light travels (unit length).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
