#include "content/item_studio.h"

#include "content/character_look.h"
#include "content/rider_outfits.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/image_scaling.h"
#include "engine/render/image_texture.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "models/item_model.h"
#include "world/outfit_picker.h"
#include "world/rope_pattern.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Content {

namespace {

// Far below the world, out of every level's view.
constexpr glm::vec3 kStageOrigin{0.f, -500.f, 0.f};
constexpr float kFieldOfView = 28.f;  // degrees
constexpr float kYaw = 32.f;          // degrees round from straight in front, to her right
constexpr float kPitch = 10.f;        // degrees from above
constexpr float kFill = 1.f;          // of the frame the subject's bounding sphere fills
constexpr float kRopeRadius = 0.035f; // metres
constexpr float kRopeRepeats = 6.f;   // of the pattern per metre of the coil
const glm::vec4 kSilhouette{0.09f, 0.09f, 0.14f, 1.f};

void SetLayerBelow(engine::Transform& t, int layer) {
    t.gameObject().layer = layer;
    for (int i = 0; i < t.ChildCount(); ++i)
        SetLayerBelow(*t.GetChild(i), layer);
}

// Three loops of rope hung up like a lasso, a little taller than wide and stacked front to back, with
// the end hanging down out of the bottom.
std::shared_ptr<engine::Mesh> CoilMesh() {
    std::vector<glm::vec3> path;
    const int perLoop = 40, loops = 3;
    const float tau = glm::two_pi<float>();
    // A quarter more, so the end leaves the coil at its side.
    for (int i = 0; i <= perLoop * loops + perLoop / 4; ++i) {
        const float a = tau * static_cast<float>(i) / perLoop;
        const float wobble = 1.f + 0.04f * std::sin(a * 2.5f);
        path.emplace_back(0.27f * wobble * std::sin(a), 0.33f * wobble * std::cos(a) + 0.05f,
                          0.05f * a / tau);
    }
    // From the side of the last loop down past the bottom, curling out and back in.
    const glm::vec3 start = path.back();
    for (int i = 1; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.f;
        path.push_back(start + glm::vec3(0.12f * std::sin(t * 3.f), -0.62f * t, 0.05f * t));
    }
    return engine::MeshFactory::Tube(path, kRopeRadius, 12, kRopeRepeats);
}

} // namespace

bool ItemStudio::Available(engine::Engine& engine) {
    return engine::GlContext::Available() && engine.FindService<engine::Renderer>() != nullptr;
}

ItemStudio::ItemStudio(engine::Engine& engine) : engine_(engine) {
    const int size = kPictureSize * kSupersample;
    target_ = std::make_shared<engine::RenderTexture>(size, size);
    silhouetteTarget_ = std::make_shared<engine::RenderTexture>(kPictureSize, kPictureSize);
    stage_ = engine::GameObject::Create("ItemStudio");
    stage_->transform().SetPosition(kStageOrigin);
    engine::GameObject* eye = engine::GameObject::Create("ItemStudioCamera", &stage_->transform());
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->backgroundColor = glm::vec4(0.f);
    camera_->cullingMask = 1 << kLayer;
    camera_->fieldOfView = kFieldOfView;
    camera_->nearClip = 0.05f;
    camera_->farClip = 50.f;
    engine::StudioLight light;
    // A warm key light from above, in front and to her right; a cool, bright fill everywhere else.
    light.direction = glm::normalize(glm::vec3(-0.45f, -0.7f, -0.55f));
    light.color = {1.f, 0.97f, 0.92f, 1.f};
    light.intensity = 0.95f;
    light.ambient = {0.58f, 0.6f, 0.7f, 1.f};
    camera_->studioLight = light;
    // Drawn only when asked for: a camera with a target would otherwise draw every frame.
    camera_->SetEnabled(false);
    silhouette_ = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    silhouette_->SetColor("_Color", kSilhouette);
}

ItemStudio::~ItemStudio() {
    if (stage_) engine_.DestroyNow(*stage_);
}

engine::GameObject* ItemStudio::BuildSubject(const Models::ItemModel& item) {
    engine_.BeginConstruction();
    engine::GameObject* subject = engine::GameObject::Create("Subject", &stage_->transform());
    engine::Animator* pose = nullptr;
    if (item.Type == Models::ItemType::Skin) {
        const RiderBody body = BuildRiderBody(*subject, RiderLook::Default());
        const World::OutfitPicker* outfits = AddOutfits(body, nullptr, item.SkinMaterial);
        // As she is seen in play: the heels belong to the opening scene.
        for (const World::OutfitConfig& outfit : outfits->outfits)
            for (engine::Transform* shoe : {outfit.shoeL, outfit.shoeR})
                if (shoe) shoe->gameObject().SetActive(false);
        // Posed by hand, never joining the animation system: animators take their turns by the order
        // they joined, and a run must play the same whether it draws or not.
        pose = body.animator;
        pose->SetEnabled(false);
    } else {
        if (!coil_) coil_ = CoilMesh();
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
        material->SetMainTexture(std::make_shared<engine::ImageTexture>(
            World::RopePattern::Picture(item.Rope, World::RopePattern::Surface::Tube), true, true));
        subject->AddComponent<engine::MeshRenderer>(coil_, material);
    }
    SetLayerBelow(subject->transform(), kLayer);
    engine_.EndConstruction();
    if (pose) {
        // The star of the finish: arms up, legs apart.
        pose->Play("Finish", 1.f);
        pose->Update(0.f);
    }
    return subject;
}

void ItemStudio::Frame(engine::GameObject& subject) {
    engine::Bounds bounds;
    bool first = true;
    for (engine::MeshRenderer* part : subject.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!part->mesh) continue;
        const engine::Bounds b =
            engine::TransformBounds(part->mesh->LocalBounds(), part->transform().LocalToWorldMatrix());
        if (first)
            bounds = b;
        else
            bounds.Encapsulate(b);
        first = false;
    }
    const float radius = std::max(glm::length(bounds.extents), 0.01f);
    const float distance = radius / std::sin(glm::radians(kFieldOfView) * 0.5f * kFill);
    const float yaw = glm::radians(kYaw), pitch = glm::radians(kPitch);
    const glm::vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    camera_->transform().SetPosition(bounds.center + toEye * distance);
    camera_->transform().LookAt(bounds.center);
}

engine::Image ItemStudio::Shoot(const std::shared_ptr<engine::RenderTexture>& target,
                                const std::shared_ptr<engine::Material>& replacement) {
    camera_->targetTexture = target;
    camera_->overrideMaterial = replacement;
    if (!engine_.Service<engine::Renderer>().RenderCamera(*camera_)) return {};
    return engine::Downscale(target->ReadPixels(), target->Width() / kPictureSize);
}

ItemStudio::Pictures ItemStudio::Render(const Models::ItemModel& item) {
    if (!Available(engine_)) return {};
    engine::GameObject* subject = BuildSubject(item);
    Frame(*subject);
    Pictures pictures;
    pictures.full = Shoot(target_, nullptr);
    // One flat colour has no detail to smooth: a quarter of the pixels serves.
    pictures.silhouette = Shoot(silhouetteTarget_, silhouette_);
    engine_.DestroyNow(*subject);
    return pictures;
}

} // namespace Content
