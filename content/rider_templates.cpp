#include "content/rider_templates.h"

#include "content/aim_ring_look.h"
#include "content/character_look.h"
#include "content/confetti_effect.h"
#include "content/effect_presets.h"
#include "content/rider_outfits.h"
#include "controllers/camera_controller.h"
#include "controllers/user_player_controller.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/effects/line_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/aim_target.h"
#include "gameplay/drowning_state.h"
#include "gameplay/fall_off_state.h"
#include "gameplay/fall_state.h"
#include "gameplay/kiss_state.h"
#include "gameplay/player.h"
#include "gameplay/player_empty_state.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/pre_finish_state.h"
#include "gameplay/riding_state.h"
#include "gameplay/scene_start_state.h"
#include "gameplay/seeking_state.h"
#include "gameplay/user_riding_idle_state.h"
#include "gameplay/user_riding_state.h"
#include "gameplay/weak_rider_state.h"

namespace Content {

namespace {

template <class T> T* AddState(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform())->AddComponent<T>();
}

// The rider's body, its Player, an obstacle that carriers walk around when she stands on the track,
// and a machine whose states are added by the caller.
struct RiderParts {
    RiderBody body;
    Gameplay::Player* player = nullptr;
    Gameplay::PlayerStateMachine* machine = nullptr;
    engine::GameObject* states = nullptr;
};

RiderParts BuildRider(engine::GameObject& root) {
    const RiderBody body = BuildRiderBody(root, RiderLook::Default());
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacle::Shape::Capsule;
    obstacle->radius = 0.3f;
    obstacle->height = body.height;
    // Off a carrier she is mostly in flight, over the crowd: only a rider standing on the track opens
    // a hole, and the tiles are not rebuilt at every few centimetres of a flight.
    obstacle->carveOnlyStationary = true;
    // The flight is a few frames of physics seen in slow motion: smooth it between steps.
    body.body->SetInterpolation(true);

    RiderParts parts;
    parts.body = body;
    parts.player = root.AddComponent<Gameplay::Player>();
    parts.player->animator = body.animator;
    parts.player->body = body.body;
    parts.player->shoeL = body.shoeL;
    parts.player->shoeR = body.shoeR;
    parts.player->heel = body.heel;
    parts.states = engine::GameObject::Create("States", &root.transform());
    parts.machine = root.AddComponent<Gameplay::PlayerStateMachine>();
    parts.machine->context = parts.player;
    parts.player->stateMachine = parts.machine;
    return parts;
}

engine::Template SplashTemplate() {
    return {"Splash", [](engine::GameObject& root) { EffectPresets::AddSplash(root); }};
}

void AddCommonStates(const RiderParts& parts) {
    Gameplay::PlayerStateMachine& m = *parts.machine;
    m.emptyState = AddState<Gameplay::PlayerEmptyState>(*parts.states, "Empty");
    m.fallState = AddState<Gameplay::FallState>(*parts.states, "Fall");
    m.fallOffState = AddState<Gameplay::FallOffState>(*parts.states, "FallOff");
    m.weakRiderState = AddState<Gameplay::WeakRiderState>(*parts.states, "WeakRider");
    m.preFinishState = AddState<Gameplay::PreFinishState>(*parts.states, "PreFinish");
    auto* drowning = AddState<Gameplay::DrowningState>(*parts.states, "Drowning");
    drowning->splashFxPrefab = SplashTemplate();
    m.drowningState = drowning;
    m.startingState = m.emptyState;
}

engine::VirtualCamera* AddCamera(engine::GameObject& parent, const char* name, float fov) {
    auto* camera =
        engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::VirtualCamera>();
    camera->fieldOfView = fov;
    camera->SetPriority(0);
    return camera;
}

} // namespace

engine::Template ComputerRiderTemplate() {
    return {"Rider", [](engine::GameObject& root) {
                const RiderParts parts = BuildRider(root);
                AddCommonStates(parts);
                auto* riding = AddState<Gameplay::RidingState>(*parts.states, "Riding");
                riding->snapSpeed = 8;
                parts.machine->ridingState = riding;
            }};
}

