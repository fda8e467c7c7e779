// The time left of the current ride, shared by the carrying carrier (which counts it down) and the
// displays that show it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <algorithm>

namespace Gameplay {

class EnduranceGlobalObject : public engine::Behaviour {
public:
    float warningTime = 2.5f;

    // Raised when the time left is set during a ride.
    engine::Event<> ValueChangedEvent;
    // Raised when a ride starts or ends, and once at the first frame so displays start hidden.
    engine::Event<> ActivationEvent;

    bool IsActive() const { return isActive_; }
    float TimeLeft() const { return timeLeft_; }
    float TotalTime() const { return totalTime_; }
    // 1 at the start of a ride, 0 at its end.
    float Value01() const { return timeLeft_ / totalTime_; }
    // 1 before the warning window, falling linearly to 0 inside it.
    float Warning10() const { return std::min(1.f, timeLeft_ / warningTime); }

    void SetActive(bool value) {
        if (value == isActive_) return;
        isActive_ = value;
        ActivationEvent.Raise();
    }
    void SetTotalTime(float value) { totalTime_ = value; }
    void SetTimeLeft(float value) {
        timeLeft_ = std::max(0.f, value);
        if (isActive_) ValueChangedEvent.Raise();
    }

    void Start() override { ActivationEvent.Raise(); }

private:
    bool isActive_ = false;
    float totalTime_ = 0;
    float timeLeft_ = 0;
};

} // namespace Gameplay
