// Connects the user's rider to the level flow: marks it as the user's, shows its model, seats it on its
// starting carrier, starts the run and switches the camera when the level ends. Other parts reach the
// level's camera controller and the finishing effects through it. The rider is where the player looks:
// it is the engine's relevance focus, seen along the main camera's view.
#pragma once

#include "core/user_player_base.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Camera;
class ParticleSystem;
class RelevanceFocus;
} // namespace engine
namespace Gameplay {
class CameraControllerBase;
class Player;
class Rideable;
} // namespace Gameplay
namespace Models {
class GameModel;
}

namespace Controllers {

class GameController;

class UserPlayerController : public UserPlayerBase {
public:
    Gameplay::CameraControllerBase* cameraController = nullptr; // set in the scene
    engine::ParticleSystem* FinishFx = nullptr;                 // played when the level is completed
    engine::ParticleSystem* KissFx = nullptr;                   // played by the kiss ending
    Gameplay::Rideable* startingRide = nullptr; // the carrier made under the rider before the run

    // Outside the video mode: seat the rider, idle, on a copy of `ridePrefab`.
    void PreGo(const engine::Template& ridePrefab) override;
    // The run starts (in video mode, the opening).
    void Go() override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnStateChanged();
    bool VideoMode() const;
    void ShowModel(bool shown) const;

    Gameplay::Player* player_ = nullptr;
    GameController* gameController_ = nullptr;
    Models::GameModel* gameModel_ = nullptr;
    engine::Ref<engine::Camera> viewCamera_;
    engine::RelevanceFocus* focus_ = nullptr; // a service: it outlives this component
};

} // namespace Controllers
