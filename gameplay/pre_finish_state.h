// The rider is thrown to the finish: it turns back, jumps, hangs frozen for a moment, and the level is
// completed. The routine puts back the time scale it found.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class PreFinishState : public PlayerStateBase {
public:
    void Enter() override;

private:
    engine::Routine Finish();
};

} // namespace Gameplay
