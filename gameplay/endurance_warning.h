// Blinks a warning object faster and faster during the last seconds of a ride.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Gameplay {

class EnduranceGlobalObject;

class EnduranceWarning : public engine::Behaviour {
public:
    engine::GameObject* warningObject = nullptr;
    float frequency = 3;

    void Start() override;
    void OnDestroy() override;

    // Whether the warning shows with `timeLeft` seconds left of a `warningTime` window: the phases of
    // sin(x^2) shorten as x grows, so the blinking speeds up toward the end.
    static bool ShownAt(float timeLeft, float warningTime, float frequency);

private:
    void OnValueChanged();
    void OnActivation();

    engine::Ref<EnduranceGlobalObject> endurance_;
};

} // namespace Gameplay
