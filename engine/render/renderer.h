// The engine's renderer service. At the render stage it draws the enabled cameras that have a target
// texture, in ascending depth, then the main camera's view into the window: a shadow map for the directional
// light, the sky, opaque geometry in instanced batches grouped by material and mesh, a copy of the depth
// buffer when the camera's depth-texture mode asks for one, then transparent geometry back to front. A
// camera with a replacement shader draws only the objects its shader has a pass for, with that pass. Mesh
// renderers, rig renderers, lights and text meshes register themselves while enabled. The rigs' slot
// matrices go to the GPU once per camera, in one buffer texture the rig vertex stage reads. Other modules
// queue their own geometry for the current frame with the Draw* calls (from Update or LateUpdate).
#pragma once

#include "engine/core/engine_system.h"
#include "engine/render/draw_primitives.h"
#include "engine/render/frame_stats.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_library.h"
#include "engine/render/shadow_map.h"
#include "engine/render/ui_painter.h"

#include <chrono>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Cubemap;
class DepthTexture;
class Engine;
class Light;
class MeshRenderer;
class RenderSettings;
class RigMesh;
class RigRenderer;
class TextMesh;
namespace ui {
struct UiDrawList;
}

class Renderer : public EngineSystem {
public:
    static constexpr int kSystemOrder = 0; // UI painting goes after it, screenshots and the present later

    explicit Renderer(Engine& engine);
    ~Renderer() override;

