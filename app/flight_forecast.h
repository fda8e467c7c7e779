// Where a launch would carry the user's rider, where its ring would sweep, and which carrier a tap
// during that flight would grab. Game seconds throughout: slow motion stretches the flight on the
// clock, not in the game.
#pragma once

#include "app/bot_sight.h"

#include <glm/vec3.hpp>
#include <limits>
#include <optional>

namespace App {

struct Launch {
    glm::vec3 from{0.f};        // the rider's position as it leaves the seat
    glm::vec3 velocity{0.f};    // the launch impulse over the rider's mass
    glm::vec3 forward{0, 0, 1}; // the rider's facing, along which the ring leads
    float aimOffset = 4.5f;     // how far ahead of the rider the ring is centred
    float gravity = -9.81f;

    glm::vec3 RiderAt(float seconds) const;
    // The ring's centre on the ground.
    glm::vec3 RingAt(float seconds) const;
    // Seconds until the rider comes down to the ground.
    float Duration() const;
};

struct Catch {
    const SeenCarrier* carrier = nullptr;
    float after = 0; // seconds into the flight
    float miss = 0;  // distance between the ring's centre and the carrier then
};

struct CatchRules {
    float catchRadius = 1.f; // a free carrier this close to the ring's centre is taken for sure
    float litRadius = 1.5f;  // a carrier this close may be the lit one instead
    // A ride starts straight down the track; a carrier that would walk into an obstacle within this many
    // seconds of the grab leaves no time to steer away.
    float clearAhead = 0.6f;
    // A carrier whose whole ride would end less than this many metres short of the finish line leads
    // nowhere: when it tires the throw carries the rider over the line, where no carrier is to be had.
    float deadEndRoom = 8.f;
    float warningTime = 2.5f; // seconds of the endurance warning window, in which a carrier slows
};

// What a tap could bring on one flight.
struct Outlook {
    std::optional<Catch> sure; // the first free carrier lit close enough to the ring's centre to count on
    // How near the ring's centre a free carrier comes while it is the lit one; infinity when none is
    // lit. Steering that brings it down brings a catch nearer.
    float nearestFree = std::numeric_limits<float>::infinity();
};

// Whether a free carrier caught at `at` is worth the grab: it neither walks into an obstacle before the
// rider can steer nor tires just short of the finish line.
bool WorthTaking(const SeenCarrier& carrier, const glm::vec3& at, const BotSight& sight,
                 const CatchRules& rules);

// Looks along the flight launched `delay` seconds from now: at each moment the ring lights the
// rideable carrier nearest its centre, and only a free one is worth the tap. A carrier the finger lets
// pass (`passing`) is no catch, but still keeps the ring from lighting others while it is the nearest.
Outlook LookAlong(const Launch& launch, const BotSight& sight, float delay, const CatchRules& rules,
                  const Gameplay::Rideable* passing = nullptr);

} // namespace App
