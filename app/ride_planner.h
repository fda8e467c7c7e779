// How the autoplay bot judges a ride from what it sees: which heading leads to a sure catch clear of
// hazards, what a launch at some moment would look like, and how long the rider can stay on and still
// leave for a sure catch.
#pragma once

#include "app/bot_sight.h"
#include "app/flight_forecast.h"
#include "app/ride_view.h"

#include <algorithm>

namespace App {

// Seconds until the carrier, walking on along a heading, would hit an obstacle (the rider falls off),
// bump into another carrier (the rider is thrown) or reach the water's edge; each more than the
// horizon looked at when it stays clear.
struct Hazards {
    float obstacle, bump, edge;
    float First() const { return std::min({obstacle, bump, edge}); }
};

class RidePlanner {
public:
    explicit RidePlanner(const BotSight& sight) : sight_(sight) {}

    // The heading that leads soonest to a sure catch and keeps clear of obstacles, other carriers and
    // the water.
    float PlanHeading(const RideView& view) const;
    // The flight of a release `delay` seconds from now, the carrier walking on along `heading`.
    Launch LaunchAlong(const RideView& view, float heading, float delay) const;
    Hazards HazardsAlong(const RideView& view, float heading, float horizon) const;
    // A way to stay on: the heading to walk, and the latest moment, in seconds from now, up to which
    // every release along it still has a sure catch, with no hazard and no tiring before it.
    struct Stay {
        float heading = 0;
        float window = 0; // 0 when staying on at all loses the catch
    };
    // Of the headings near the current one, the one along which the catch holds longest.
    Stay LongestStay(const RideView& view) const;

private:
    float StayWindow(const RideView& view, float heading) const;

    const BotSight& sight_;
};

} // namespace App
