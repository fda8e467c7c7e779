#include "content/rider_templates.h"

#include "content/aim_ring_look.h"
#include "content/character_look.h"
#include "content/confetti_effect.h"
#include "content/effect_presets.h"
#include "content/rider_outfits.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/effects/line_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/aim_target.h"
#include "gameplay/player.h"
#include "gameplay/rider_states.h"
#include "gameplay/riding_state.h"
#include "gameplay/seeking_state.h"
#include "gameplay/user_player_controller.h"
#include "gameplay/user_riding_state.h"
#include "world/camera_controller.h"
#include "world/rope_flick.h"
#include "world/worn_items.h"

namespace Content {

namespace {

// The rider's body, its Player and an obstacle that carriers walk around when she stands on the track.
struct RiderParts {
    RiderBody body;
    Gameplay::Player* player = nullptr;
};

RiderParts BuildRider(engine::GameObject& root, RiderDrawing drawing) {
    const RiderBody body = BuildRiderBody(root, RiderLook::Default(), drawing);
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacle::Shape::Capsule;
    obstacle->radius = 0.3f;
    obstacle->height = body.height;
    // Off a carrier she is mostly in flight, over the crowd: only a rider standing on the track opens
    // a hole, and the tiles are not rebuilt at every few centimetres of a flight.
    obstacle->carveOnlyStationary = true;
    // The flight is a few frames of physics seen in slow motion: smooth it between steps.
    body.body->SetInterpolation(true);

    auto* player = root.AddComponent<Gameplay::Player>();
    player->animator = body.animator;
    player->body = body.body;
    player->shoeL = body.shoeL;
    player->shoeR = body.shoeR;
    player->heel = body.heel;
    return {body, player};
}

engine::Template SplashTemplate() {
    return {"Splash", [](engine::GameObject& root) { EffectPresets::AddSplash(root); }};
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
                Gameplay::Player& rider = *BuildRider(root, RiderDrawing::OneRig).player;
                Gameplay::WireComputerRiderStates(rider, SplashTemplate()).riding->snapSpeed = 8;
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
    const RiderParts parts = BuildRider(*root, RiderDrawing::PartByPart);
    World::OutfitPicker* outfits = AddOutfits(parts.body, parts.player, outfit);
    Gameplay::Player& rider = *parts.player;

    // The rope she throws at every carrier she grabs, and the skin and rope chosen in the shop.
    engine::GameObject* ropeObject = engine::GameObject::Create("Rope", &root->transform());
    auto* rope = root->AddComponent<World::RopeFlick>();
    rope->player = &rider;
    rope->hand = parts.body.rightHand;
    rope->line = ropeObject->AddComponent<engine::LineRenderer>();
    auto* worn = root->AddComponent<World::WornItems>();
    worn->outfits = outfits;
    worn->rope = rope;
    worn->wearSelectedSkin = outfit.empty();

    // The ring: a dashed loop on the ground ahead, scrolling round so it reads as "aim here".
    engine::GameObject* ring = engine::GameObject::Create("AimRing");
    auto* line = ring->AddComponent<engine::LineRenderer>();
    AimRingLook::Apply(*line);
    auto* aim = ring->AddComponent<Gameplay::AimTarget>();
    aim->line = line;
    aim->radius = 1.2f;
    aim->rotationSpeed = 1.5f;

    const RiderCameras cameras = BuildRiderCameras(*root);
    Gameplay::UserRiderScene scene;
    scene.splashFx = SplashTemplate();
    scene.aimTarget = aim;
    scene.kissCam = cameras.kiss;
    scene.walkCam = cameras.walk;
    scene.heelCam = cameras.heel;
    scene.rideCam = cameras.ride;
    scene.snapFx = AddConfetti(*engine::GameObject::Create("SnapFx", &root->transform()));
    scene.videoModeCarrier = videoModeCarrier;
    const Gameplay::UserRiderStates states = Gameplay::WireUserRiderStates(rider, scene);
    states.riding->snapSpeed = 10; // about a sixth of the way into the seat per frame: a quick glide
    // Where the rider comes down at the launch impulse: about 5 m out, a little short of the peak of
    // the arc so the ring leads the eye.
    states.seeking->aimOffset = 4.5f;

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