    int SystemOrder() const override { return kSystemOrder; }
    void Render() override;
    void EndOfFrame() override;

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(RigRenderer& renderer);
    void Unregister(RigRenderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(TextMesh& text);
    void Unregister(TextMesh& text);
    // The first enabled light, or null.
    Light* MainLight() const;
    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera, in the order
    // they draw; null when there is none.
    Camera* MainCamera() const;

    // Draws `camera`'s view now, into its target texture or else the window; false without a context.
    bool RenderCamera(Camera& camera);
    // Renders a Sky material into all six faces of `target`.
    void BakeSky(const Material& sky, Cubemap& target);
    // Paints a UI draw list over the window's picture now; call at the render stage after the renderer.
    void PaintUi(const ui::UiDrawList& list);

    // Queued for this frame; the mesh and material must live until the frame is drawn. One draw call.
    // Without a context (headless) nothing is queued: nothing could draw it.
    void DrawMeshInstanced(Mesh& mesh, const Material& material, std::span<const glm::mat4> matrices,
                           std::span<const glm::vec4> colors = {}, bool castShadows = true,
                           bool receiveShadows = true);
    // Camera-facing quads with one material, in one draw call, blended in the order given.
    void DrawBillboards(std::span<const Billboard> billboards, const Material& material);
    // A strip or any triangle list in world space; indices count from the first of `vertices`.
    void DrawRibbon(std::span<const RibbonVertex> vertices, std::span<const uint32_t> indices,
                    const Material& material);

    // Counters of the frame so far (reset when the render stage begins).
    const FrameStats& Stats() const { return stats_; }
    RenderSettings& Settings();
    // Textures every built-in program may read by name: "_CameraDepthTexture" (made by a camera in the
    // Depth mode) and "_CameraNormalsTexture" (a replacement camera's normals, published by the game).
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) const;

private:
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 color;
    };
    enum class ItemKind { Mesh, Billboards, Ribbon, Rig };
    struct DrawItem {
        ItemKind kind = ItemKind::Mesh;
        Mesh* mesh = nullptr;
        RigMesh* rig = nullptr;
        const Material* material = nullptr;
        uint32_t first = 0, count = 0; // instances, billboards or indices
        bool castShadows = true, receiveShadows = true;
        bool rigColors = true; // a rig in its parts' colours, not an override material's
        glm::vec3 center{0.f};
        Bounds bounds;     // in the world
        float depth = 0.f; // along the camera's view, for sorting
    };
    struct Batch {
        const DrawItem* item;
        uint32_t offset, count; // in the uploaded instances
    };
    struct ViewState;

    void Collect(const Frustum& view, const Frustum* shadowVolume, const Camera& camera,
                 const ViewState& state);
    // Counts a renderer as seen or culled and, when it is seen or casts a shadow, adds its item with one
    // instance; false when it is neither.
    bool AddRendererItem(DrawItem item, const InstanceData& instance, bool visible, bool caster,
                         const ViewState& state);
    void CollectRigs(const Frustum& view, const Frustum* shadowVolume, const Material* drawnWith,
                     int cullingMask, const ViewState& state);
    void BuildTextGeometry(const ViewState& state, int cullingMask);
    Material& TextMaterial(int page, const std::shared_ptr<Texture>& texture);
    void MakeBatches(std::vector<const DrawItem*>& order, bool byMaterial);
    void UploadInstances();
    void UploadPoses();
    // Makes the pass's program for `kind` current when it is not; false when it does not build.
    bool UsePassShader(ItemKind kind, FragmentStage fragment, Shader*& current, const ViewState& state,
                       const glm::mat4& viewProjection);
    void EnsureGpu();
    void SetFrameUniforms(Shader& shader, const ViewState& state);
    void BindMaterial(Shader& shader, const Material& material);
    void ApplyBlend(BlendMode blend, bool depthWrite);
    Shader& ShaderFor(ItemKind kind, const Material& material);
    void DrawBatchGeometry(const Batch& batch);
    void DrawSky(const Material& sky, const glm::mat3& directions);
    void ShadowPass(const ViewState& state, int resolution);
    void ReplacementPass(const Camera& camera, const ViewState& state);
    void CopyDepth(const ViewState& state);
    void ColorPass(const ViewState& state);
    Cubemap* ReflectionSource();

    Engine& engine_;
    ShaderLibrary shaders_;
    ShadowMap shadowMap_;
    UiPainter ui_;
    FrameStats stats_;
    std::vector<std::shared_ptr<Material>> textMaterials_; // one per glyph page of the font
    std::shared_ptr<DepthTexture> cameraDepth_;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> globalTextures_;
    std::unique_ptr<Cubemap> skyCube_;
    glm::vec4 skyCubeColors_[2]{};
    std::shared_ptr<Mesh> quad_;

    std::vector<MeshRenderer*> renderers_;
    std::vector<RigRenderer*> rigs_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<TextMesh*> texts_;

    // Queued by the Draw* calls this frame.
    std::vector<InstanceData> queuedInstances_;
    std::vector<DrawItem> queuedItems_;
    std::vector<Billboard> billboards_;
    std::vector<RibbonVertex> ribbonVertices_;
    std::vector<uint32_t> ribbonIndices_;
    size_t queuedRibbonVertices_ = 0, queuedRibbonIndices_ = 0;

    // Working lists of one camera render, kept to avoid allocations.
    std::vector<InstanceData> instances_;
    std::vector<DrawItem> items_, casters_;
    std::vector<const DrawItem*> order_;
    std::vector<Batch> batches_;
    std::vector<InstanceData> upload_;
    std::vector<glm::vec4> poses_; // the rigs' slot matrices, three rows each
    std::u32string textScratch_;
    std::vector<std::u32string_view> lineScratch_;
    struct PlacedGlyph {
        int page;
        glm::vec2 min, max; // in font pixels: x from the pen's start, y up from the text's centre
        glm::vec4 uv;       // u0, v0 (top row), u1, v1
    };
    std::vector<PlacedGlyph> glyphScratch_;

    // When the sorting and batching of the current pass began, for the frame's preparation time.
    using Clock = std::chrono::steady_clock;
    Clock::time_point preparing_;
    uint64_t generation_ = 0;
    unsigned instanceBuffer_ = 0, billboardBuffer_ = 0, ribbonVao_ = 0, ribbonVbo_ = 0, ribbonEbo_ = 0,
             emptyVao_ = 0, white_ = 0, blackCube_ = 0, poseBuffer_ = 0, poseTexture_ = 0;
    size_t maxPoseTexels_ = 0;
    bool warnedNoContext_ = false, warnedPoseLimit_ = false;
};

} // namespace engine
