// A small level for the riders and carriers: a game controller in its playing state, a floor with a
// navigation mesh, box characters with real bodies, agents and animators, the cameras and the ring.
#pragma once

#include "core/game_controller.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rig_renderer.h"
#include "gameplay/aim_target.h"
#include "gameplay/carrier_states.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/fall_off_state.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/ride_stop_spot.h"
#include "gameplay/rideable.h"
#include "gameplay/rideable_state_machine.h"
#include "gameplay/rider_states.h"
#include "gameplay/seeking_state.h"
#include "gameplay/user_player_controller.h"
#include "gameplay/user_riding_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "world/camera_controller.h"
#include "world/world_to_ui.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testing_support {

// The fall-off state, noting whether the rider still named its carrier when it was entered.
class RecordingFallOffState : public Gameplay::FallOffState {
public:
    // Holds the result of the latest entry, and is also false while the state has never been
    // entered.
    bool enteredWithCarrier = false;
    void Enter() override {
        // Read before the base Enter, so the flag shows the link as the switch left it, whatever
        // the base then does with it.
        enteredWithCarrier = Player()->Rideable() != nullptr;
        FallOffState::Enter();
    }
};

// Puts the recording state in the fall-off role, beside the wired one, which then never runs.
inline RecordingFallOffState* ProbeFallOff(Gameplay::PlayerStateMachine& machine) {
    // The probe shares the object of the wired state. SpawnRider calls this while the rider's
    // template is still being filled, so the probe is there along with the other states.
    auto* probe = machine.fallOffState->gameObject().AddComponent<RecordingFallOffState>();
    // Switches that go through this role pointer now reach the probe; the wired state stays on the
    // object but is no longer named by it.
    machine.fallOffState = probe;
    return probe;
}

// On a coin: notes the time each time the coin is dropped (a pooled coin starts again at each drop).
class CoinDropClock : public engine::Behaviour {
public:
    // Points to a list owned by someone else, here the fixture. It must be set before Start, which
    // uses it unchecked.
    std::vector<double>* times = nullptr;
    void Start() override { times->push_back(engine::Time::TimeSinceStart()); }
};

// The models outlive the engine, whose teardown still reaches them.
struct RideModels {
    // Declared first, so the directory exists before either model is built and goes away after
    // both are destroyed.
    TempDataDir dir;
    Models::GameModel model;
    Models::GlobalsModel globals;
};

// The order of the bases matters: RideModels is built first and destroyed last, so the models are
// still there while EngineFixture takes the engine down. Swapping the two would reverse that.
class RideFixture : protected RideModels, public EngineFixture {
protected:
    using Rideable = Gameplay::Rideable;
    using Player = Gameplay::Player;

    // The overlay colour given to new carriers. Tests can compare Color2 with it to tell an
    // untouched or restored overlay from a changed one.
    static constexpr glm::vec4 kDefaultColor2{0.2f, 0.3f, 0.4f, 0.f};

    RideFixture() {
        // A fixed seed makes the random draws repeat from run to run, so timings and choices can
        // be checked.
        engine::Random::InitState(11);
        engine::GameObject* game = engine::GameObject::Create("Game");
        // Kept inactive until the controller has its models and is disabled, so it does not start
        // up half configured.
        game->SetActive(false);
        controller = game->AddComponent<Controllers::GameController>();
        controller->gameModel = &model;
        controller->globals = &globals;
        controller->SetEnabled(false); // its first frame would load a level scene
        game->SetActive(true);
        model.Level = 1;
        model.BeginGame(1);
        // Subscribed after BeginGame, so the two lists leave out the start of the game and hold
        // only later changes. They grow together: endedAt[i] is the real time at which states[i]
        // was reached.
        model.StateChangedEvent.Subscribe([this] {
            states.push_back(model.State);
            endedAt.push_back(engine::Time::RealtimeSinceStartup());
        });

        worldToUi = engine::GameObject::Create("WorldToUi")->AddComponent<World::WorldToUi>();
        endurance = engine::GameObject::Create("Endurance")->AddComponent<Gameplay::EnduranceGlobalObject>();

        engine::GameObject* rig = engine::GameObject::Create("Cameras");
        cameras = rig->AddComponent<Controllers::CameraController>();
        cameras->followCam = AddCamera(rig, "Follow");
        cameras->followFlyCam = AddCamera(rig, "FollowFly");
        cameras->failCam = AddCamera(rig, "Fail");
        cameras->winCam = AddCamera(rig, "Win");

        engine::GameObject* ring = engine::GameObject::Create("Ring");
        ringLine = ring->AddComponent<engine::LineRenderer>();
        // The ring's points are relative to its own transform, so moving or turning the object
        // carries the line along.
        ringLine->useWorldSpace = false;
        aim = ring->AddComponent<Gameplay::AimTarget>();
        aim->line = ringLine;
        aim->rotationSpeed = 2;
    }

