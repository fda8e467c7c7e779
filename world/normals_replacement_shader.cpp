/*
 * Creates a second camera and its texture in Start, then keeps both matched to the main camera by
 * calling Follow every LateUpdate. If Start finds no camera or no shader, normalsCamera_ and
 * renderTexture_ stay null, which the other callbacks test before acting. Enabling and disabling
 * this component switches the child camera with it.
 */
#include "world/normals_replacement_shader.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace World {

void NormalsReplacementShader::Start() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    if (!camera_ || !normalsShader) {
        engine::Log::Warning("NormalsReplacementShader on '" + gameObject().Name() +
                             "' needs a camera and a normals shader; no normals are drawn");
        return;
    }
    renderTexture_ = std::make_shared<engine::RenderTexture>(camera_->PixelWidth(), camera_->PixelHeight(),
                                                             24, engine::RenderTextureFormat::RGBAHalf);
    engine::Engine::Current().Service<engine::Renderer>().SetGlobalTexture(kTextureName, renderTexture_);

    engine::GameObject* child = engine::GameObject::Create("Normals camera", &transform());
    // Kept inactive during setup, so the child is not live before it has its render target and
    // replacement shader.
    child->SetActive(false);
    normalsCamera_ = child->AddComponent<engine::Camera>();
    Follow();
    normalsCamera_->SetReplacementShader(normalsShader, kReplacementTag);
    child->SetActive(true);
}

void NormalsReplacementShader::LateUpdate() {
    // The camera rig changes the lens as it blends between its cameras.
    if (normalsCamera_) Follow();
}

void NormalsReplacementShader::OnDisable() {
    // No normals for a camera that draws nothing.
    if (normalsCamera_) normalsCamera_->SetEnabled(false);
}

void NormalsReplacementShader::OnEnable() {
    if (normalsCamera_) normalsCamera_->SetEnabled(true);
}

void NormalsReplacementShader::Follow() {
    // The copy must come first: the lines below replace the target, depth, mask and background it
    // would otherwise overwrite.
    normalsCamera_->CopyFrom(*camera_);
    if (normalsCamera_->Enabled() != camera_->Enabled()) normalsCamera_->SetEnabled(camera_->Enabled());
    renderTexture_->Resize(camera_->PixelWidth(), camera_->PixelHeight());
    normalsCamera_->targetTexture = renderTexture_;
    normalsCamera_->depth = camera_->depth - 1;
    // The intersection lets normalsLayers narrow what the main camera draws but never add to it.
    normalsCamera_->cullingMask = camera_->cullingMask & normalsLayers;
    normalsCamera_->depthTextureMode = engine::DepthTextureMode::None;
    normalsCamera_->backgroundColor = glm::vec4(0.f); // alpha 0: nothing drawn there
}

void NormalsReplacementShader::OnDestroy() {
    if (!renderTexture_) return;
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    // The global slot is cleared only while it still holds this texture, so one published later
    // under the same name is left alone.
    if (renderer && renderer->GetGlobalTexture(kTextureName) == renderTexture_)
        renderer->SetGlobalTexture(kTextureName, nullptr);
}

} // namespace World
