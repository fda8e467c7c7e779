// Scene-wide look: ambient light, fog, the sky material and the reflection source.
// Colours are sRGB, as they should look on screen.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"

#include <glm/vec4.hpp>
#include <memory>

namespace engine {

class Engine;

enum class AmbientMode {
    Flat, // ambientLight everywhere
    Sky,  // from the sky material: its bottom colour on faces turned down, its top colour on faces turned up
};

class RenderSettings : public EngineSystem {
public:
    explicit RenderSettings(Engine&) {}

    AmbientMode ambientMode = AmbientMode::Flat;
    glm::vec4 ambientLight{0.6f, 0.64f, 0.72f, 1.f};
    float ambientIntensity = 1.f;

    bool fog = false;
    glm::vec4 fogColor{0.82f, 0.9f, 0.97f, 1.f};
    float fogStartDistance = 40.f; // metres from the camera
    float fogEndDistance = 150.f;

    // A material with the Sky shader drawn behind everything; without one the camera's background
    // colour shows.
    std::shared_ptr<Material> skybox;
    // Reflections on lit materials. When unset, the renderer bakes the sky material itself whenever its
    // colours change.
    std::shared_ptr<Cubemap> customReflection;
    float reflectionIntensity = 0.2f;
};

} // namespace engine
