// The opening of the video mode: the rider walks, kicks off its heels and shoes, and a carrier comes
// to pick it up.
#pragma once

#include "engine/core/template.h"
#include "gameplay/player_state_base.h"

namespace engine {
class ParticleSystem;
class Transform;
class VirtualCamera;
} // namespace engine
namespace Controllers {
class GameController;
class UserPlayerController;
} // namespace Controllers

namespace Gameplay {

class SceneStartState : public PlayerStateBase {
public:
    engine::VirtualCamera* camWalk = nullptr;
    engine::VirtualCamera* camHeel = nullptr;
    engine::VirtualCamera* camRide = nullptr;
    engine::ParticleSystem* snapFx = nullptr;
    engine::Template ridePrefab; // the carrier that picks the rider up

    // Detaches `t` and sends it flying upward, spinning, as a physics body of its own.
    static void KnockAway(engine::Transform& t);

    void Awake() override;
    void Enter() override;

private:
    engine::Routine Opening();
    void ShowCamera(engine::VirtualCamera* cam) const;

    Controllers::UserPlayerController* userPlayer_ = nullptr;
    Controllers::GameController* gameController_ = nullptr;
};

} // namespace Gameplay
