// After a level ends, a tap on the finished level's frame goes on, through an interstitial when one
// may be shown: the next level after a win, the same level again after a loss. Taps on a button are the
// button's.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Controllers {

class GameController;

class TapToContinue : public engine::Behaviour {
public:
    // Real seconds after the ending before a tap counts, so the finger that ended the run does not
    // skip the moment at once.
    float delay = 0.6f;

    void Start() override;
    void Update() override;

private:
    engine::Ref<GameController> controller_; // found once, at the first frame
    double endedAt_ = -1;
    bool goingOn_ = false; // a tap was taken; waiting for the interstitial to end
};

} // namespace Controllers
