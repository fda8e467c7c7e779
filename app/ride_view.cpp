#include "app/ride_view.h"

#include "app/carried_distance.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {
// A coin drops on the first frame past its moment, and a release reaches the game a frame after the
// bot decides: two frames' slack keeps a coin due right at the end of a stay from being counted on.
constexpr float kCoinSlack = 2.f / 60;
} // namespace

float RideView::Travel(float seconds) const {
    return CarriedDistance(carrier->rideSpeed, left, warningTime, seconds);
}

int RideView::CoinsWithin(float seconds) const {
    if (total <= 0 || carrier->incomeRate <= 0) return 0;
    const float elapsed = total - left;
    const float until = elapsed + std::min(seconds, left);
    const auto dropped = [this](float t) { return static_cast<int>(std::floor(t * carrier->incomeRate)); };
    return std::max(dropped(until - kCoinSlack) - dropped(elapsed - kCoinSlack), 0);
}

} // namespace App
