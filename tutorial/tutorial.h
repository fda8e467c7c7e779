// Walks the user through the game's one gesture inside the first level: touch and hold, release, touch
// and hold again. Each step freezes the game while the finger does not do what the prompt asks.
#pragma once

#include "engine/core/behaviour.h"
#include "tutorial/tutorial_step.h"

#include <deque>

namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay

namespace Tutorials {

class TutorialView;

class Tutorial : public engine::Behaviour {
public:
    TutorialView* View = nullptr;
    Gameplay::Rideable* SecondRider = nullptr;
    Gameplay::Player* MyPlayer = nullptr;

    void Start() override;
    void Update() override;

    void nextStep();
    const std::deque<TutorialStep>& Steps() const { return steps_; }

private:
    static bool Touched();
    static void SetTimeScale(float scale);

    std::deque<TutorialStep> steps_;
    bool ticking_ = false;
    bool advance_ = false;
};

} // namespace Tutorials