    static engine::VirtualCamera* AddCamera(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
        return go->AddComponent<engine::VirtualCamera>();
    }

    // Ground on the layer "Floor" with its top at y = 0 and a navigation mesh over it.
    void AddFloor(float width = 20, float length = 80, float z0 = -20) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->layer = engine::Layers::kFloor;
        // The box is 1 high and centred at -0.5, which puts its top at 0. In z it starts at z0:
        // the defaults give a centre of 20 and a floor from -20 to 60.
        floor->transform().SetPosition({0, -0.5f, z0 + length / 2});
        floor->AddComponent<engine::BoxCollider>()->SetSize({width, 1, length});
        // Same size and centre as the collider, so the walkable surface matches the ground that
        // bodies rest on.
        floor->AddComponent<engine::NavMeshSource>()->SetBox(glm::vec3(0), {width, 1, length});
        // Needs the source added above. ASSERT_TRUE returns from this function only, which is why
        // it must return void; a caller carries on after a failure.
        ASSERT_TRUE(floor->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
    }

    // A static box on the layer "Water" with its top at y = 0.
    void AddWater(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject* water = engine::GameObject::Create("Water");
        water->layer = engine::Layers::kWater;
        // The y of `center` is the top surface, not the middle: with center.y 0 and size.y 2 the
        // box is placed at -1 and reaches from -2 to 0.
        water->transform().SetPosition(center - glm::vec3(0, size.y / 2, 0));
        water->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // Unlike AddWater, `center` is the true middle of the box. It gets a collider but no
    // navigation source or obstacle, so this helper itself changes nothing in the navigation mesh.
    engine::GameObject* AddObstacle(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject* go = engine::GameObject::Create("Obstacle");
        go->tag = "Obstacle";
        go->layer = engine::Layers::kObstacle;
        go->transform().SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // Centred at y = 1 with a height of 2, the gate stands on the floor, and its width of 20 spans
    // the default floor. As a trigger it reports contact without stopping the body.
    engine::GameObject* AddFinish(float z) {
        engine::GameObject* go = engine::GameObject::Create("Finish");
        go->tag = "Finish";
        go->transform().SetPosition({0, 1, z});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({20, 2, 0.5f});
        box->SetTrigger(true);
        return go;
    }

    Gameplay::RideStopSpot* AddSpot(const glm::vec3& position) {
        engine::GameObject* go = engine::GameObject::Create("Spot");
        go->transform().SetPosition(position);
        return go->AddComponent<Gameplay::RideStopSpot>();
    }

    // A carrier: a box body on the layer "Rideable", an agent, an animator on its model, a seat, a throwing
    // hand and every state; it starts walking riderless.
    engine::Template CarrierTemplate(glm::vec3 position, std::function<void(Rideable&)> tweak = {}) {
        // Position and tweak are copied into the template, so it can be used after the caller's
        // own values are gone. The fixture is held by pointer and must still exist whenever the
        // template is instantiated.
        return engine::Template{
            "Carrier", [this, position, tweak](engine::GameObject& root) {
                root.tag = "Rideable";
                root.layer = engine::Layers::kRideable;
                root.transform().SetPosition(position);
                auto* body = root.AddComponent<engine::Rigidbody>();
                // A kinematic body is not moved by gravity or contacts, so the simulation does not
                // compete with the agent for the carrier's position.
                body->SetKinematic(true);
                auto* box = root.AddComponent<engine::BoxCollider>();
                box->SetSize({0.8f, 1.4f, 0.8f});
                // With a height of 1.4 the box reaches from 0.05 to 1.45, just clear of the floor
                // and just below the seat at 1.5.
                box->SetCenter({0, 0.75f, 0});
                auto* agent = root.AddComponent<engine::NavMeshAgent>();
                // Half the width of the box, so the agent keeps as much distance as the body
                // needs.
                agent->radius = 0.4f;
                auto* carrier = root.AddComponent<Rideable>();
                carrier->body = body;
                carrier->agent = agent;

                engine::GameObject* model = engine::GameObject::Create("Model", &root.transform());
                carrier->animator = model->AddComponent<engine::Animator>();
                carrier->animator->SetController(engine::HumanoidControllers::Carrier());
                carrier->highlightRenderer = model->AddComponent<engine::RigRenderer>();
                carrier->highlightRenderer->overlayColor = kDefaultColor2;
                carrier->rideAnchor = &Child(root, "Seat", {0, 1.5f, 0}).transform();
                carrier->lookAtPoint = &Child(root, "LookAt", {0, 1, 0}).transform();
                carrier->stepsFx = Child(root, "Steps", {0, 0, 0}).AddComponent<engine::ParticleSystem>();
                carrier->stepsFx->playOnAwake = false;
                carrier->rideFx = Child(root, "RideFx", {0, 0, 0}).AddComponent<engine::ParticleSystem>();
                // Here it is the emission that starts off, not the playing: the system may run but
                // gives out no particles until emission is enabled.
                carrier->rideFx->emission.enabled = false;
                // The clock gets its list while the coin is being built, ahead of the Start that
                // writes to it.
                carrier->collectiblePrefab = engine::Template{"Coin", [this](engine::GameObject& coin) {
                                                                  coin.AddComponent<CoinDropClock>()->times =
                                                                      &coinTimes;
                                                              }};

                // Comes after the carrier's own fields are filled in, since the wiring is handed
                // the carrier itself.
                Gameplay::WireCarrierStates(*carrier, &Child(root, "Hand", {0, 2, 0.5f}).transform());
                // Runs last, so a test can override any default set above, including what the
                // state wiring left behind.
                if (tweak) tweak(*carrier);
            }};
    }

    Rideable* SpawnCarrier(glm::vec3 position, std::function<void(Rideable&)> tweak = {}) {
        return Engine().Instantiate(CarrierTemplate(position, std::move(tweak)))->GetComponent<Rideable>();
    }

    // A rider: a ball body on the layer "Player", a navigation obstacle, an animator on its model, shoes and
    // a heel, and the states the game wires. The user's rider also has a UserPlayerController.
    Player* SpawnRider(bool user, glm::vec3 position = {0, 0, 0}) {
        engine::Template tpl{
            "Rider", [this, user, position](engine::GameObject& root) {
                root.layer = engine::Layers::kPlayer;
                root.transform().SetPosition(position);
                auto* body = root.AddComponent<engine::Rigidbody>();
                body->SetKinematic(true);
                // Without frozen rotation the ball would roll, and tip the whole rider over, once
                // physics moves it.
                body->SetConstraints(engine::kFreezeRotation);
                auto* ball = root.AddComponent<engine::SphereCollider>();
                ball->SetRadius(0.3f);
                // The centre is one radius up, so the bottom of the ball is at the root's position
                // and a rider placed at y = 0 stands on the floor.
                ball->SetCenter({0, 0.3f, 0});
                auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
                obstacle->shape = engine::NavMeshObstacle::Shape::Capsule;
                obstacle->radius = 0.3f;
                auto* player = root.AddComponent<Player>();
                player->body = body;
                engine::GameObject* model = engine::GameObject::Create("Model", &root.transform());
                player->animator = model->AddComponent<engine::Animator>();
                player->animator->SetController(engine::HumanoidControllers::Rider());
                player->shoeL = &Part(root, "ShoeL", {-0.1f, 0.05f, 0}).transform();
                player->shoeR = &Part(root, "ShoeR", {0.1f, 0.05f, 0}).transform();
                // The heel hangs below the model and follows its movement, while the two shoes are
                // children of the root.
                player->heel = &Part(*model, "Heel", {0, 0.02f, -0.1f}).transform();

                // Each splash made from this template is noted in `splashes`. Those pointers do
                // not own the objects, so they must not be used after a splash is destroyed.
                const engine::Template splash{
                    "Splash", [this](engine::GameObject& made) { splashes.push_back(&made); }};
                if (!user) {
                    Gameplay::WireComputerRiderStates(*player, splash);
                    // A computer rider stops here: it gets no cameras, no controller and no
                    // fall-off probe, and the fixture's user pointers keep their values.
                    return;
                }
                Gameplay::UserRiderScene scene;
                scene.splashFx = splash;
                scene.aimTarget = aim;
                // The three cameras are children of the rider, so they move with it; the fixture's
                // own cameras sit below a separate object.
                scene.walkCam = AddCamera(&root, "Walk");
                scene.heelCam = AddCamera(&root, "Heel");
                scene.rideCam = AddCamera(&root, "Ride");
                scene.videoModeCarrier = CarrierTemplate({0, 0, -10});
                const Gameplay::UserRiderStates states = Gameplay::WireUserRiderStates(*player, scene);
                userRiding = states.riding;
                seeking = states.seeking;
                // Has to follow the wiring, because the probe replaces the fall-off state which
                // that sets up.
                fallOff = ProbeFallOff(*states.machine);
                userController = root.AddComponent<Controllers::UserPlayerController>();
                userController->cameraController = cameras;
                userController->FinishFx =
                    Child(root, "FinishFx", {0, 0, 0}).AddComponent<engine::ParticleSystem>();
                userController->FinishFx->playOnAwake = false;
                userController->KissFx =
                    Child(root, "KissFx", {0, 0, 0}).AddComponent<engine::ParticleSystem>();
                userController->KissFx->playOnAwake = false;
            }};
        Player* player = Engine().Instantiate(tpl)->GetComponent<Player>();
        // Only the user's rider is remembered, and a second one would replace it. Computer riders
        // are reached through the returned pointer.
        if (user) rider = player;
        return player;
    }

    // The user's rider seated on a starting carrier at `position`, the run started. The rider waits at the
    // seat's height, where its navigation obstacle carves nothing from the floor the carrier lands on.
    Rideable* StartRun(glm::vec3 position = {0, 0, 0}, std::function<void(Rideable&)> tweak = {}) {
        SpawnRider(true, position + glm::vec3(0, 1.6f, 0));
        // Gives the rider a frame of its own before the controller is asked to prepare the run.
        Step();
        // The tweak goes into the starting carrier's template and touches no other carrier. PreGo
        // comes before Go, and startingRide is read after both.
        userController->PreGo(CarrierTemplate(position, std::move(tweak)));
        userController->Go();
        return userController->startingRide;
    }

    // Holds the finger down long enough to pass the tap-safe time, then lifts it: the rider jumps off.
    void HoldAndRelease(int heldFrames = 12) {
        Finger().PointerDown({270, 480});
        Step(heldFrames);
        Finger().PointerUp();
        // One more frame, so that the release has been handled by the time the caller checks the
        // result.
        Step();
    }

    // Compares with one particular state object, not with a type, so pass the pointer held by this
    // same rider's machine.
    bool IsState(const Player& p, Gameplay::PlayerStateBase* state) const {
        return p.stateMachine->IsState(state);
    }
    bool IsState(const Rideable& c, Gameplay::RideableStateBase* state) const {
        return c.stateMachine->IsState(state);
    }
    // Valid only once SpawnRider(true) or StartRun has set `rider`; before that it would follow a
    // null pointer.
    Gameplay::PlayerStateMachine& Machine() const { return *rider->stateMachine; }

    // Returns a copy, so a colour taken before a change can be compared with one taken after it.
    static glm::vec4 Color2(const Rideable& c) { return c.highlightRenderer->overlayColor; }

    // The objects from here to `aim` are made in the constructor and belong to the engine; the
    // fixture only points to them.
    Controllers::GameController* controller = nullptr;
    Gameplay::EnduranceGlobalObject* endurance = nullptr;
    World::WorldToUi* worldToUi = nullptr;
    Controllers::CameraController* cameras = nullptr;
    engine::LineRenderer* ringLine = nullptr;
    Gameplay::AimTarget* aim = nullptr;

    // This pointer and the four below stay null until the user's rider is spawned, so tests with
    // computer riders alone must not use them.
    Player* rider = nullptr;
    Controllers::UserPlayerController* userController = nullptr;
    Gameplay::UserRidingState* userRiding = nullptr;
    Gameplay::SeekingState* seeking = nullptr;
    RecordingFallOffState* fallOff = nullptr;

    // Filled by CoinDropClock in order of dropping, so differences between neighbours give the
    // time between coins.
    std::vector<double> coinTimes;
    std::vector<engine::GameObject*> splashes;
    std::vector<Models::GameState> states;
    std::vector<double> endedAt;

private:
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name, glm::vec3 local) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
        // The offset is relative to the parent, so parts keep their place on the character
        // wherever the root is put.
        go->transform().SetLocalPosition(local);
        return *go;
    }
    static engine::GameObject& Part(engine::GameObject& parent, const std::string& name, glm::vec3 local) {
        engine::GameObject& go = Child(parent, name, local);
        // Each part gets a material of its own, so changing one shoe's look leaves the other
        // alone.
        go.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box({0.08f, 0.05f, 0.2f}),
                                              std::make_shared<engine::Material>());
        return go;
    }
};

} // namespace testing_support
