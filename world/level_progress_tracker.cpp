/*
 * Finds the bar, the user's rider and the generator in Start, then the object tagged "Finish" once
 * the generator raises CompleteEvent. Until that event finish_ is empty and Update does nothing.
 * The subscription is dropped after its first call, or in OnDestroy if that comes sooner.
 */
#include "world/level_progress_tracker.h"

#include "engine/core/engine.h"
#include "gameplay/user_player_controller.h"
#include "views/hyper_progress_bar.h"
#include "world/level_generator.h"

namespace World {

void LevelProgressTracker::Start() {
    progress_ = engine::Ref<Views::HyperProgressBar>(engine::FindObjectOfType<Views::HyperProgressBar>(true));
    if (progress_) progress_->SetValueNow(0);
    generator_ = engine::Ref<LevelGenerator>(engine::FindObjectOfType<LevelGenerator>());
    if (generator_) generator_->CompleteEvent.Subscribe([this] { OnLevelGenerated(); }, this);
    if (auto* user = engine::FindObjectOfType<Controllers::UserPlayerController>(true))
        user_ = engine::Ref<engine::GameObject>(&user->gameObject());
}

void LevelProgressTracker::OnDestroy() {
    if (generator_) generator_->CompleteEvent.UnsubscribeAll(this);
}

void LevelProgressTracker::OnLevelGenerated() {
    generator_->CompleteEvent.UnsubscribeAll(this);
    finish_ = engine::Ref<engine::GameObject>(engine::Engine::Current().FindWithTag("Finish"));
}

void LevelProgressTracker::Update() {
    if (!finish_ || !user_ || !progress_) return;
    const float finishZ = finish_->transform().Position().z;
    // The bar is full 3 units before the finish: with the finish at 90, a rider at 43.5 gives 0.5.
    progress_->SetValue(user_->transform().Position().z / (finishZ - 3.f));
}

} // namespace World
