/*
 * Switches the warning object on and off from the time left of the ride. Visibility is computed
 * afresh from that time at each change, so no blink timer has to be kept or reset between rides.
 */
#include "gameplay/endurance_warning.h"

#include "engine/core/engine.h"
#include "gameplay/endurance_global_object.h"

#include <cmath>

namespace Gameplay {

void EnduranceWarning::Start() {
    endurance_ = engine::Ref<EnduranceGlobalObject>(engine::FindObjectOfType<EnduranceGlobalObject>());
    if (EnduranceGlobalObject* endurance = endurance_.Get()) {
        endurance->ValueChangedEvent.Subscribe([this] { OnValueChanged(); }, this);
        endurance->ActivationEvent.Subscribe([this] { OnActivation(); }, this);
    }
    if (warningObject) warningObject->SetActive(false);
}

void EnduranceWarning::OnDestroy() {
    if (EnduranceGlobalObject* endurance = endurance_.Get()) {
        endurance->ValueChangedEvent.UnsubscribeAll(this);
        endurance->ActivationEvent.UnsubscribeAll(this);
    }
}

bool EnduranceWarning::ShownAt(float timeLeft, float warningTime, float frequency) {
    if (timeLeft >= warningTime) return false;
    // With a window of 2.5 and a frequency of 3, 2 seconds left give x = 1.5 and sin(2.25) > 0, so
    // it shows; 1.8 seconds left give x = 2.1 and sin(4.41) < 0, so it hides.
    const float x = (warningTime - timeLeft) * frequency;
    return std::sin(x * x) >= 0;
}

void EnduranceWarning::OnValueChanged() {
    if (warningObject)
        warningObject->SetActive(ShownAt(endurance_->TimeLeft(), endurance_->warningTime, frequency));
}

void EnduranceWarning::OnActivation() {
    // A ride can end in a visible phase, and no further value change would come to hide the
    // object.
    if (warningObject) warningObject->SetActive(false);
}

} // namespace Gameplay
