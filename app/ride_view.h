// One ride as the autoplay bot sees it in a frame: the carrier under the rider, where it walks, how
// much endurance it has left and what the ring would catch; and how far and how profitably it walks on.
#pragma once

#include "app/flight_forecast.h"

#include <glm/vec3.hpp>

namespace Gameplay {
class Rideable;
class SeekingState;
} // namespace Gameplay

namespace App {

struct RideView {
    const Gameplay::Rideable* carrier = nullptr;
    const Gameplay::SeekingState* seeking = nullptr;
    glm::vec3 rider{0.f}, position{0.f};
    float heading = 0; // degrees, 0 straight down the track
    // Degrees the rider still faces away from the carrier's heading after mounting; it glides into the
    // seat at `seatSnap` per second. The ring leads along the rider's facing.
    float facingOffset = 0, seatSnap = 10;
    float radius = 0.4f; // of the carrier's body
    float mass = 1;
    float left = 0, total = 0, warningTime = 2.5f; // endurance; total 0 while none is counted
    bool finishInReach = false;                    // this carrier carries the rider over the line
    CatchRules rules;                              // from the ring's size

    // Metres the carrier walks in the next `seconds`.
    float Travel(float seconds) const;
    // Coins the carrier drops in the next `seconds` of this ride: one each time its income rate's
    // interval passes, counted from the mount, and none once it has tired.
    int CoinsWithin(float seconds) const;
};

} // namespace App
