// One step of the tutorial: a handler called every frame while the step is current, with a timer that
// counts scaled game time (so it only runs while the game is unfrozen).
#pragma once

#include <functional>
#include <string>

namespace Tutorials {

class TutorialStep {
public:
    TutorialStep(float duration, std::string name, std::function<void(TutorialStep&)> action)
        : Duration(duration), Name(std::move(name)), Action(std::move(action)) {}

    float Duration = 0;
    std::string Name;
    std::function<void(TutorialStep&)> Action;

    float Timeleft() const { return timeLeft_; }
    void Begin() { timeLeft_ = Duration; }
    void Tick(float scaledDelta) {
        timeLeft_ -= scaledDelta;
        if (Action) Action(*this);
    }

private:
    float timeLeft_ = 0;
};

} // namespace Tutorials
