// The rider is thrown to the finish: it turns back, jumps, hangs frozen for a moment, and the level is
// completed. The routine puts back the time scale it found.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class PreFinishState : public PlayerStateBase {
public:
    void Enter() override;
    // Torn down with its level during the freeze, it still puts back the time scale it found.
    void OnDestroy() override;

private:
    engine::Routine Finish();

    float foundTimeScale_ = 1;
    bool changingTime_ = false; // from the freeze until the time scale is back
};

} // namespace Gameplay
