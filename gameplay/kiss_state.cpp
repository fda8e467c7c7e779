/*
 * Runs the kiss ending on two tracks: a routine steps through camera, root motion and effect with
 * waits between them and then completes the level, while Update eases the rider to a spot in front
 * of its carrier and centres both models. The easing is skipped when there is no carrier, but the
 * routine still finishes the level.
 */
#include "gameplay/kiss_state.h"

#include "core/vector3_ex.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "gameplay/camera_controller_base.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Gameplay {

namespace {
// Pulls the local x and z toward 0, leaving the height alone.
void CentreModel(engine::Transform& model, float t) {
    const glm::vec3 p = model.LocalPosition();
    model.SetLocalPosition(Utils::Vector3Ex::Lerp(p, glm::vec3(0, p.y, 0), t));
}
} // namespace

void KissState::Enter() {
    Player()->animator->SetTrigger("Kiss");
    StartRoutine(KissRoutine());
}

engine::Routine KissState::KissRoutine() {
    auto* user = Player()->gameObject().GetComponent<Controllers::UserPlayerController>();
    if (user) {
        if (user->cameraController) user->cameraController->SetCameraActive(camKiss);
        co_await engine::WaitSeconds{kCameraSeconds};
        Player()->animator->applyRootMotion = true;
        co_await engine::WaitSeconds{kLeanSeconds};
        if (user->KissFx) user->KissFx->Play();
        co_await engine::WaitSeconds{kConfettiSeconds};
    } else {
        co_await engine::WaitSeconds{kPlainKissSeconds};
    }
    CallLevelCompleted();
}

void KissState::Update() {
    Gameplay::Rideable* carrier = Player()->Rideable();
    if (!carrier) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Transform& c = carrier->transform();
    // For a carrier at the origin facing +z with +x on its right, the default offset gives the
    // spot (0.1, 0, 0.43).
    const glm::vec3 target = c.Position() + c.Forward() * kissOffset.z + c.Right() * kissOffset.x;
    engine::Transform& t = Player()->transform();
    // A frame of 0.02 s closes a share of 0.2, so a gap of 1 shrinks to 0.8 and then to 0.64.
    t.SetPosition(Utils::Vector3Ex::Lerp(t.Position(), target, dt * kFaceRate));
    // The carrier's forward is negated so that the two face each other; the left-handed variant
    // maps local +z to the facing direction.
    const glm::quat facing = glm::quatLookAtLH(-c.Forward(), glm::vec3(0, 1, 0));
    // A frame longer than 0.1 s would push the share past 1, and slerp would then turn the rider
    // beyond the target.
    t.SetRotation(glm::slerp(t.Rotation(), facing, std::clamp(dt * kFaceRate, 0.f, 1.f)));
    CentreModel(Player()->animator->transform(), dt * kCentreRate);
    CentreModel(carrier->animator->transform(), dt * kCentreRate);
}

} // namespace Gameplay
