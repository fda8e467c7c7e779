// Turns a coin about the world's up axis, so it glints while it sits or flies.
#pragma once

#include "engine/core/behaviour.h"

namespace Content {

class CoinSpin : public engine::Behaviour {
public:
    float degreesPerSecond = 240.f;
    bool useUnscaledTime = true; // coins fly to the counter through the slow motion of a jump

    void Update() override;
};

} // namespace Content
