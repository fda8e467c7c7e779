/*
 * Adds up the walking pace in closed form, as a constant 0.4 share plus a 0.6 share that fades to
 * nothing over the warning window.
 */
#include "app/carried_distance.h"

#include <algorithm>

namespace App {

float CarriedDistance(float rideSpeed, float left, float warningTime, float seconds) {
    const float fullUntil = std::max(left - warningTime, 0.f);
    const float full = std::min(seconds, fullUntil);
    const float tiringUntil = std::min(seconds, left);
    float tiring = 0;
    // With left 2, warningTime 2.5 and seconds 1 this gives (4 - 1) / 5 = 0.6. A warningTime of 0
    // never gets here, so nothing divides by it.
    if (tiringUntil > fullUntil)
        tiring = ((left - fullUntil) * (left - fullUntil) - (left - tiringUntil) * (left - tiringUntil)) /
                 (2 * warningTime);
    return rideSpeed * (0.4f * seconds + 0.6f * (full + tiring));
}

} // namespace App
