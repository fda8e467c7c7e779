#include "app/flight_forecast.h"

#include "app/carried_distance.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace App {

namespace {
constexpr float kStep = 0.025f;       // seconds between looks along the flight
constexpr float kFinishMargin = 0.5f; // a carrier touching the finish line stops being rideable

// Whether a ride on `carrier` from `from` ends short of the finish line but too close to it to hop on.
bool LeadsNowhere(const SeenCarrier& carrier, const glm::vec3& from, float finishZ, const CatchRules& rules) {
    const Gameplay::Rideable& ride = *carrier.carrier;
    const float end =
        from.z + CarriedDistance(ride.rideSpeed, ride.endurance, rules.warningTime, ride.endurance);
    return end < finishZ + kFinishMargin && end > finishZ - rules.deadEndRoom;
}

} // namespace

glm::vec3 Launch::RiderAt(float seconds) const {
    return from + velocity * seconds + glm::vec3(0, 0.5f * gravity * seconds * seconds, 0);
}

glm::vec3 Launch::RingAt(float seconds) const {
    const glm::vec3 p = RiderAt(seconds);
    return {p.x + forward.x * aimOffset, 0, p.z + forward.z * aimOffset};
}

float Launch::Duration() const {
    // from.y + v t + g t^2 / 2 = 0, the later root.
    const float a = 0.5f * gravity, b = velocity.y, c = from.y;
    if (a >= 0) return 0;
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    return (-b - std::sqrt(disc)) / (2 * a);
}

bool WorthTaking(const SeenCarrier& carrier, const glm::vec3& at, const BotSight& sight,
                 const CatchRules& rules) {
    return !sight.ObstacleAhead(carrier, at, carrier.carrier->rideSpeed * rules.clearAhead) &&
           !LeadsNowhere(carrier, at, sight.FinishZ(), rules);
}

Outlook LookAlong(const Launch& launch, const BotSight& sight, float delay, const CatchRules& rules,
                  const Gameplay::Rideable* passing) {
    Outlook outlook;
    const float duration = launch.Duration();
    // Only carriers that can come near the ring's path are worth following through the flight.
    const glm::vec3 start = launch.RingAt(0), end = launch.RingAt(duration);
    const float reach = glm::distance(start, end) + rules.litRadius + 8.f;
    std::vector<const SeenCarrier*> near;
    for (const SeenCarrier& c : sight.Carriers())
        if (c.canRide && glm::distance(c.At(delay), (start + end) * 0.5f) < reach) near.push_back(&c);
    if (near.empty()) return outlook;

    // The ring and a carrier close in at most this fast: while the nearest is far off the walk along
    // the flight can take longer steps without stepping over a catch.
    const float closing = glm::length(glm::vec2(launch.velocity.x, launch.velocity.z)) + kCarrierSpeedBound;
    float step = kStep;
    for (float t = 0; t <= duration; t += step) {
        const glm::vec3 ring = launch.RingAt(t);
        const SeenCarrier* lit = nullptr;
        float nearest = std::numeric_limits<float>::infinity();
        for (const SeenCarrier* c : near) {
            const glm::vec3 at = c->At(delay + t);
            if (at.z > sight.FinishZ() - kFinishMargin) continue; // over the line it is nobody's to take
            glm::vec3 d = at - ring;
            d.y = 0;
            if (const float distance = glm::length(d); distance < nearest) {
                nearest = distance;
                lit = c;
            }
        }
        step = std::max(kStep, (nearest - rules.litRadius) / closing);
        if (!lit || lit->ridden || lit->carrier == passing) continue;
        if (nearest < rules.litRadius && !WorthTaking(*lit, lit->At(delay + t), sight, rules)) continue;
        outlook.nearestFree = std::min(outlook.nearestFree, nearest);
        if (nearest < rules.catchRadius) {
            outlook.sure = Catch{lit, t, nearest};
            return outlook;
        }
    }
    return outlook;
}

} // namespace App
