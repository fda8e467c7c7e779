// The rider fell into water: it vanishes in a splash; the level fails shortly after.
#pragma once

#include "engine/core/template.h"
#include "gameplay/player_state_base.h"

namespace Gameplay {

class DrowningState : public PlayerStateBase {
public:
    engine::Template splashFxPrefab;

    void Enter() override;
};

} // namespace Gameplay
