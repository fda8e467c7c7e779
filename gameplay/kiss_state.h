// The kiss ending of the video mode: the rider stands in front of its carrier and turns to it.
#pragma once

#include "gameplay/player_state_base.h"

#include <glm/vec3.hpp>

namespace engine {
class VirtualCamera;
}

namespace Gameplay {

class KissState : public PlayerStateBase {
public:
    engine::VirtualCamera* camKiss = nullptr;
    glm::vec3 kissOffset{0.1f, 0, 0.43f}; // x to the carrier's right, z to its front; y unused

    void Enter() override;
    void Update() override;

private:
    engine::Routine KissRoutine();
};

} // namespace Gameplay
