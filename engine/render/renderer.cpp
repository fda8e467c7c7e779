/*
 * Turns the registered renderers, rigs and texts, and the geometry queued this frame, into OpenGL
 * draws, one camera at a time. RenderCamera fills a ViewState, Collect and BuildTextGeometry fill
 * the item lists, and the shadow, replacement and colour passes sort pointers to those items, let
 * MakeBatches merge them and draw the result. The passes share the same scratch lists and instance
 * buffer, so one has to finish drawing before the next fills them. Queued draws stay until
 * EndOfFrame, which lets several cameras show them.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/camera.h"
#include "engine/render/cubemap.h"
#include "engine/render/depth_texture.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/rig_mesh.h"
#include "engine/render/rig_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/vertex_array.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr int kFontPixels = 64;

// Approximates the sRGB curve with a power of 2.2 and drops alpha: 0.5 becomes about 0.218.
// Negative channels are cut to zero first, because pow is undefined for a negative base.
glm::vec3 ToLinear(const glm::vec4& c) {
    return glm::pow(glm::max(glm::vec3(c), glm::vec3(0.f)), glm::vec3(2.2f));
}

template <class T> void SwapRemove(std::vector<T*>& list, T& item) {
    // An item that was never added, or was already removed, fails this test, so removing twice
    // does nothing.
    if (item.registryIndex >= list.size() || list[item.registryIndex] != &item) return;
    // The last entry fills the gap, so removal takes constant time but changes the order: taking A
    // out of [A, B, C] leaves [C, B], with C's index now 0.
    list[item.registryIndex] = list.back();
    list[item.registryIndex]->registryIndex = item.registryIndex;
    list.pop_back();
    // Must come last: when the item is itself the last entry, the step above has just written its
    // old index back.
    item.registryIndex = static_cast<size_t>(-1);
}

template <class T> void Append(std::vector<T*>& list, T& item) {
    // The slot has to hold this very item, not merely exist, for it to count as registered; a
    // second call then adds no duplicate.
    if (item.registryIndex < list.size() && list[item.registryIndex] == &item) return;
    item.registryIndex = list.size();
    list.push_back(&item);
}

// Meshes and rigs grouped by their geometry, for the passes that do not sort by material.
template <class Item> bool GeometryLess(const Item* a, const Item* b) {
    return a->mesh != b->mesh ? a->mesh < b->mesh : a->rig < b->rig;
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. A mask of 5 (binary 101) holds layers 0 and 2 but not 1.
bool InMask(int cullingMask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

// Maps (s, t, 1) of a cube face's pixel to the direction GL looks up for it.
glm::mat3 CubeFaceDirections(int face) {
    switch (face) {
    // The columns are what s, t and the constant 1 contribute. For this face the middle (0, 0)
    // gives (1, 0, 0) and s = 1 gives (1, 0, -1). The numbering has to follow GL's order of face
    // targets, because BakeSky adds the same number to the positive x target.
    case 0:
        return {glm::vec3(0, 0, -1), glm::vec3(0, -1, 0), glm::vec3(1, 0, 0)};
    case 1:
        return {glm::vec3(0, 0, 1), glm::vec3(0, -1, 0), glm::vec3(-1, 0, 0)};
    case 2:
        return {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)};
    case 3:
        return {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, -1, 0)};
    case 4:
        return {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)};
    default:
        return {glm::vec3(-1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)};
    }
}

} // namespace

// What one camera's passes need to know, worked out once in RenderCamera and then handed on as
// const. The defaults matter: a studio camera leaves fog off and the shadow and reflection
// strengths at zero simply by not setting them, and without a light the light colour stays black.
struct Renderer::ViewState {
    glm::mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    glm::vec3 position{0.f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float tanHalfFov = 1.f, aspect = 1.f;
    int width = 0, height = 0;
    bool shadows = false;
    bool softShadows = true;
    int shadowResolution = 0;
    ShadowView shadow;
    float shadowStrength = 0.f, shadowNormalBias = 0.f;
    glm::vec3 lightDir{0, 1, 0}, lightColor{0.f};
    glm::vec3 ambientTop{0.f}, ambientBottom{0.f};
    bool fog = false;
    glm::vec3 fogColor{0.f};
    glm::vec2 fogRange{0.f};
    unsigned reflection = 0;
    float reflectionIntensity = 0.f;
    float time = 0.f;
    float nearClip = 0.3f, farClip = 1000.f;
    bool copyDepth = false;
    Texture* sceneNormals = nullptr; // the global "_CameraNormalsTexture"
};

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    // Generation 0 means EnsureGpu never ran, so there is nothing to delete. With another context
    // current, the names would refer to that context's objects.
    if (generation_ && generation_ == GlContext::Generation() && GlContext::Available()) {
        const unsigned buffers[] = {instanceBuffer_, billboardBuffer_, ribbonVbo_, ribbonEbo_, poseBuffer_};
        glDeleteBuffers(5, buffers);
        const unsigned arrays[] = {ribbonVao_, emptyVao_};
        glDeleteVertexArrays(2, arrays);
        const unsigned textures[] = {white_, blackCube_, poseTexture_};
        glDeleteTextures(3, textures);
    }
}

RenderSettings& Renderer::Settings() {
    return engine_.Service<RenderSettings>();
}

Material& Renderer::TextMaterial(int page, const std::shared_ptr<Texture>& texture) {
    // Grows the list up to the page asked for, one material per font page, used by all texts. The
    // materials sit behind pointers, so the addresses kept in draw items stay valid when the
    // vector grows.
    while (static_cast<int>(textMaterials_.size()) <= page) {
        auto material = std::make_shared<Material>(ShaderKind::Particle);
        material->name = "Text";
        textMaterials_.push_back(std::move(material));
    }
    Material& material = *textMaterials_[static_cast<size_t>(page)];
    if (material.mainTexture() != texture) material.SetMainTexture(texture);
    return material;
}

// ---- registration ----

void Renderer::Register(MeshRenderer& renderer) {
    Append(renderers_, renderer);
}
void Renderer::Unregister(MeshRenderer& renderer) {
    SwapRemove(renderers_, renderer);
}
void Renderer::Register(RigRenderer& renderer) {
    Append(rigs_, renderer);
}
void Renderer::Unregister(RigRenderer& renderer) {
    SwapRemove(rigs_, renderer);
}
void Renderer::Register(TextMesh& text) {
    Append(texts_, text);
}
void Renderer::Unregister(TextMesh& text) {
    SwapRemove(texts_, text);
}

void Renderer::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Renderer::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
}

// An enabled camera tagged MainCamera wins; otherwise it is the first enabled one, in list order.
// Render sorts that list by depth, so from then on the fallback is the lowest camera. The result
// is null when no camera is enabled.
Camera* Renderer::MainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Renderer::Register(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void Renderer::Unregister(Light& light) {
    // Erasing keeps the order of the rest, which MainLight relies on: when the first light goes,
    // the next oldest takes its place.
    std::erase(lights_, &light);
}

Light* Renderer::MainLight() const {
    return lights_.empty() ? nullptr : lights_.front();
}

// ---- queued draws ----

void Renderer::DrawMeshInstanced(Mesh& mesh, const Material& material, std::span<const glm::mat4> matrices,
                                 std::span<const glm::vec4> colors, bool castShadows, bool receiveShadows) {
    if (matrices.empty() || !GlContext::Available()) return;
    DrawItem item;
    item.kind = ItemKind::Mesh;
    // Mesh and material are kept by address, so both must outlive the frame's rendering; the
    // matrices and colours are copied and may go at once.
    item.mesh = &mesh;
    item.material = &material;
    item.first = static_cast<uint32_t>(queuedInstances_.size());
    item.count = static_cast<uint32_t>(matrices.size());
    item.castShadows = castShadows;
    item.receiveShadows = receiveShadows;
    const Bounds& local = mesh.LocalBounds();
    // lowest(), not min(), is the starting point for the maximum: min() is the smallest positive
    // float and would stretch a box lying wholly at negative coordinates up to zero.
    glm::vec3 lowest(std::numeric_limits<float>::max()), highest(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < matrices.size(); ++i) {
        const glm::mat4& m = matrices[i];
        // Missing colours count as white: three matrices with one colour give one tinted instance
        // and two plain ones.
        queuedInstances_.push_back({m, i < colors.size() ? colors[i] : glm::vec4(1.f)});
        const glm::vec3 center(m * glm::vec4(local.center, 1.f));
        const glm::vec3 extents = glm::abs(glm::vec3(m[0])) * local.extents.x +
                                  glm::abs(glm::vec3(m[1])) * local.extents.y +
                                  glm::abs(glm::vec3(m[2])) * local.extents.z;
        lowest = glm::min(lowest, center - extents);
        highest = glm::max(highest, center + extents);
    }
    // One box encloses the whole group, so the group is culled, and sorted by depth, as a unit.
    item.bounds.SetMinMax(lowest, highest);
    item.center = item.bounds.center;
    queuedItems_.push_back(item);
}

void Renderer::DrawBillboards(std::span<const Billboard> billboards, const Material& material) {
    if (billboards.empty() || !GlContext::Available()) return;
    DrawItem item;
    item.kind = ItemKind::Billboards;
    item.material = &material;
    // The item remembers its range in billboards_. The call becomes a single draw, so its
    // billboards are sorted against other items together and keep the caller's order among
    // themselves.
    item.first = static_cast<uint32_t>(billboards_.size());
    item.count = static_cast<uint32_t>(billboards.size());
    item.bounds = Bounds(billboards[0].position, glm::vec3(0.f));
    for (const Billboard& b : billboards)
        item.bounds.Encapsulate(Bounds(b.position, glm::vec3(b.size)));
    item.center = item.bounds.center;
    billboards_.insert(billboards_.end(), billboards.begin(), billboards.end());
    queuedItems_.push_back(item);
}

void Renderer::DrawRibbon(std::span<const RibbonVertex> vertices, std::span<const uint32_t> indices,
                          const Material& material) {
    if (vertices.empty() || indices.size() < 3 || !GlContext::Available()) return;
    // Text geometry of the last camera render sits after the queued ribbons; drop it first.
    ribbonVertices_.resize(queuedRibbonVertices_);
    // Both lists have to be cut back before their sizes are read below, or the new ribbon would be
    // placed behind text that is about to vanish.
    ribbonIndices_.resize(queuedRibbonIndices_);
    DrawItem item;
    item.kind = ItemKind::Ribbon;
    item.material = &material;
    item.first = static_cast<uint32_t>(ribbonIndices_.size());
    // Ribbons share one vertex buffer, so each index is shifted by the vertices already there:
    // with 8 queued, index 2 is stored as 10.
    const auto base = static_cast<uint32_t>(ribbonVertices_.size());
    // Steps over whole triangles, so 7 indices give two and the last one is ignored. A triangle
    // naming a vertex outside the span is dropped by itself, and the others remain.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        ribbonIndices_.insert(ribbonIndices_.end(), {base + a, base + b, base + c});
    }
    item.count = static_cast<uint32_t>(ribbonIndices_.size()) - item.first;
    item.bounds = Bounds(vertices[0].position, glm::vec3(0.f));
    for (const RibbonVertex& v : vertices)
        item.bounds.Encapsulate(v.position);
    item.center = item.bounds.center;
    ribbonVertices_.insert(ribbonVertices_.end(), vertices.begin(), vertices.end());
    // These marks tell where queued ribbons end and a camera's text may begin; they move only
    // after both lists are complete.
    queuedRibbonVertices_ = ribbonVertices_.size();
    queuedRibbonIndices_ = ribbonIndices_.size();
    if (item.count > 0) queuedItems_.push_back(item);
}

// ---- the frame ----

void Renderer::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    const int id = Material::PropertyToID(name);
    // A known name has its value replaced in place, so there is one entry per id and the lookup
    // can stop at the first match.
    for (auto& [key, value] : globalTextures_)
        if (key == id) {
            value = std::move(texture);
            return;
        }
    globalTextures_.emplace_back(id, std::move(texture));
}

std::shared_ptr<Texture> Renderer::GetGlobalTexture(std::string_view name) const {
    const int id = Material::PropertyToID(name);
    for (const auto& [key, value] : globalTextures_)
        if (key == id) return value;
    return nullptr;
}

void Renderer::Render() {
    // The counts start afresh here and PaintUi adds to them later, so the interface must be
    // painted after Render for its draws to be counted.
    stats_ = {};
    if (!GlContext::Available()) {
        if (!warnedNoContext_) Log::Debug("Renderer: no OpenGL context, so nothing is drawn");
        warnedNoContext_ = true;
        return;
    }
    // Equal depths are settled by instance id, so that the order does not change from frame to
    // frame.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->InstanceId() < b->InstanceId();
    });
    // Cameras with a target texture go first, so their pictures are ready when the window's camera
    // uses them. The window gets a single camera, the main one, and nothing when that one draws
    // into a texture itself.
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i]->targetTexture) RenderCamera(*cameras_[i]);
    if (Camera* camera = MainCamera(); camera && !camera->targetTexture) RenderCamera(*camera);
}

// Ends the life of everything queued: without it last frame's meshes would be drawn again, through
// pointers whose owners may be gone. Clearing keeps the vectors' capacity for the next frame.
void Renderer::EndOfFrame() {
    queuedInstances_.clear();
    queuedItems_.clear();
    billboards_.clear();
    ribbonVertices_.clear();
    ribbonIndices_.clear();
    queuedRibbonVertices_ = queuedRibbonIndices_ = 0;
    ui_.EndFrame();
}

void Renderer::EnsureGpu() {
    // Does nothing while the context is the same. After a change the old names died with their
    // context, so they are overwritten without being deleted.
    if (generation_ == GlContext::Generation()) return;
    generation_ = GlContext::Generation();
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &billboardBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &poseBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, poseBuffer_);
    glGenTextures(1, &poseTexture_);
    glBindTexture(GL_TEXTURE_BUFFER, poseTexture_);
    // Ties the texture to the buffer object, not to its present contents, so UploadPoses can
    // refill the buffer without coming back here. One texel is one vec4, which makes a pose matrix
    // three texels long.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, poseBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    GLint maxTexels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels);
    maxPoseTexels_ = static_cast<size_t>(std::max(maxTexels, 0));
    // The locations match the mesh layout with 1 left out; DrawBatchGeometry supplies that one,
    // and 4 to 8, as constants.
    MakeVertexArray(ribbonVao_, ribbonVbo_, ribbonEbo_, sizeof(RibbonVertex),
                    {{0, 3, offsetof(RibbonVertex, position)},
                     {2, 2, offsetof(RibbonVertex, uv)},
                     {3, 4, offsetof(RibbonVertex, color)}});
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A filter without mipmaps is needed for a texture of a single level, since the default would
    // leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &blackCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, blackCube_);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     black);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (!quad_) {
        quad_ = std::make_shared<Mesh>("BillboardQuad");
        // v is 1 at the bottom and 0 at the top because images keep their top row first. The
        // winding does not matter here: ColorPass turns culling off for billboards.
        quad_->vertices = {{{-0.5f, -0.5f, 0.f}, {0, 0, -1}, {0, 1}},
                           {{0.5f, -0.5f, 0.f}, {0, 0, -1}, {1, 1}},
                           {{0.5f, 0.5f, 0.f}, {0, 0, -1}, {1, 0}},
                           {{-0.5f, 0.5f, 0.f}, {0, 0, -1}, {0, 0}}};
        quad_->indices = {0, 1, 2, 0, 2, 3};
        quad_->MarkChanged();
    }
}

// A custom cubemap comes first, then one baked from the sky material, else null, for which the
// caller binds the black cube. The bake is repeated only when either colour differs from the pair
// stored at the last one. It must happen before the camera's target is bound, since BakeSky
// changes both framebuffer and viewport.
Cubemap* Renderer::ReflectionSource() {
    RenderSettings& settings = Settings();
    if (settings.customReflection) return settings.customReflection.get();
    if (!settings.skybox || settings.skybox->Shader() != ShaderKind::Sky) return nullptr;
    if (!skyCube_) skyCube_ = std::make_unique<Cubemap>(32);
    skyCube_->Handle();
    const glm::vec4 bottom = settings.skybox->GetColor("_Color1"), top = settings.skybox->GetColor("_Color2");
    if (skyCube_->BakeCount() == 0 || bottom != skyCubeColors_[0] || top != skyCubeColors_[1]) {
        BakeSky(*settings.skybox, *skyCube_);
        skyCubeColors_[0] = bottom;
        skyCubeColors_[1] = top;
    }
    return skyCube_.get();
}

bool Renderer::RenderCamera(Camera& camera) {
    if (!GlContext::Available()) return false;
    EnsureGpu();
    RenderSettings& settings = Settings();
    RenderTexture* target = camera.targetTexture.get();

    ViewState s;
    if (target) {
        s.width = target->Width();
        s.height = target->Height();
    } else {
        // Asks for real pixels, which on a high-density display are more than the window's size in
        // points.
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &s.width, &s.height);
    }
    // A minimised window can report a size of zero, which would also make the aspect ratio below
    // meaningless.
    if (s.width <= 0 || s.height <= 0) return false;

    // The view
    const Transform& t = camera.transform();
    s.aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    // Half the height of the view at distance 1. With a 60 degree field of view it is about 0.577,
    // and at 16:9 the half width is about 1.026; the sky's directions are built from these two.
    s.tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    s.view = camera.ViewMatrix();
    // Left-handed, with depth from -1 to 1 as GL expects by default; passes that compare depths
    // depend on the same convention.
    s.projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), s.aspect, camera.nearClip, camera.farClip);
    s.viewProjection = s.projection * s.view;
    s.position = t.Position();
    s.right = t.Right();
    s.up = t.Up();
    s.forward = t.Forward();
    s.time = static_cast<float>(engine_.Time().time);
    s.nearClip = camera.nearClip;
    s.farClip = camera.farClip;
    s.copyDepth = camera.depthTextureMode == DepthTextureMode::Depth;
    static const int normalsId = Material::PropertyToID("_CameraNormalsTexture");
    // The camera that is drawing into the normals texture must not also read it: sampling a
    // texture while rendering to it is undefined in GL.
    for (const auto& [id, texture] : globalTextures_)
        if (id == normalsId && texture.get() != target) s.sceneNormals = texture.get();

    // Light, ambient, fog, reflections
    const StudioLight* studio = camera.studioLight ? &*camera.studioLight : nullptr;
    // A studio camera gets no scene light, and since shadows need one, the shadow block below is
    // skipped for it as well.
    const Light* light = studio ? nullptr : MainLight();
    if (studio) {
        s.lightDir = -glm::normalize(studio->direction);
        s.lightColor = ToLinear(studio->color) * studio->intensity;
        s.ambientTop = s.ambientBottom = ToLinear(studio->ambient);
        s.reflection = blackCube_;
    } else {
        if (light) {
            // Negated, so the vector points back towards the light, as the studio branch does too.
            s.lightDir = -light->Direction();
            // Intensity multiplies the colour after conversion, so doubling it doubles the light
            // in linear terms.
            s.lightColor = ToLinear(light->color) * light->intensity;
        }
        const float ambient = settings.ambientIntensity;
        // Without a sky material this mode falls back to the flat colour.
        if (settings.ambientMode == AmbientMode::Sky && settings.skybox) {
            s.ambientTop = ToLinear(settings.skybox->GetColor("_Color2")) * ambient;
            s.ambientBottom = ToLinear(settings.skybox->GetColor("_Color1")) * ambient;
        } else {
            s.ambientTop = s.ambientBottom = ToLinear(settings.ambientLight) * ambient;
        }
        s.fog = settings.fog;
        s.fogColor = ToLinear(settings.fogColor);
        s.fogRange = {settings.fogStartDistance, settings.fogEndDistance};
        Cubemap* reflection = ReflectionSource();
        s.reflection = reflection ? reflection->Handle() : blackCube_;
        s.reflectionIntensity = reflection ? settings.reflectionIntensity : 0.f;
    }

    // Shadows cover the view up to the light's shadow distance.
    std::optional<Frustum> shadowVolume;
    // A replacement camera writes normals and has no use for shadows, so fitting and drawing the
    // map is saved.
    if (light && !camera.replacementShader() && light->shadows != LightShadows::None &&
        light->shadowStrength > 0.f) {
        // The shadow map covers just this near part of the view, which leaves finer texels than
        // the full depth would. With near 0.3, far 1000 and a shadow distance of 60 the slice runs
        // from 0.3 to 60. The small minimum keeps far beyond near, since equal planes would divide
        // by zero in the projection.
        const float sliceFar =
            std::max(std::min(camera.farClip, light->shadowDistance), camera.nearClip + 0.01f);
        const glm::mat4 slice =
            glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), s.aspect, camera.nearClip, sliceFar);
        s.shadowResolution = std::clamp(light->shadowResolution, 64, 8192);
        s.shadow = ShadowMap::Fit(slice * s.view, light->Direction(), s.shadowResolution);
        s.shadows = true;
        s.softShadows = light->shadows == LightShadows::Soft;
        s.shadowStrength = std::clamp(light->shadowStrength, 0.f, 1.f);
        // The bias grows with the texel, since a coarse map errs over a wider patch: texels of
        // 0.04 demand at least 0.06, whatever the light asks for.
        s.shadowNormalBias = std::max(light->shadowNormalBias, s.shadow.texelSize * 1.5f);
        shadowVolume = Frustum::FromMatrix(s.shadow.lightViewProjection);
    }

    const auto collecting = Clock::now();
    Collect(Frustum::FromMatrix(s.viewProjection), shadowVolume ? &*shadowVolume : nullptr, camera, s);
    // Has to follow Collect, which empties items_, and precede the ribbon upload below, which
    // sends this camera's text along with the queued ribbons.
    BuildTextGeometry(s, camera.cullingMask);
    stats_.prepareSeconds += std::chrono::duration<double>(Clock::now() - collecting).count();
    UploadPoses();
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)),
                 billboards_.empty() ? nullptr : billboards_.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so this array must be bound for the
    // index upload to reach the ribbon's own buffer.
    glBindVertexArray(ribbonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonVertices_.size() * sizeof(RibbonVertex)),
                 ribbonVertices_.empty() ? nullptr : ribbonVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonIndices_.size() * sizeof(uint32_t)),
                 ribbonIndices_.empty() ? nullptr : ribbonIndices_.data(), GL_STREAM_DRAW);

    // Clockwise triangles count as front faces; passes that enable culling drop the others.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Drawn before the camera's target is bound, because the pass binds a framebuffer and viewport
    // of its own.
    if (s.shadows) ShadowPass(s, s.shadowResolution);

    if (target)
        target->BindTarget();
    else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.width, s.height);
    }
    // glClear obeys the depth mask: left off by an earlier transparent draw, it would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                 camera.backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.replacementShader()) {
        ReplacementPass(camera, s);
    } else {
        // The sky goes first and leaves depth untouched, so anything drawn later covers it. The
        // matrix turns screen coordinates from -1 to 1 into view rays: (0, 0) gives forward, (1,
        // 0) the middle of the right edge.
        if (!studio && settings.skybox && settings.skybox->Shader() == ShaderKind::Sky)
            DrawSky(*settings.skybox,
                    glm::mat3(s.right * s.tanHalfFov * s.aspect, s.up * s.tanHalfFov, s.forward));
        ColorPass(s);
    }

    // Later GL code finds no vertex array bound, blending off, depth writes on and the window as
    // its target.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Renderer::Collect(const Frustum& view, const Frustum* shadowVolume, const Camera& camera,
                       const ViewState& s) {
    const int cullingMask = camera.cullingMask;
    // The override is ignored under a replacement shader, because that pass chooses objects by the
    // tags of their own materials.
    const Material* drawnWith = camera.replacementShader() ? nullptr : camera.overrideMaterial.get();
    // Queued instances go in first and unchanged, so the positions stored in queued items hold
    // here too; renderers and rigs are appended behind them.
    instances_.assign(queuedInstances_.begin(), queuedInstances_.end());
    items_.clear();
    casters_.clear();
    // A studio sees only its own objects: the frame's queued geometry belongs to the scene.
    for (DrawItem item :
         camera.studioLight ? std::span<const DrawItem>() : std::span<const DrawItem>(queuedItems_)) {
        // The item is a copy, so each camera can write its own distance along its view direction
        // into it.
        item.depth = glm::dot(item.center - s.position, s.forward);
        if (view.Intersects(item.bounds)) items_.push_back(item);
        if (shadowVolume && item.kind == ItemKind::Mesh && item.castShadows &&
            !item.material->IsTransparent() && shadowVolume->Intersects(item.bounds))
            casters_.push_back(item);
    }
    for (MeshRenderer* r : renderers_) {
        const Material* material = r->sharedMaterial().get();
        if (!r->mesh || !material || !InMask(cullingMask, r->gameObject().layer)) continue;
        const glm::mat4& model = r->transform().LocalToWorldMatrix();
        const Bounds bounds = TransformBounds(r->mesh->LocalBounds(), model);
        // The two tests are separate because an object outside the view can still throw its shadow
        // into it.
        const bool visible = view.Intersects(bounds);
        const bool caster = shadowVolume && r->castShadows && !material->IsTransparent() &&
                            material->Shader() != ShaderKind::Water && shadowVolume->Intersects(bounds);
        DrawItem item;
        item.mesh = r->mesh.get();
        // The override changes how an object looks; whether it casts a shadow was decided above
        // from its own material.
        item.material = drawnWith ? drawnWith : material;
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        item.bounds = bounds;
        AddRendererItem(item, {model, glm::vec4(1.f)}, visible, caster, s);
    }
    CollectRigs(view, shadowVolume, drawnWith, cullingMask, s);
}

bool Renderer::AddRendererItem(DrawItem item, const InstanceData& instance, bool visible, bool caster,
                               const ViewState& s) {
    // The counts tell what the camera sees, so an object kept only for its shadow is counted as
    // culled.
    if (visible)
        ++stats_.visibleRenderers;
    else
        ++stats_.culledRenderers;
    if (!visible && !caster) return false;
    // Both lists receive the same index, so an object seen and casting is stored once in
    // instances_.
    item.first = static_cast<uint32_t>(instances_.size());
    item.count = 1;
    item.center = item.bounds.center;
    item.depth = glm::dot(item.center - s.position, s.forward);
    instances_.push_back(instance);
    if (visible) items_.push_back(item);
    if (caster) casters_.push_back(item);
    return true;
}

// One item per character: its box from its slots' boxes, its slot matrices appended to the poses and its
// instance naming where they start.
void Renderer::CollectRigs(const Frustum& view, const Frustum* shadowVolume, const Material* drawnWith,
                           int cullingMask, const ViewState& s) {
    poses_.clear();
    for (RigRenderer* r : rigs_) {
        RigMesh* rig = r->rig.get();
        const Material* material = r->material.get();
        if (!rig || !material || !InMask(cullingMask, r->gameObject().layer)) continue;
        const size_t first = poses_.size();
        // Each slot takes three texels, shown or not: a rig of 6 slots needs 18, and a second one
        // then starts at 18. When the next rig does not fit, it and those after it are left out
        // for this camera, with a warning the first time.
        if (first + static_cast<size_t>(rig->SlotCount()) * 3 > maxPoseTexels_) {
            if (!warnedPoseLimit_) Log::Warning("Renderer: more rigs than the GPU's buffer texture holds");
            warnedPoseLimit_ = true;
            break;
        }
        Bounds bounds;
        bool shown = false;
        for (int slot = 0; slot < rig->SlotCount(); ++slot) {
            const Transform* t = r->ShownSlot(slot);
            // The zeros still have to be written, since slot n is found at three times n past the
            // rig's start.
            if (!t) { // a slot switched off collapses to a point: its triangles draw nothing
                poses_.insert(poses_.end(), 3, glm::vec4(0.f));
                continue;
            }
            const glm::mat4& m = t->LocalToWorldMatrix();
            // glm stores columns, so the matrix is turned into rows here. The fourth row of an
            // affine matrix is always (0, 0, 0, 1) and is left out, which saves a quarter of the
            // space.
            for (int row = 0; row < 3; ++row)
                poses_.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
            // Such a slot has its matrix in place for the numbering but adds nothing to the box.
            if (!rig->SlotHasParts(slot)) continue;
            const Bounds b = TransformBounds(rig->SlotBounds(slot), m);
            // The first box replaces the default one; joining them would pull the world origin
            // into every rig's box.
            if (shown)
                bounds.Encapsulate(b);
            else
                bounds = b;
            shown = true;
        }
        const bool visible = shown && view.Intersects(bounds);
        const bool caster = shown && shadowVolume && r->castShadows && !material->IsTransparent() &&
                            shadowVolume->Intersects(bounds);
        DrawItem item;
        item.kind = ItemKind::Rig;
        item.rig = rig;
        item.material = drawnWith ? drawnWith : material;
        item.rigColors = !drawnWith;
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        item.bounds = bounds;
        // A rig's real matrices are in the pose buffer, so the instance matrix is free to carry
        // the index of the first texel in its first element.
        glm::mat4 start(0.f);
        start[0][0] = static_cast<float>(first);
        // When neither view nor shadow needs the rig, its matrices are cut off again, giving the
        // room to the next one. A rig with no slot shown ends here too.
        if (!AddRendererItem(item, {start, r->overlayColor}, visible, caster, s)) poses_.resize(first);
    }
}

void Renderer::BuildTextGeometry(const ViewState& s, int cullingMask) {
    // Text is rebuilt for each camera because it may turn to face it. Cutting back to the queued
    // sizes drops the previous camera's text and keeps the ribbons.
    ribbonVertices_.resize(queuedRibbonVertices_);
    ribbonIndices_.resize(queuedRibbonIndices_);
    if (texts_.empty()) return;
    ui::Font* font = engine_.Service<ui::FontLibrary>().Default().get();
    if (!font) return;
    const float ascent = font->Ascent(kFontPixels), lineHeight = ascent + font->Descent(kFontPixels);
    for (TextMesh* text : texts_) {
        if (text->text.empty() || !InMask(cullingMask, text->gameObject().layer)) continue;
        DecodeUtf8(text->text, textScratch_);
        const std::u32string& all = textScratch_;
        std::vector<std::u32string_view>& lines = lineScratch_;
        lines.clear();
        for (size_t start = 0;;) {
            const size_t end = all.find(U'\n', start);
            // With no further line break, end is npos and substr cuts the oversized count to what
            // is left. "a\nb" gives two lines, and a break at the end adds an empty one that still
            // takes up height. The views point into textScratch_, which must not change while they
            // are in use.
            lines.emplace_back(std::u32string_view(all).substr(start, end - start));
            if (end == std::u32string::npos) break;
            start = end + 1;
        }

        // The glyphs in font pixels, lines centred vertically on the object, each aligned on its own.
        glyphScratch_.clear();
        // With a line height of 80 and an ascent of 60, two lines reach from 80 down to -80 and
        // their baselines lie at 20 and -60.
        const float top = 0.5f * lineHeight * static_cast<float>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            float width = 0.f;
            for (char32_t c : lines[i])
                width += font->GetGlyph(c, kFontPixels, false).advance;
            // The pen starts at the anchor, half a line's width left of it, or a full width left
            // of it.
            float pen = text->alignment == TextAlignment::Left     ? 0.f
                        : text->alignment == TextAlignment::Center ? -0.5f * width
                                                                   : -width;
            const float baseline = top - lineHeight * static_cast<float>(i) - ascent;
            for (char32_t c : lines[i]) {
                const ui::Font::Glyph& g = font->GetGlyph(c, kFontPixels, false);
                // A glyph without a page, such as one with nothing to draw, still moves the pen
                // on.
                if (g.page >= 0) {
                    const Image& page = font->Pages()[static_cast<size_t>(g.page)]->GetImage();
                    const glm::vec2 size(page.width, page.height);
                    // The offset leads to the glyph's top, so its height is taken off to reach the
                    // lower edge, y pointing up here. A rect at (16, 32) sized 8 by 16 on a 256
                    // pixel page gets u from 0.0625 to 0.09375 and v from 0.125 to 0.1875.
                    const glm::vec2 min(pen + g.offset.x, baseline + g.offset.y - g.rect.w);
                    glyphScratch_.push_back(
                        {g.page, min, min + glm::vec2(g.rect.z, g.rect.w),
                         glm::vec4(glm::vec2(g.rect.x, g.rect.y) / size,
                                   glm::vec2(g.rect.x + g.rect.z, g.rect.y + g.rect.w) / size)});
                }
                pen += g.advance;
            }
        }
        // Brings glyphs of one page together, so the loop below can cut one item per page; without
        // it a text switching between pages would need many draws. Positions are already fixed, so
        // the new order moves nothing.
        std::stable_sort(glyphScratch_.begin(), glyphScratch_.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.page < b.page; });

        // One ribbon item per page the text's glyphs sit on.
        const Transform& t = text->transform();
        const glm::vec3 origin = t.Position(), scale = t.LossyScale();
        // Makes characterSize the height of a line in metres at scale 1: a size of 0.4 over 80
        // pixels gives 0.005 per pixel.
        const float metresPerPixel = text->characterSize / lineHeight;
        const glm::vec3 right = (text->faceCamera ? s.right : t.Right()) * scale.x * metresPerPixel;
        const glm::vec3 up = (text->faceCamera ? s.up : t.Up()) * scale.y * metresPerPixel;
        for (size_t k = 0; k < glyphScratch_.size();) {
            const int page = glyphScratch_[k].page;
            DrawItem item;
            item.kind = ItemKind::Ribbon;
            item.material = &TextMaterial(page, font->Pages()[static_cast<size_t>(page)]);
            item.first = static_cast<uint32_t>(ribbonIndices_.size());
            item.center = origin;
            item.bounds = Bounds(origin, glm::vec3(0.f));
            item.depth = glm::dot(origin - s.position, s.forward);
            for (; k < glyphScratch_.size() && glyphScratch_[k].page == page; ++k) {
                const PlacedGlyph& g = glyphScratch_[k];
                const auto base = static_cast<uint32_t>(ribbonVertices_.size());
                auto corner = [&](float x, float y, float u, float v) {
                    ribbonVertices_.push_back({origin + right * x + up * y, {u, v}, text->color});
                };
                // The lower corners take the larger v, since the page's rows run downwards while
                // the text's y runs upwards.
                corner(g.min.x, g.min.y, g.uv.x, g.uv.w);
                corner(g.max.x, g.min.y, g.uv.z, g.uv.w);
                corner(g.max.x, g.max.y, g.uv.z, g.uv.y);
                corner(g.min.x, g.max.y, g.uv.x, g.uv.y);
                ribbonIndices_.insert(ribbonIndices_.end(),
                                      {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            item.count = static_cast<uint32_t>(ribbonIndices_.size()) - item.first;
            // Goes to items_ and not to queuedItems_, so the text ends with this camera.
            items_.push_back(item);
        }
    }
}

// Groups consecutive mesh items of one mesh (and material) into instanced batches, gathering their
// instances into one upload.
void Renderer::MakeBatches(std::vector<const DrawItem*>& order, bool byMaterial) {
    batches_.clear();
    upload_.clear();
    for (size_t i = 0; i < order.size();) {
        const DrawItem* first = order[i];
        // Billboards and ribbons stay one batch each and read their own buffers through
        // item->first, so the offset is unused.
        if (first->kind != ItemKind::Mesh && first->kind != ItemKind::Rig) {
            batches_.push_back({first, 0, first->count});
            ++i;
            continue;
        }
        const auto offset = static_cast<uint32_t>(upload_.size());
        size_t j = i;
        for (; j < order.size(); ++j) {
            const DrawItem* next = order[j];
            // Only neighbours are merged, so the caller's sorting decides how well it works and is
            // never disturbed. For a transparent order of A, A, B, A this gives three batches.
            if (next->kind != first->kind || next->mesh != first->mesh || next->rig != first->rig) break;
            // Depth and normals passes ignore materials and can merge across them. The colour pass
            // sets material and shadow uniforms once per batch, from its first item, so the others
            // have to agree with it.
            if (byMaterial &&
                (next->material != first->material || next->receiveShadows != first->receiveShadows))
                break;
            // Instances scattered over instances_ are copied side by side, as one draw needs them.
            // Items of 1 and 3 instances of mesh A and one of B give batches at offset 0 with 4
            // and offset 4 with 1.
            upload_.insert(upload_.end(), instances_.begin() + next->first,
                           instances_.begin() + next->first + next->count);
        }
        batches_.push_back({first, offset, static_cast<uint32_t>(upload_.size()) - offset});
        i = j;
    }
    // Measures from preparing_, which the calling pass has to set before it starts gathering.
    stats_.prepareSeconds += std::chrono::duration<double>(Clock::now() - preparing_).count();
    // Replaces the buffer's contents, so the batches must be drawn before the next call.
    UploadInstances();
}

void Renderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(InstanceData)),
                 upload_.empty() ? nullptr : upload_.data(), GL_STREAM_DRAW);
}

void Renderer::UploadPoses() {
    if (poses_.empty()) return;
    glBindBuffer(GL_TEXTURE_BUFFER, poseBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(poses_.size() * sizeof(glm::vec4)), poses_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    // The poses stay bound to their own unit for all of this camera's passes; the active unit is
    // then put back, so that later binds do not replace them.
    glActiveTexture(GL_TEXTURE0 + TextureUnit::RigPoses);
    glBindTexture(GL_TEXTURE_BUFFER, poseTexture_);
    glActiveTexture(GL_TEXTURE0);
}

bool Renderer::UsePassShader(ItemKind kind, FragmentStage fragment, Shader*& current, const ViewState& s,
                             const glm::mat4& viewProjection) {
    Shader& sh = shaders_.Get(kind == ItemKind::Rig ? VertexStage::Rig : VertexStage::Mesh, fragment);
    // Batches alternate between at most the mesh and rig programs here, so uniforms are set again
    // only on a change. `current` moves only after a successful Use; on failure the caller skips
    // the batch.
    if (&sh == current) return true;
    if (!sh.Use()) return false;
    current = &sh;
    sh.Set("uViewProj", viewProjection);
    sh.Set("uCameraPos", s.position);
    sh.Set("uCameraForward", s.forward);
    // No material is bound in these passes, so the texture transform is set to one that changes
    // nothing.
    sh.Set("_MainTex_ST", glm::vec4(1.f, 1.f, 0.f, 0.f));
    sh.Set("uPoses", TextureUnit::RigPoses);
    return true;
}

Shader& Renderer::ShaderFor(ItemKind kind, const Material& material) {
    // Ribbons share the mesh stage, which works because DrawBatchGeometry feeds it an identity
    // model. Kinds of material not named below, particles among them, end up unlit.
    const VertexStage vertex = kind == ItemKind::Billboards ? VertexStage::Billboard
                               : kind == ItemKind::Rig      ? VertexStage::Rig
                                                            : VertexStage::Mesh;
    switch (material.Shader()) {
    case ShaderKind::Lit:
        return shaders_.Get(vertex, FragmentStage::Lit);
    case ShaderKind::Water:
        return shaders_.Get(vertex, FragmentStage::Water);
    default:
        return shaders_.Get(vertex, FragmentStage::Unlit);
    }
}

// Uniforms belong to a program, so ColorPass calls this again at each change of shader, even
// though the values stay the same for the camera.
void Renderer::SetFrameUniforms(Shader& sh, const ViewState& s) {
    sh.Set("uViewProj", s.viewProjection);
    sh.Set("uCameraPos", s.position);
    sh.Set("uCameraRight", s.right);
    sh.Set("uCameraUp", s.up);
    sh.Set("uCameraForward", s.forward);
    sh.Set("uLightDir", s.lightDir);
    sh.Set("uLightColor", s.lightColor);
    sh.Set("uAmbientTop", s.ambientTop);
    sh.Set("uAmbientBottom", s.ambientBottom);
    sh.Set("uShadowMap", TextureUnit::Shadow);
    sh.Set("uShadowMatrix", s.shadow.shadowMatrix);
    sh.Set("uShadowStrength", s.shadowStrength);
    // A map of 2048 gives steps of about 0.00049. Zero is sent for hard shadows, and also when
    // there is no map, which avoids a division by zero.
    sh.Set("uShadowTexel",
           s.softShadows && s.shadowResolution > 0 ? glm::vec2(1.f / s.shadowResolution) : glm::vec2(0.f));
    sh.Set("uShadowNormalBias", s.shadowNormalBias);
    sh.Set("uReflection", TextureUnit::Reflection);
    sh.Set("uReflectionIntensity", s.reflectionIntensity);
    sh.Set("uFogColor", s.fogColor);
    sh.Set("uFogRange", s.fogRange);
    sh.Set("uTime", s.time);
    sh.Set("_CameraNormalsTexture", TextureUnit::SceneNormals);
    sh.Set("_CameraDepthTexture", TextureUnit::SceneDepth);
    sh.Set("uHasSceneDepth", s.copyDepth ? 1 : 0);
    sh.Set("uHasSceneNormals", s.sceneNormals ? 1 : 0);
    sh.Set("uClip", glm::vec2(s.nearClip, s.farClip));
    sh.Set("uTargetSize", glm::vec2(s.width, s.height));
    sh.Set("_MainTex", TextureUnit::Main);
    sh.Set("uPoses", TextureUnit::RigPoses);
}

void Renderer::BindMaterial(Shader& sh, const Material& material) {
    // A property the shader does not have gives a negative location and is passed over, so one
    // material can serve different shaders.
    for (const auto& c : material.Colors())
        if (const int l = sh.PropertyLocation(c.id); l >= 0)
            glUniform4f(l, c.value.r, c.value.g, c.value.b, c.value.a);
    for (const auto& f : material.Floats())
        if (const int l = sh.PropertyLocation(f.id); l >= 0) glUniform1f(l, f.value);
    static const int mainTex = Material::PropertyToID("_MainTex");
    glActiveTexture(GL_TEXTURE0 + TextureUnit::Main);
    glm::vec4 st(1.f, 1.f, 0.f, 0.f);
    // Used when the material has no main texture or an empty one.
    unsigned handle = white_;
    for (const auto& tex : material.Textures()) {
        if (tex.id != mainTex) continue;
        st = glm::vec4(tex.scale, tex.offset);
        if (tex.texture) {
            handle = tex.texture->Handle();
            // Textures drawn by GL have their bottom row first, so v is mirrored after scale and
            // offset: 1 - (v * sy + oy) equals v * -sy + (1 - oy). With scale 2 and offset 0.25, v
            // = 0.25 gave 0.75 and now gives 0.25.
            if (tex.texture->BottomRowFirst()) st = glm::vec4(st.x, -st.y, st.z, 1.f - st.w);
        }
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    sh.Set("_MainTex_ST", st);
}

void Renderer::ApplyBlend(BlendMode blend, bool transparent) {
    if (!transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    // Transparent surfaces are still tested against depth but do not write it, or a near one would
    // hide whatever transparent surface is drawn behind it later.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Additive light leaves the target's alpha as it was. Ordinary blending adds up coverage
    // instead: 0.5 over 0.5 gives 0.75, which counts when the target is later shown over something
    // else.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::DrawBatchGeometry(const Batch& batch) {
    const DrawItem& item = *batch.item;
    switch (item.kind) {
    case ItemKind::Mesh:
    case ItemKind::Rig: {
        const bool rig = item.kind == ItemKind::Rig;
        glBindVertexArray(rig ? item.rig->VertexArray() : item.mesh->VertexArray());
        // glVertexAttribPointer records the buffer bound at the time, so this bind has to come
        // before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The batch's start is put into the attribute pointers, which is why they are set again
        // for each draw. At 80 bytes per instance, offset 3 begins at byte 240.
        const size_t base = static_cast<size_t>(batch.offset) * sizeof(InstanceData);
        // Locations 4 to 7 take the matrix columns and 8 the colour; a matrix attribute fills one
        // location per column.
        for (int i = 0; i < 5; ++i) {
            const GLuint location = 4 + static_cast<GLuint>(i);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + static_cast<size_t>(i) * sizeof(glm::vec4)));
            // A divisor of 1 advances the data once per instance instead of once per vertex.
            glVertexAttribDivisor(location, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES,
                                static_cast<GLsizei>(rig ? item.rig->IndexCount() : item.mesh->IndexCount()),
                                GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
        break;
    }
    case ItemKind::Billboards: {
        glBindVertexArray(quad_->VertexArray());
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
        const size_t base = static_cast<size_t>(item.first) * sizeof(Billboard);
        const auto stride = static_cast<GLsizei>(sizeof(Billboard));
        glEnableVertexAttribArray(4);
        // Reads the first four floats of Billboard, so the order of its leading members is part of
        // this layout.
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
        glVertexAttribDivisor(4, 1);
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Billboard, color)));
        glVertexAttribDivisor(5, 1);
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Billboard, rotation)));
        glVertexAttribDivisor(6, 1);
        // The 6 must agree with the index list EnsureGpu gives the quad.
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(item.count));
        break;
    }
    case ItemKind::Ribbon:
        glBindVertexArray(ribbonVao_);
        // The ribbon's vertices are already in the world: an identity model, white, facing up.
        glVertexAttrib3f(1, 0.f, 1.f, 0.f);
        // Constant attributes take effect where the vertex array has no array enabled, as here for
        // 1 and 4 to 8. They take the place of a one-entry instance buffer.
        glVertexAttrib4f(4, 1.f, 0.f, 0.f, 0.f);
        glVertexAttrib4f(5, 0.f, 1.f, 0.f, 0.f);
        glVertexAttrib4f(6, 0.f, 0.f, 1.f, 0.f);
        glVertexAttrib4f(7, 0.f, 0.f, 0.f, 1.f);
        glVertexAttrib4f(8, 1.f, 1.f, 1.f, 1.f);
        // GL wants a byte offset: a ribbon starting at index 6 begins at byte 24. The indices were
        // shifted when queued, so no base vertex is needed.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(item.first) * sizeof(uint32_t)));
        break;
    }
}

void Renderer::DrawSky(const Material& sky, const glm::mat3& directions) {
    Shader& sh = shaders_.Get(VertexStage::Sky, FragmentStage::Sky);
    if (!sh.Use()) return;
    sh.Set("uDirMatrix", directions);
    BindMaterial(sh, sky);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // Culling is left off afterwards; the passes set it for themselves.
    glDisable(GL_CULL_FACE);
    // A core profile draws nothing without a vertex array bound, even though this single triangle
    // reads no attributes.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::BakeSky(const Material& sky, Cubemap& target) {
    if (!GlContext::Available()) return;
    EnsureGpu();
    // The cube has to exist in GL before its faces can be attached below.
    const unsigned cube = target.Handle();
    unsigned fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target.Size(), target.Size());
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               cube, 0);
        DrawSky(sky, CubeFaceDirections(face));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // Smaller levels are computed from the faces, so this waits until all six are drawn. The
    // viewport stays at the cube's size; RenderCamera sets it again with its target.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    target.MarkBaked();
}

void Renderer::ShadowPass(const ViewState& s, int resolution) {
    preparing_ = Clock::now();
    order_.clear();
    for (const DrawItem& item : casters_)
        order_.push_back(&item);
    // Only depth is written, so the order cannot change the picture and is chosen to bring equal
    // geometry together for batching.
    std::sort(order_.begin(), order_.end(), GeometryLess<DrawItem>);
    MakeBatches(order_, false);
    shadowMap_.BindTarget(resolution);
    Shader* current = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE); // a one-sided mesh casts from its front only; the blades have two sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep slopes, so that a surface
    // does not shade itself. It is switched off at the end, or it would shift the camera's own
    // depths too.
    glPolygonOffset(1.5f, 3.f);
    for (const Batch& batch : batches_) {
        if (!UsePassShader(batch.item->kind, FragmentStage::Depth, current, s, s.shadow.lightViewProjection))
            continue;
        DrawBatchGeometry(batch);
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::ReplacementPass(const Camera& camera, const ViewState& s) {
    const ReplacementShader& replacement = *camera.replacementShader();
    preparing_ = Clock::now();
    order_.clear();
    // Text, ribbons and billboards take no part, nor do objects whose material tag the replacement
    // does not handle.
    for (const DrawItem& item : items_)
        if ((item.kind == ItemKind::Mesh || item.kind == ItemKind::Rig) &&
            replacement.Handles(item.material->GetTag(camera.replacementTag())))
            order_.push_back(&item);
    std::sort(order_.begin(), order_.end(), GeometryLess<DrawItem>);
    MakeBatches(order_, false);
    Shader* current = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    for (const Batch& batch : batches_) {
        if (!UsePassShader(batch.item->kind, FragmentStage::Normals, current, s, s.viewProjection)) continue;
        DrawBatchGeometry(batch);
        ++stats_.drawCalls;
        ++stats_.prepassDrawCalls;
    }
}

void Renderer::CopyDepth(const ViewState& s) {
    if (!cameraDepth_) {
        cameraDepth_ = std::make_shared<DepthTexture>();
        SetGlobalTexture("_CameraDepthTexture", cameraDepth_);
    }
    // Reads from the camera's target, which is still bound: binding GL_FRAMEBUFFER sets the read
    // side as well as the draw side.
    cameraDepth_->CopyFromReadFramebuffer(s.width, s.height);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::SceneDepth);
    glBindTexture(GL_TEXTURE_2D, cameraDepth_->Handle());
}

void Renderer::ColorPass(const ViewState& s) {
    glActiveTexture(GL_TEXTURE0 + TextureUnit::Shadow);
    glBindTexture(GL_TEXTURE_2D, s.shadows ? shadowMap_.DepthTexture() : 0);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::Reflection);
    glBindTexture(GL_TEXTURE_CUBE_MAP, s.reflection);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::SceneNormals);
    glBindTexture(GL_TEXTURE_2D, s.sceneNormals ? s.sceneNormals->Handle() : white_);
    glActiveTexture(GL_TEXTURE0 + TextureUnit::SceneDepth);
    // White reads as 1, the same as an empty depth buffer, until CopyDepth puts the real depth
    // here.
    glBindTexture(GL_TEXTURE_2D, white_);

    for (const bool transparent : {false, true}) {
        // Between the two rounds the target holds the depth of opaque surfaces alone, which is
        // what transparent ones such as water can compare with.
        if (transparent && s.copyDepth) CopyDepth(s);
        preparing_ = Clock::now();
        order_.clear();
        for (const DrawItem& item : items_)
            if (item.material->IsTransparent() == transparent) order_.push_back(&item);
        if (transparent) {
            // Ties keep their order in items_ (the pointers tell it): a stable sort without its buffer.
            std::sort(order_.begin(), order_.end(), [](const DrawItem* a, const DrawItem* b) {
                // The render queue comes first, then far before near, since blending depends on
                // what is already in the target.
                if (a->material->renderQueue != b->material->renderQueue)
                    return a->material->renderQueue < b->material->renderQueue;
                if (a->depth != b->depth) return a->depth > b->depth;
                return a < b;
            });
        } else {
            std::sort(order_.begin(), order_.end(), [](const DrawItem* a, const DrawItem* b) {
                // The keys put equal materials and geometry next to each other for MakeBatches.
                // Depth comes last, so it orders items within a would-be batch without splitting
                // it.
                if (a->material->renderQueue != b->material->renderQueue)
                    return a->material->renderQueue < b->material->renderQueue;
                if (a->material->Shader() != b->material->Shader())
                    return a->material->Shader() < b->material->Shader();
                if (a->material != b->material) return a->material < b->material;
                if (a->mesh != b->mesh || a->rig != b->rig) return GeometryLess(a, b);
                if (a->receiveShadows != b->receiveShadows) return a->receiveShadows < b->receiveShadows;
                return a->depth < b->depth;
            });
        }
        MakeBatches(order_, true);
        if (!transparent) {
            // Each batch leads with its nearest item: drawing the nearest batches first saves overdraw.
            std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
                // Reordering after the upload is harmless because each batch carries its own
                // offset into it. Queues still come first.
                if (a.item->material->renderQueue != b.item->material->renderQueue)
                    return a.item->material->renderQueue < b.item->material->renderQueue;
                return a.item->depth < b.item->depth;
            });
        }

        Shader* current = nullptr;
        const Material* bound = nullptr;
        for (const Batch& batch : batches_) {
            const DrawItem& item = *batch.item;
            Shader& sh = ShaderFor(item.kind, *item.material);
            if (&sh != current) {
                // Only this batch is lost if the program cannot be used; `current` keeps its
                // value, so the next batch checks for itself.
                if (!sh.Use()) continue;
                SetFrameUniforms(sh, s);
                current = &sh;
                // The new program has its own uniforms, so even the material bound last must be
                // sent again.
                bound = nullptr;
            }
            if (item.material != bound) {
                BindMaterial(sh, *item.material);
                bound = item.material;
            }
            const bool solid = item.kind == ItemKind::Mesh || item.kind == ItemKind::Rig;
            // Set for each batch, because neighbours with one material can differ in receiving
            // shadows. Without a shadow map it is 0, so the texture name 0 bound above is not
            // needed.
            sh.Set("uShadowOn", s.shadows && item.receiveShadows && solid ? 1 : 0);
            if (item.kind == ItemKind::Rig) sh.Set("uRigColors", item.rigColors ? 1 : 0);
            sh.Set("uFogOn", s.fog && item.material->Shader() != ShaderKind::Particle ? 1 : 0);
            ApplyBlend(item.material->blend, transparent);
            // Meshes and rigs lose their back faces; billboards and ribbons are flat and may be
            // seen from behind.
            if (solid)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            DrawBatchGeometry(batch);
            ++stats_.drawCalls;
            switch (item.kind) {
            case ItemKind::Mesh:
                stats_.instances += static_cast<int>(batch.count);
                // Widened before multiplying, since a large mesh times many instances can exceed
                // 32 bits.
                stats_.triangles += static_cast<long long>(item.mesh->TriangleCount()) * batch.count;
                break;
            case ItemKind::Rig:
                stats_.instances += static_cast<int>(batch.count);
                stats_.triangles += static_cast<long long>(item.rig->TriangleCount()) * batch.count;
                break;
            case ItemKind::Billboards:
                stats_.triangles += 2LL * item.count;
                break;
            case ItemKind::Ribbon:
                stats_.triangles += item.count / 3;
                break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::PaintUi(const ui::UiDrawList& list) {
    if (!GlContext::Available()) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Passes both the screen size the interface is laid out in and the drawable's size in pixels,
    // which can differ.
    const int draws = ui_.Paint(list, engine_.ScreenWidth(), engine_.ScreenHeight(), width, height);
    stats_.drawCalls += draws;
    stats_.uiDrawCalls += draws;
}

} // namespace engine
