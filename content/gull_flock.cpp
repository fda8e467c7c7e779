/*
 * Builds a small flock from primitive parts and reuses it as the camera advances along +z.
 * AddGullFlock makes a holder that carries the GullFlock component and, under it, the flock object
 * that gets moved, with its gulls. Start caches the mover and the bodies once, so the hierarchy
 * must be complete by then. LateUpdate watches the foremost gull and moves the flock on when it
 * has fallen behind.
 */
#include "content/gull_flock.h"

#include "content/part_library.h"
#include "content/scenery_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "world/local_move_fx.h"
#include "world/move_forward.h"

#include <algorithm>
#include <limits>

namespace Content {

namespace {

constexpr glm::vec4 kFeathers{0.97f, 0.97f, 0.95f, 1.f};
constexpr glm::vec4 kWingTips{0.3f, 0.32f, 0.38f, 1.f};
constexpr float kGullScale = 1.8f; // big gulls: they are seen from afar
// Where each gull glides in the flock's space: a loose V, its point nearest the rider.
constexpr glm::vec3 kFormation[] = {{0.f, 0.f, 0.f}, {-1.6f, 0.4f, 1.8f}, {1.5f, -0.2f, 2.2f}};

void AddGull(engine::Transform& flock, const glm::vec3& at) {
    engine::GameObject* gull = engine::GameObject::Create("Gull", &flock);
    gull->transform().SetLocalPosition(at);
    gull->transform().SetLocalEulerAngles({0.f, 180.f, 0.f}); // toward the rider
    gull->transform().SetLocalScale(glm::vec3(kGullScale));
    gull->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    gull->AddComponent<World::MoveForward>();
    engine::Transform& t = gull->transform();
    AddMesh(t, "Body", PartLibrary::Capsule(0.12f, 0.55f), PartLibrary::Lit(kFeathers), {})
        ->transform()
        .SetLocalEulerAngles({90.f, 0.f, 0.f});
    for (const float side : {-1.f, 1.f}) {
        engine::MeshRenderer* wing = AddMesh(t, "Wing", PartLibrary::Box({0.75f, 0.03f, 0.26f}),
                                             PartLibrary::Lit(kFeathers), {side * 0.4f, 0.06f, 0.f});
        // The angle takes the sign of the side, so both outer ends tilt up into a shallow V.
        wing->transform().SetLocalEulerAngles({0.f, 0.f, side * 14.f});
        AddMesh(wing->transform(), "Tip", PartLibrary::Box({0.22f, 0.035f, 0.2f}),
                PartLibrary::Lit(kWingTips), {side * 0.42f, 0.f, 0.f});
    }
    // Runs last because it reaches just the parts that already exist, wing tips included.
    for (engine::MeshRenderer* part : gull->GetComponentsInChildren<engine::MeshRenderer>())
        part->castShadows = false;
}

} // namespace

// The gulls face -z, so the smallest z is the leader's. With no gulls the result would be a huge
// number, which is why LateUpdate checks for an empty flock first.
float GullFlock::Lead(float cameraZ) const {
    float last = std::numeric_limits<float>::max();
    for (const auto& gull : flock->Children())
        last = std::min(last, gull->transform().Position().z);
    return last - cameraZ;
}

void GullFlock::Start() {
    if (!flock) return;
    move_ = flock->GetComponent<World::LocalMoveFx>();
    bodies_ = flock->GetComponentsInChildren<engine::Rigidbody>();
}

void GullFlock::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!flock || !camera || flock->Children().empty()) return;
    const float cameraZ = camera->transform().Position().z;
    if (Lead(cameraZ) > -kBehind) return;
    if (!move_) return;
    // At 50 metres a move, a lead of -15 becomes 35, 85 and then 135, so three moves end the loop.
    for (int lap = 0; lap < kMaxLaps && Lead(cameraZ) < kAhead; ++lap)
        move_->Move();
    // Moving the parent changed the gulls' world positions, so each body is given its new one.
    for (engine::Rigidbody* body : bodies_)
        body->SetPosition(body->transform().Position());
}

GullFlock* AddGullFlock(engine::Transform& parent, const glm::vec3& at) {
    engine::GameObject* holder = engine::GameObject::Create("Gulls", &parent);
    holder->transform().SetLocalPosition(at);
    auto* flock = holder->AddComponent<GullFlock>();
    // Must be set before Start, which returns without caching anything when it is null.
    flock->flock = engine::GameObject::Create("Flock", &holder->transform());
    flock->flock->AddComponent<World::LocalMoveFx>();
    for (const glm::vec3& place : kFormation)
        AddGull(flock->flock->transform(), place);
    return flock;
}

} // namespace Content
