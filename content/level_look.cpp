/*
 * Sets the engine-wide render settings from a world's two sky colours, then hangs a sun and a main
 * camera under the given root. BuildLevelLook ends by passing its camera to AddWaterReading, which
 * can also be called alone for a camera made elsewhere. The settings are a shared service, so
 * building another look overwrites the ambient, reflection and fog values of the last.
 */
#include "content/level_look.h"

#include "content/level_tuning.h"
#include "content/world_dressing.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/replacement_shader.h"
#include "world/camera_depth_texture_mode.h"
#include "world/normals_replacement_shader.h"

#include <glm/common.hpp>

namespace Content {

engine::Camera* BuildLevelLook(engine::Transform& root, const WorldSky& sky) {
    engine::RenderSettings& settings = engine::Engine::Current().Service<engine::RenderSettings>();
    AddSky(root, sky.bottom, sky.top);
    settings.ambientIntensity = 1.f;
    settings.reflectionIntensity = 0.25f;
    // The far track fades into the horizon's colour, a little paler.
    settings.fog = true;
    // The alpha is set to 1 whatever the sky's. With the default horizon's red of 0.86 the mix
    // gives 0.86 * 0.85 + 0.15 = 0.881.
    settings.fogColor = glm::vec4(glm::mix(glm::vec3(sky.bottom), glm::vec3(1.f), 0.15f), 1.f);
    settings.fogStartDistance = 35.f;
    settings.fogEndDistance = 140.f;

    engine::GameObject* sun = engine::GameObject::Create("Sun", &root);
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.f, 0.96f, 0.88f, 1.f};
    light->intensity = 0.95f;
    light->shadowStrength = 0.45f;
    light->shadowDistance = 45.f;

    engine::GameObject* camera = engine::GameObject::Create("Main Camera", &root);
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.f, 5.5f, -4.5f});
    camera->transform().LookAt({0.f, 1.f, 6.f});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.f;
    // Fog is complete at 140, well inside this distance, so the track has faded out before it is
    // cut off.
    cam->farClip = 300.f;
    cam->backgroundColor = sky.bottom;
    camera->AddComponent<engine::CameraBrain>();
    AddWaterReading(*cam);
    return cam;
}

void AddWaterReading(engine::Camera& camera) {
    engine::GameObject& object = camera.gameObject();
    auto* depthMode = object.AddComponent<World::CameraDepthTextureMode>();
    depthMode->depthTextureMode = engine::DepthTextureMode::Depth;
    // Called by hand once the mode is set, so that it works from Depth and not from the
    // component's initial value.
    depthMode->OnValidate();
    auto* normals = object.AddComponent<World::NormalsReplacementShader>();
    normals->normalsShader = engine::ReplacementShader::Normals();
    using engine::Layers;
    constexpr unsigned kNotShores = 1u << Layers::kUI | 1u << Layers::kRideable | 1u << Layers::kPlayer |
                                    1u << Layers::kWater | 1u << Layers::kObstacle;
    // The mask is built from exclusions, so a layer added later counts as a shore unless it joins
    // kNotShores.
    normals->normalsLayers = static_cast<int>(~kNotShores);
}

} // namespace Content
