#include "app/ride_planner.h"

#include "engine/physics/physics.h"
#include "gameplay/rideable.h"
#include "gameplay/seeking_state.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace App {

namespace {

constexpr float kMaxHeading = 40.f; // degrees the bot steers at most, short of the carrier's limit
constexpr float kHeadingStep = 5.f;
constexpr float kMargin = 0.15f;   // metres kept between a carrier's body and what it could hit
constexpr float kTrackEdge = 4.f;  // |x| past which a carrier is about to leave the track
constexpr float kLookAhead = 1.6f; // seconds of riding the bot plans ahead
constexpr float kPathStep = 0.05f;
// Moments along a planned heading at which a launch is tried out.
constexpr float kLaunchDelays[] = {0.f, 0.2f, 0.4f, 0.7f, 1.0f, 1.4f, 1.9f, 2.5f, 3.2f, 4.0f};
constexpr float kFarMiss = 8.f; // metres past which how far a free carrier passes the ring no longer counts
// A stay is looked at this far ahead, in steps of this much: forecasts further out go astray, as the
// crowd sidesteps and the free carriers change.
constexpr float kStayHorizon = 2.5f;
constexpr float kStayStep = 0.1f;
constexpr float kStayTurn = 15.f; // degrees either way a stay may turn to keep its catch
// Seconds a stay keeps short of what ends the ride: the carrier tiring, and a hit or the water's edge,
// which the steering has to be given time to turn from.
constexpr float kStayShortOfTiring = 0.1f;
constexpr float kStayShortOfHazard = 0.5f;

// Score points per coin a metre of riding pays: a heavy carrier (about 0.6 coins a metre) is worth
// catching about half a second later than a quick one (about 0.2).
constexpr float kValueWeight = 25.f;

glm::vec3 Direction(float headingDegrees) {
    const float r = glm::radians(headingDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

} // namespace

Launch RidePlanner::LaunchAlong(const RideView& view, float heading, float delay) const {
    Launch launch;
    const glm::vec3 walk = Direction(heading);
    launch.from = view.rider + walk * view.Travel(delay);
    launch.forward = Direction(heading + view.facingOffset * std::exp(-view.seatSnap * delay));
    if (view.seeking) {
        launch.velocity = view.seeking->LaunchImpulse(walk, view.carrier->launchPowerMultiplier) / view.mass;
        launch.aimOffset = view.seeking->aimOffset;
    }
    launch.gravity = engine::Physics::Gravity().y;
    return launch;
}

Hazards RidePlanner::HazardsAlong(const RideView& view, float heading, float horizon) const {
    Hazards hazards{horizon + 1, horizon + 1, horizon + 1};
    const float reach = view.radius + kMargin;
    const auto touches = [reach](const engine::Bounds& box, const glm::vec3& p) {
        const glm::vec3 mn = box.Min(), mx = box.Max();
        return p.x > mn.x - reach && p.x < mx.x + reach && p.z > mn.z - reach && p.z < mx.z + reach;
    };
    // Only a head-on hit fells the rider: boxes the carrier already brushes or has passed are behind it.
    std::vector<const engine::Bounds*> ahead;
    for (const engine::Bounds& box : sight_.Obstacles())
        if (box.Max().z > view.position.z && !touches(box, view.position)) ahead.push_back(&box);
    // Carriers that could meet this one within the horizon; those it already touches are no news.
    const float meet = view.Travel(horizon) + kCarrierSpeedBound * horizon;
    std::vector<const SeenCarrier*> others;
    for (const SeenCarrier& other : sight_.Carriers()) {
        const float distance = glm::distance(other.position, view.position);
        if (other.carrier != view.carrier && distance >= view.radius + other.radius + kMargin &&
            distance < meet + view.radius + other.radius + kMargin)
            others.push_back(&other);
    }
    const glm::vec3 forward = Direction(heading);
    // A carrier already out by the edge is only in danger while it heads further out.
    const float edge = std::max(kTrackEdge, std::abs(view.position.x));
    for (float t = kPathStep; t <= horizon; t += kPathStep) {
        const glm::vec3 p = view.position + forward * view.Travel(t);
        if (hazards.edge > horizon && std::abs(p.x) > edge) hazards.edge = t;
        if (hazards.obstacle > horizon)
            for (const engine::Bounds* box : ahead)
                if (touches(*box, p)) hazards.obstacle = t;
        if (hazards.bump > horizon)
            for (const SeenCarrier* other : others) {
                glm::vec3 d = other->At(t) - p;
                d.y = 0;
                if (glm::length(d) < view.radius + other->radius + kMargin) hazards.bump = t;
            }
        if (hazards.First() <= horizon) break;
    }
    return hazards;
}

float RidePlanner::PlanHeading(const RideView& view) const {
    // Hazards further ahead than the plan's horizon only bound how late a launch can come.
    const float reach = view.total > 0
                            ? std::clamp(view.left, kLookAhead, kLaunchDelays[std::size(kLaunchDelays) - 1])
                            : kLookAhead;
    float bestScore = -1e9f, best = 0;
    for (float heading = -kMaxHeading; heading <= kMaxHeading; heading += kHeadingStep) {
        const float hazard = HazardsAlong(view, heading, reach).First();
        std::optional<float> catchAt;
        float catchValue = 0;
        float nearestFree = std::numeric_limits<float>::infinity();
        if (!view.finishInReach)
            for (const float delay : kLaunchDelays) {
                if (delay >= hazard - 0.05f || (view.total > 0 && delay > view.left)) break;
                const Outlook outlook =
                    LookAlong(LaunchAlong(view, heading, delay), sight_, delay, view.rules);
                nearestFree = std::min(nearestFree, outlook.nearestFree);
                if (outlook.sure) {
                    catchAt = delay;
                    catchValue = outlook.sure->carrier->CoinsPerMetre();
                    break;
                }
            }
        float score = -0.2f * std::abs(heading - view.heading) - 0.1f * std::abs(heading);
        // Without a catch in reach, the heading that brings a free carrier nearest the ring's path
        // sets the rider up for one. Of two catches, the carrier that pays more along the track is
        // worth a little more time.
        score +=
            catchAt ? 100 - 20 * *catchAt + kValueWeight * catchValue : -3 * std::min(nearestFree, kFarMiss);
        // A hazard beyond a sure catch matters little: the rider is gone by then.
        if (hazard <= kLookAhead) score -= (catchAt ? 5.f : 60.f) * (kLookAhead + 0.2f - hazard);
        if (view.finishInReach) score -= 2 * std::abs(view.position.x + Direction(heading).x * 3.f);
        if (score > bestScore) {
            bestScore = score;
            best = heading;
        }
    }
    return best;
}

float RidePlanner::StayWindow(const RideView& view, float heading) const {
    float limit = kStayHorizon;
    if (view.total > 0) limit = std::min(limit, view.left - kStayShortOfTiring);
    const Hazards hazards = HazardsAlong(view, heading, limit + kStayShortOfHazard);
    limit = std::min(limit, hazards.First() - kStayShortOfHazard);
    float window = 0;
    for (float delay = kStayStep; delay <= limit; delay += kStayStep) {
        if (!LookAlong(LaunchAlong(view, heading, delay), sight_, delay, view.rules).sure) break;
        window = delay;
    }
    return window;
}

RidePlanner::Stay RidePlanner::LongestStay(const RideView& view) const {
    Stay best{view.heading, StayWindow(view, view.heading)};
    for (float turn = kHeadingStep; turn <= kStayTurn; turn += kHeadingStep)
        for (const float heading : {view.heading - turn, view.heading + turn}) {
            if (std::abs(heading) > kMaxHeading) continue;
            // A turn is taken only for a clearly longer stay.
            if (const float window = StayWindow(view, heading); window > best.window + kStayStep)
                best = {heading, window};
        }
    return best;
}

} // namespace App
