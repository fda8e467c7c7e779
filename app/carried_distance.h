// How far a carrier walks while it carries the user's rider: at its riding speed until the endurance
// warning window, then slowing linearly to 0.4 of it as it tires.
#pragma once

namespace App {

// Metres walked in the next `seconds` by a carrier of riding speed `rideSpeed` with `left` seconds of
// endurance left, `warningTime` being the length of the warning window. Past its tiring it no longer
// carries anyone; the walk is extended at the slowest pace so that a forecast stays continuous.
float CarriedDistance(float rideSpeed, float left, float warningTime, float seconds);

} // namespace App
