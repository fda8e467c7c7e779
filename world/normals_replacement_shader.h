// Renders the normals of what the camera on its object sees into a texture published to every shader
// as "_CameraNormalsTexture" (the water reads it): a child "Normals camera" with the same view draws
// the scene with `normalsShader`, picked by the materials' "RenderType", just before that camera, while
// both are enabled.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/replacement_shader.h"

#include <memory>

namespace engine {
class Camera;
class RenderTexture;
} // namespace engine

namespace World {

class NormalsReplacementShader : public engine::Behaviour {
public:
    static constexpr const char* kTextureName = "_CameraNormalsTexture";
    static constexpr const char* kReplacementTag = "RenderType";

    std::shared_ptr<const engine::ReplacementShader> normalsShader;
    // Of the layers its camera draws, those whose normals are drawn.
    int normalsLayers = ~0;

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Camera* NormalsCamera() const { return normalsCamera_; }
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return renderTexture_; }

private:
    void Follow();

    engine::Camera* camera_ = nullptr;
    engine::Camera* normalsCamera_ = nullptr;
    std::shared_ptr<engine::RenderTexture> renderTexture_;
};

} // namespace World
