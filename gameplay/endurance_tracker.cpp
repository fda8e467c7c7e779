/*
 * Ties the scene's progress bar to the shared ride endurance through events: the start or end of a
 * ride shows or hides the bar, and each change of the time left during a ride sets its value. Both
 * subscriptions carry this object as their owner, which lets OnDestroy remove them before the
 * captured pointer dangles.
 */
#include "gameplay/endurance_tracker.h"

#include "engine/core/engine.h"
#include "gameplay/endurance_global_object.h"
#include "views/simple_progress_bar.h"

namespace Gameplay {

void EnduranceTracker::Start() {
    endurance_ = engine::Ref<EnduranceGlobalObject>(engine::FindObjectOfType<EnduranceGlobalObject>());
    if (EnduranceGlobalObject* endurance = endurance_.Get()) {
        endurance->ActivationEvent.Subscribe([this] { OnActivation(); }, this);
        endurance->ValueChangedEvent.Subscribe([this] { OnValueChanged(); }, this);
    }
    progress_ = engine::Ref<TamselProtoUI::Core::ProgressbarBase>(
        engine::FindObjectOfType<Views::SimpleProgressBar>(true));
    // Whichever of the two first frames comes first, the bar starts as the ride state says.
    if (endurance_) OnActivation();
}

void EnduranceTracker::OnDestroy() {
    if (EnduranceGlobalObject* endurance = endurance_.Get()) {
        endurance->ActivationEvent.UnsubscribeAll(this);
        endurance->ValueChangedEvent.UnsubscribeAll(this);
    }
}

void EnduranceTracker::OnValueChanged() {
    // With 3 of 12 seconds left the bar gets 0.25. The total must be set before the first change
    // of the time left, or this divides by zero.
    if (progress_) progress_->SetValue(endurance_->TimeLeft() / endurance_->TotalTime());
}

void EnduranceTracker::OnActivation() {
    if (progress_) progress_->gameObject().SetActive(endurance_->IsActive());
}

} // namespace Gameplay
