// The rope the rider throws when she grabs a carrier: it shoots from her hand to the carrier's seat,
// catches there, then reels back into her hand as she glides in, fading. One line renderer, its points
// moved in place, serves every grab, so a flick allocates nothing.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "models/rope_look.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine
namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay

namespace World {

class RopeFlick : public engine::Behaviour {
public:
    // Its LateUpdate follows the riding state's, which glides her into the seat: the rope must leave the
    // hand where it is drawn.
    static constexpr int ExecutionOrder = 1000;
    static constexpr int kPoints = 12;
    static constexpr float kShootSeconds = 0.11f;   // real seconds from the hand to the seat
    static constexpr float kHoldSeconds = 0.09f;    // caught and taut
    static constexpr float kReelSeconds = 0.16f;    // back into the hand, fading
    static constexpr float kWidth = 0.07f;          // metres
    static constexpr float kWaveHeight = 0.18f;     // metres: the whip of the rope as it flies
    static constexpr float kRepeatsPerMetre = 2.5f; // of the pattern along the rope

    Gameplay::Player* player = nullptr;   // whose grabs throw the rope
    engine::Transform* hand = nullptr;    // where the rope leaves from
    engine::LineRenderer* line = nullptr; // on its own object, shown only during a flick

    static constexpr float Duration() { return kShootSeconds + kHoldSeconds + kReelSeconds; }

    // The rope's colours and pattern from now on.
    void SetLook(const Models::RopeLook& look);
    const Models::RopeLook& Look() const { return look_; }
    // Throws the rope at `carrier`'s seat now (a grab does so by itself).
    void Flick(Gameplay::Rideable& carrier);
    bool Playing() const { return playing_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnGrabbed(Gameplay::Rideable& carrier);
    void Stop();

    Models::RopeLook look_;
    engine::Ref<Gameplay::Rideable> target_;
    float elapsed_ = 0.f;
    bool playing_ = false;
};

} // namespace World
