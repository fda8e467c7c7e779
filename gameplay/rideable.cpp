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
#include "engine/render/rig_renderer.h"
#include "gameplay/player.h"
#include "gameplay/rideable_state_machine.h"
#include "gameplay/world_to_ui_base.h"

#include <glm/geometric.hpp>

namespace Gameplay {

void Rideable::Awake() {
    if (highlightRenderer) defaultColor_ = highlightRenderer->overlayColor;
    worldToUi_ = Kernel::SceneLookup<WorldToUiBase>::Find();
    gameController_ = Kernel::SceneLookup<Controllers::GameController>::Find();
    canRide_ = true;
    animator->applyRootMotion = true;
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
    if (!worldToUi_) return;
    worldToUi_->MoveObject(coin, [self = engine::Ref<Rideable>(this)](engine::GameObject* arrived) {
        if (self) self->AddCoin(arrived);
    });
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