RiderCameras BuildRiderCameras(engine::GameObject& rider) {
    engine::GameObject* rig = engine::GameObject::Create("Cameras");
    RiderCameras cameras;
    cameras.controller = rig->AddComponent<Controllers::CameraController>();
    Controllers::CameraController& c = *cameras.controller;

    // Behind and above, looking a little ahead of the rider: the track ahead fills the portrait frame
    // and the ring stays in view. Light damping keeps steering turns readable without lag.
    c.followCam = AddCamera(*rig, "Follow", 55);
    c.followCam->Follow = &rider.transform();
    c.followCam->LookAt = &rider.transform();
    c.followCam->followOffset = {0, 5.5f, -7.5f};
    c.followCam->lookAtOffset = {0, 0.5f, 4.f};
    c.followCam->followDamping = glm::vec3(0.35f, 0.5f, 0.25f);
    c.followCam->AddNoise().AmplitudeGain = 0;
    c.followCam->Noise()->FrequencyGain = 0;

    // In flight: a touch higher and further back, so the carriers below are easy to pick.
    c.followFlyCam = AddCamera(*rig, "FollowFly", 58);
    c.followFlyCam->Follow = &rider.transform();
    c.followFlyCam->LookAt = &rider.transform();
    c.followFlyCam->followOffset = {0, 7.f, -8.f};
    c.followFlyCam->lookAtOffset = {0, 0, 5.f};

    // Failure: pulls up and back and holds on where it went wrong.
    c.failCam = AddCamera(*rig, "Fail", 50);
    c.failCam->Follow = &rider.transform();
    c.failCam->LookAt = &rider.transform();
    c.failCam->followOffset = {2.5f, 8.f, -9.f};
    c.failCam->followDamping = glm::vec3(1.5f);

    // The finish: in front of the rider, looking back at her landing.
    c.winCam = AddCamera(*rig, "Win", 45);
    c.winCam->Follow = &rider.transform();
    c.winCam->LookAt = &rider.transform();
    c.winCam->followOffset = {1.5f, 2.5f, 6.f};
    c.winCam->lookAtOffset = {0, 1.f, 0};
    c.winCam->followDamping = glm::vec3(0.8f);

    cameras.walk = AddCamera(*rig, "VideoWalk", 40);
    cameras.walk->Follow = &rider.transform();
    cameras.walk->LookAt = &rider.transform();
    cameras.walk->followOffset = {0, 1.2f, 3.5f};
    cameras.walk->lookAtOffset = {0, 1.f, 0};
    cameras.heel = AddCamera(*rig, "VideoHeel", 35);
    cameras.heel->Follow = &rider.transform();
    cameras.heel->LookAt = &rider.transform();
    cameras.heel->followOffset = {1.2f, 0.4f, 1.2f};
    cameras.heel->lookAtOffset = {0, 0.2f, 0};
    cameras.ride = AddCamera(*rig, "VideoRide", 45);
    cameras.ride->Follow = &rider.transform();
    cameras.ride->followOffset = {-2.5f, 2.f, 3.f};
    cameras.kiss = AddCamera(*rig, "VideoKiss", 35);
    cameras.kiss->Follow = &rider.transform();
    cameras.kiss->LookAt = &rider.transform();
    cameras.kiss->followOffset = {2.2f, 1.8f, 0.5f};
    cameras.kiss->lookAtOffset = {0, 1.5f, 0};
    return cameras;
}

engine::GameObject* BuildUserRider(engine::Scene&, const engine::Template& videoModeCarrier,
                                   const std::string& outfit) {
    engine::Engine& engine = engine::Engine::Current();
    // The rider leaves the seat from inside the carrier's body and flies over the crowd: contacts
    // with carriers, or with the riders seated on them, would knock the flight off the path the ring
    // promises. Grabbing goes through the ring's overlap query, which does not need contacts.
    engine::Physics::IgnoreLayerCollision(engine::Layers::kPlayer, engine::Layers::kRideable, true);
    engine::Physics::IgnoreLayerCollision(engine::Layers::kPlayer, engine::Layers::kPlayer, true);
    engine.BeginConstruction();
    engine::GameObject* root = engine::GameObject::Create("Player");
    const RiderParts parts = BuildRider(*root);
    AddOutfits(parts.body, *parts.player, outfit);
    AddCommonStates(parts);
    Gameplay::PlayerStateMachine& m = *parts.machine;
    m.log = true; // the user's road through its states, on the debug log (--verbose)

    auto* riding = AddState<Gameplay::UserRidingState>(*parts.states, "Riding");
    riding->snapSpeed = 10; // about a sixth of the way into the seat per frame: a quick glide
    m.ridingState = riding;
    m.ridingIdleState = AddState<Gameplay::UserRidingIdleState>(*parts.states, "RidingIdle");

    // The ring: a dashed loop on the ground ahead, scrolling round so it reads as "aim here".
    engine::GameObject* ring = engine::GameObject::Create("AimRing");
    auto* line = ring->AddComponent<engine::LineRenderer>();
    AimRingLook::Apply(*line);
    auto* aim = ring->AddComponent<Gameplay::AimTarget>();
    aim->line = line;
    aim->radius = 1.2f;
    aim->rotationSpeed = 1.5f;
    auto* seeking = AddState<Gameplay::SeekingState>(*parts.states, "Seeking");
    seeking->aimTarget = aim;
    // Where the rider comes down at the launch impulse: about 5 m out, a little short of the peak of
    // the arc so the ring leads the eye.
    seeking->aimOffset = 4.5f;
    m.seekingState = seeking;

    const RiderCameras cameras = BuildRiderCameras(*root);
    auto* kiss = AddState<Gameplay::KissState>(*parts.states, "Kiss");
    kiss->camKiss = cameras.kiss;
    m.kissState = kiss;
    auto* opening = AddState<Gameplay::SceneStartState>(*parts.states, "SceneStart");
    opening->camWalk = cameras.walk;
    opening->camHeel = cameras.heel;
    opening->camRide = cameras.ride;
    opening->snapFx = AddConfetti(*engine::GameObject::Create("SnapFx", &root->transform()));
    opening->ridePrefab = videoModeCarrier;
    m.sceneStartState = opening;

    auto* user = root->AddComponent<Controllers::UserPlayerController>();
    user->cameraController = cameras.controller;
    engine::GameObject* finish = engine::GameObject::Create("FinishFx", &root->transform());
    finish->transform().SetLocalPosition({0, 1.f, 1.f});
    finish->transform().SetLocalEulerAngles({-90, 0, 0});
    user->FinishFx = AddConfetti(*finish);
    engine::GameObject* kissFx = engine::GameObject::Create("KissFx", &root->transform());
    kissFx->transform().SetLocalPosition({0, 1.6f, 0.3f});
    kissFx->transform().SetLocalEulerAngles({-90, 0, 0});
    user->KissFx = AddConfetti(*kissFx);
    engine.EndConstruction();
    return root;
}

} // namespace Content
