/*
 * Plays the opening as one timed routine: the rider walks, loses its heels and falls, a carrier is
 * spawned behind it, and the rider is handed over to that carrier. Tweens are started without
 * being awaited, so the waits between them set the pace and must be changed together with the
 * tween durations. Camera changes go through the user's controller and are skipped if there is
 * none.
 */
#include "gameplay/scene_start_state.h"

#include "core/game_controller.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "gameplay/camera_controller_base.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"

#include <cmath>

namespace Gameplay {

void SceneStartState::Awake() {
    gameController_ = engine::FindObjectOfType<Controllers::GameController>();
}

void SceneStartState::Enter() {
    userPlayer_ = Player()->gameObject().GetComponent<Controllers::UserPlayerController>();
    StartRoutine(Opening());
}

void SceneStartState::ShowCamera(engine::VirtualCamera* cam) const {
    if (userPlayer_ && userPlayer_->cameraController) userPlayer_->cameraController->SetCameraActive(cam);
}

void SceneStartState::KnockAway(engine::Transform& t) {
    // Detached with its world pose kept, the part flies off from where it was and no longer
    // follows the rider.
    t.SetParent(nullptr, true);
    auto* renderer = t.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    // Collider and body go on the object that draws the mesh, so the visible part is what moves
    // and the hull points are in its own space.
    engine::GameObject& target = renderer ? renderer->gameObject() : t.gameObject();

    std::vector<glm::vec3> points;
    if (renderer && renderer->mesh)
        for (const auto& vertex : renderer->mesh->vertices)
            points.push_back(vertex.position);
    if (points.empty()) // nothing to take the hull from: a small cube
        for (int i = 0; i < 8; ++i)
            points.emplace_back(i & 1 ? 0.05f : -0.05f, i & 2 ? 0.05f : -0.05f, i & 4 ? 0.05f : -0.05f);
    target.AddComponent<engine::MeshCollider>()->SetPoints(std::move(points));
    auto* body = target.AddComponent<engine::Rigidbody>();

    const glm::vec3 u = engine::Random::OnUnitSphere();
    // The absolute y keeps the push from pointing down: u = (0.6, -0.8, 0) gives (1.8, 2.4, 0).
    body->AddForce(glm::vec3(u.x * 3, std::abs(u.y) * 3, u.z * 3), engine::ForceMode::Impulse);
    body->AddTorque(engine::Random::OnUnitSphere() * 15.f, engine::ForceMode::Impulse);
}

engine::Routine SceneStartState::Opening() {
    using engine::Ease;
    Gameplay::Player& rider = *Player();
    engine::Transform& t = rider.transform();

    ShowCamera(camWalk);
    rider.animator->SetTrigger("Catwalk");
    engine::Tweens::Move(t, glm::vec3(0, 0, -5), 3).SetEase(Ease::Linear);
    co_await engine::WaitSeconds{3};

    for (engine::Transform* part : {rider.heel, rider.shoeL, rider.shoeR})
        if (part) KnockAway(*part);
    if (snapFx) snapFx->Play();
    rider.animator->SetTrigger("FallHeels");
    const glm::vec3 p = t.Position();
    // Keeps x and z and ends at y = 0.13. The jump outlasts the 0.3 s wait below, so it ends after
    // the switch to camHeel.
    engine::Tweens::Jump(t, glm::vec3(p.x, 0.13f, p.z), 0.5f, 1, 0.5f).SetEase(Ease::InOutSine);
    engine::Tweens::LocalRotate(t, glm::vec3(11, 2, 1.3f), 0.3f).SetEase(Ease::Linear);
    co_await engine::WaitSeconds{0.3};

    ShowCamera(camHeel);
    co_await engine::WaitSeconds{2};

    // Raised before the carrier is made, so code that runs during its creation already sees it.
    if (gameController_) gameController_->CPI_SPAWN_FLAG = true;
    // Starts 5 units behind the rider, whose walk ended at z = -5. The prefab's root needs a
    // Rideable component.
    engine::GameObject* carrierObject =
        engine::Engine::Current().Instantiate(ridePrefab, glm::vec3(0, 0, -10), glm::quat(1, 0, 0, 0));
    Gameplay::Rideable* carrier = carrierObject->GetComponent<Gameplay::Rideable>();
    if (camRide) camRide->LookAt = carrier->lookAtPoint;
    ShowCamera(camRide);
    co_await engine::WaitSeconds{2};

    if (userPlayer_ && userPlayer_->cameraController) userPlayer_->cameraController->ActivateFollowCam();
    co_await engine::WaitSeconds{0.2};

    // Comes last because it moves the rider on to riding and so leaves this state.
    rider.RideFound(carrier);
}

} // namespace Gameplay
