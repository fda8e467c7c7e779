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
    // The user's kiss, in seconds of game time: the kiss camera alone, the lean in (root motion), then
    // the confetti until the level completes. Another rider only waits kPlainKissSeconds.
    static constexpr float kCameraSeconds = 1;
    static constexpr float kLeanSeconds = 1;
    static constexpr float kConfettiSeconds = 2;
    static constexpr float kPlainKissSeconds = 2;
    static constexpr float kFaceRate =
        10; // 1/s: share of the way to the kiss spot and facing closed per second
    static constexpr float kCentreRate = 5; // 1/s: the same for centring both models on their characters

    engine::VirtualCamera* camKiss = nullptr;
    glm::vec3 kissOffset{0.1f, 0, 0.43f}; // x to the carrier's right, z to its front; y unused

    void Enter() override;
    void Update() override;

private:
    engine::Routine KissRoutine();
};

} // namespace Gameplay
