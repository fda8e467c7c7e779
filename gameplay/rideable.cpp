#include "gameplay/rideable.h"

#include "core/game_controller.h"
#include "core/scene_lookup.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_pools.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/rig_renderer.h"
#include "gameplay/player.h"
#include "gameplay/rideable_state_machine.h"
#include "gameplay/world_to_ui_base.h"

#include <glm/geometric.hpp>

namespace Gameplay {

namespace {

void SwitchOffAndOn(engine::Behaviour& part) {
    part.SetEnabled(false);
    part.SetEnabled(true);
}

} // namespace

void Rideable::Awake() {
    if (highlightRenderer) defaultColor_ = highlightRenderer->overlayColor;
    worldToUi_ = Kernel::SceneLookup<WorldToUiBase>::Find();
    gameController_ = Kernel::SceneLookup<Controllers::GameController>::Find();
    canRide_ = true;
    animator->applyRootMotion = true;
    if (rideAnchor) rideAnchor->gameObject().ReserveChildren(1); // the rider it seats
    madeAgentSpeed_ = agent->speed;
    madeModelPosition_ = animator->transform().LocalPosition();
    madeModelRotation_ = animator->transform().LocalRotation();
    ReserveCoins();
}

void Rideable::ReserveCoins() {
    if (!collectiblePrefab.build) return;
    auto& pools = engine::Engine::Current().Service<engine::ObjectPools>();
    if (!coinPool_) coinPool_ = pools.PoolFor(collectiblePrefab);
    pools.Reserve(*coinPool_, kCoinsAtOnce, transform().Position());
}

bool Rideable::Restartable() const {
    const RideableStateMachine& m = *stateMachine;
    if (rider_ && rider_->isUserControlled) return false;
    return m.IsState(m.noRiderState) || m.IsState(m.dummyRiderState) || m.IsState(m.tiredState) ||
           m.IsState(m.collisionState);
}

void Rideable::Restart(const glm::vec3& position, const glm::quat& rotation) {
    // In the order a new carrier's parts awake: the body and the agent where it is placed, the effects,
    // the animator, then the machine enters its starting state.
    // Switching the agent, the effects and the animator off and on again puts each where a new one
    // starts: the agent placed anew in the crowd, the effects cleared and played as on awaking, each
    // last in its system's turn.
    rider_ = nullptr;
    body->SetPosition(position);
    body->SetRotation(rotation);
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    agent->speed = madeAgentSpeed_;
    SwitchOffAndOn(*agent);
    DisableRideFx();
    for (engine::ParticleSystem* fx : {rideFx, stepsFx})
        if (fx) SwitchOffAndOn(*fx);
    canRide_ = true;
    highlight_ = false;
    if (highlightRenderer) highlightRenderer->overlayColor = defaultColor_;
    animator->transform().SetLocalPosition(madeModelPosition_);
    animator->transform().SetLocalRotation(madeModelRotation_);
    animator->Restart();
    SwitchOffAndOn(*animator);
    stateMachine->Restart();
}

void Rideable::Update() {
    if (highlightRenderer) highlightRenderer->overlayColor = highlight_ ? HighlightColor : defaultColor_;
    highlight_ = false;
    CheckStepsFx();
}

void Rideable::OnCollisionEnter(const engine::Collision& collision) {
    stateMachine->OnCollision(collision);
}

void Rideable::OnTriggerEnter(engine::Collider& collider) {
    stateMachine->OnTrigger(collider);
}

void Rideable::SetRider(Player* rider, bool isIdle) {
    if (rider_ && rider_ != rider) {
        engine::Log::Debug(gameObject().Name() +
                           ": a rider arrived on a taken seat; the seated one falls off");
        Player* seated = rider_;
        rider_ = nullptr;
        seated->FallOff();
    }
    rider_ = rider;
    if (rider->isUserControlled)
        stateMachine->SetState(isIdle ? stateMachine->idleState : stateMachine->hasRiderState);
    else
        stateMachine->SetState(stateMachine->dummyRiderState);
}

void Rideable::ReleaseRider() {
    rider_ = nullptr;
    stateMachine->SetState(stateMachine->noRiderState);
}

void Rideable::Tired() {
    stateMachine->SetState(stateMachine->tiredState);
    rider_ = nullptr;
}

void Rideable::RideableCollided() {
    stateMachine->SetState(stateMachine->collisionState);
    rider_ = nullptr;
}

void Rideable::FinishReachedWithRider() {
    stateMachine->SetState(gameController_ && gameController_->CPI_VIDEO ? stateMachine->kissState
                                                                         : stateMachine->throwState);
    rider_ = nullptr;
}

void Rideable::FinishReached() {
    canRide_ = false;
    stateMachine->SetState(stateMachine->spotSearchState);
}

void Rideable::Clap() {
    stateMachine->SetState(stateMachine->clapState);
}

void Rideable::GenerateCollectible() {
    auto& pools = engine::Engine::Current().Service<engine::ObjectPools>();
    if (!coinPool_) coinPool_ = pools.PoolFor(collectiblePrefab);
    engine::GameObject* coin =
        pools.Take(*coinPool_, transform().Position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    if (!worldToUi_ || !gameController_) return;
    // The coin counts when it reaches the counter, as AddCoin counts it, whatever became of the carrier
    // meanwhile. The game model outlives every level, and a callback holding one plain pointer is kept
    // inside the std::function: a coin's flight allocates nothing.
    worldToUi_->MoveObject(
        coin, [model = gameController_->gameModel](engine::GameObject*) { model->AddLevelMoney(1); });
}

void Rideable::AddCoin(engine::GameObject*) {
    gameController_->GameModel().AddLevelMoney(1);
}

void Rideable::EnableRideFx() {
    if (rideFx) rideFx->emission.enabled = true;
}

void Rideable::DisableRideFx() {
    if (rideFx) rideFx->emission.enabled = false;
}

void Rideable::CheckStepsFx() {
    const bool moving =
        glm::length(agent->Velocity()) > 0.2f || stateMachine->IsState(stateMachine->hasRiderState);
    if (stepsFx->IsPlaying() && !moving)
        stepsFx->Stop();
    else if (!stepsFx->IsPlaying() && moving)
        stepsFx->Play();
}

} // namespace Gameplay
