#include "app/autoplay_bot.h"

#include "app/flight_forecast.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/aim_target.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/riding_state.h"
#include "gameplay/seeking_state.h"
#include "gameplay/user_player_controller.h"
#include "gameplay/user_riding_state.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace App {

namespace {

constexpr double kContinueAfter = 1.0; // seconds a player looks at the ending before tapping on
constexpr float kMaxHeading = 40.f;    // degrees the bot steers at most, short of the carrier's limit
constexpr float kHeadingStep = 5.f;
constexpr float kHeadingTolerance = 1.5f; // degrees off the planned heading the finger lets pass
constexpr float kMargin = 0.15f;          // metres kept between a carrier's body and what it could hit
constexpr float kTrackEdge = 4.f;         // |x| past which a carrier is about to leave the track
constexpr float kLookAhead = 1.6f;        // seconds of riding the bot plans ahead
constexpr float kPathStep = 0.05f;
// The share of the ring's radius within which the bot counts on a grab: carriers sidestep in the crowd,
// and a forecast that only grazes the ring misses as often as it hits.
constexpr float kSureCatchShare = 0.65f;
constexpr float kMountSettle = 0.15f; // seconds after mounting before a release counts as a jump
// Moments along a planned heading at which a launch is tried out.
constexpr float kLaunchDelays[] = {0.f, 0.2f, 0.4f, 0.7f, 1.0f, 1.4f, 1.9f, 2.5f, 3.2f, 4.0f};
constexpr float kFarMiss = 8.f; // metres past which how far a free carrier passes the ring no longer counts

// A line on the debug log (--verbose) saying what the bot did and why, stamped with the game time.
void Note(engine::Engine& engine, const std::string& what) {
    if (engine::Log::MinLevel() != engine::LogLevel::Debug) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "bot %.2f: ", engine.Time().time);
    engine::Log::Debug(stamp + what);
}

std::string Metres(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

float HeadingOf(const glm::vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::vec3 Direction(float headingDegrees) {
    const float r = glm::radians(headingDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

} // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, engine::ScriptedInput& finger)
    : engine_(engine), finger_(finger), shopVisit_(engine, finger) {
    pointer_ = {engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f};
}

void AutoplayBot::Press(glm::vec2 at) {
    pointer_ = at;
    finger_.PointerDown(at);
    down_ = true;
}

void AutoplayBot::Release() {
    if (!down_) return;
    finger_.PointerUp(pointer_);
    down_ = false;
}

void AutoplayBot::TapCentre() {
    if (down_) {
        Release();
        return;
    }
    if (++framesSinceTap_ < 20) return;
    Press({engine_.ScreenWidth() * 0.5f, engine_.ScreenHeight() * 0.45f});
    framesSinceTap_ = 0;
}

void AutoplayBot::EndOfFrame() {
    auto* controller = Cached(controller_);
    if (!controller || !controller->gameModel) return;
    const Models::GameState state = controller->gameModel->State;
    if (state == Models::GameState::LevelCompleted || state == Models::GameState::LevelFailed) {
        if (endedAt_ < 0) {
            endedAt_ = engine_.Time().unscaledTime;
            ++runsEnded_;
        }
        const double since = engine_.Time().unscaledTime - endedAt_;
        if (runsBeforeQuit > 0 && runsEnded_ >= runsBeforeQuit) {
            Release();
            if (since >= kContinueAfter) engine_.RequestQuit();
        } else if (since < kContinueAfter) {
            Release();
        } else {
            TapCentre(); // on to the next level, or the same one again
        }
        return;
    }
    endedAt_ = -1;
    // Only the first level teaches; elsewhere there is no lesson to look for.
    const bool lesson = controller->gameModel->Level == 0;
    if (lesson && (state == Models::GameState::StartMenu || state == Models::GameState::Game) &&
        FollowTutorial())
        return;
    if (!down_ && shopVisit_.Drive(*controller)) return;
    if (state == Models::GameState::StartMenu) return TapCentre();
    if (state != Models::GameState::Game) return Release();

    auto* user = Cached(user_);
    Gameplay::Player* player = user ? user->gameObject().GetComponent<Gameplay::Player>() : nullptr;
    if (!player || !player->stateMachine) return;
    sight_.Look(engine_);
    Gameplay::PlayerStateMachine& machine = *player->stateMachine;
    if (machine.IsState(machine.seekingState)) return Seek(*player);
    if (machine.IsState(machine.ridingState) && player->Rideable()) return Ride(*player, *player->Rideable());
}

bool AutoplayBot::FollowTutorial() {
    const auto* tutorial = engine_.FindObjectOfType<Tutorials::Tutorial>();
    if (!tutorial || tutorial->Steps().empty()) return false;
    // While the lesson runs the finger does what its prompts ask and nothing else: a finger that
    // pressed again when the prompt went away would skip the lesson's rhythm.
    const auto* lesson = tutorial->View;
    if (!lesson || !lesson->IsVisible()) return true;
    const auto shown = [](const engine::Transform* prompt) {
        return prompt && prompt->gameObject().ActiveInHierarchy();
    };
    if (shown(lesson->Release))
        Release();
    else if ((shown(lesson->TouchAndHold) || shown(lesson->Hold)) && !down_)
        Press({engine_.ScreenWidth() * 0.5f, engine_.ScreenHeight() * 0.6f});
    return true;
}

AutoplayBot::RideView AutoplayBot::LookAtRide(const Gameplay::Player& player,
                                              const Gameplay::Rideable& carrier) {
    RideView view;
    view.carrier = &carrier;
    view.rider = player.transform().Position();
    view.position = carrier.transform().Position();
    view.heading = HeadingOf(carrier.transform().Forward());
    view.facingOffset = std::remainder(HeadingOf(player.transform().Forward()) - view.heading, 360.f);
    if (const auto* riding = dynamic_cast<const Gameplay::RidingState*>(player.stateMachine->ridingState))
        view.seatSnap = riding->snapSpeed;
    if (carrier.agent) view.radius = carrier.agent->radius;
    view.seeking = dynamic_cast<const Gameplay::SeekingState*>(player.stateMachine->seekingState);
    view.mass = std::max(player.body ? player.body->Mass() : 1.f, 0.01f);
    if (const auto* endurance = Cached(endurance_); endurance && endurance->IsActive()) {
        view.left = endurance->TimeLeft();
        view.total = std::max(endurance->TotalTime(), 0.01f);
        view.warningTime = std::max(endurance->warningTime, 0.01f);
    }
    if (view.seeking && view.seeking->aimTarget) {
        view.rules.catchRadius = view.seeking->aimTarget->Radius() * kSureCatchShare;
        view.rules.litRadius = view.seeking->aimTarget->Radius() + 0.4f;
    }
    view.finishInReach = view.total > 0 && sight_.FinishZ() - view.position.z < view.Travel(view.left) - 0.5f;
    return view;
}

float AutoplayBot::RideView::Travel(float seconds) const {
    // Full speed until the endurance warning window, then slowing linearly to 0.4 of it as the
    // carrier tires, and 0.4 after.
    const float fullUntil = std::max(left - warningTime, 0.f);
    const float full = std::min(seconds, fullUntil);
    const float tiringUntil = std::min(seconds, left);
    float tiring = 0;
    if (tiringUntil > fullUntil)
        tiring = ((left - fullUntil) * (left - fullUntil) - (left - tiringUntil) * (left - tiringUntil)) /
                 (2 * warningTime);
    return carrier->rideSpeed * (0.4f * seconds + 0.6f * (full + tiring));
}

Launch AutoplayBot::LaunchAlong(const RideView& view, float heading, float delay) const {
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

AutoplayBot::Hazards AutoplayBot::HazardsAlong(const RideView& view, float heading, float horizon) const {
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

float AutoplayBot::PlanHeading(const RideView& view) const {
    // Hazards further ahead than the plan's horizon only bound how late a launch can come.
    const float reach = view.total > 0
                            ? std::clamp(view.left, kLookAhead, kLaunchDelays[std::size(kLaunchDelays) - 1])
                            : kLookAhead;
    float bestScore = -1e9f, best = 0;
    for (float heading = -kMaxHeading; heading <= kMaxHeading; heading += kHeadingStep) {
        const float hazard = HazardsAlong(view, heading, reach).First();
        std::optional<float> catchAt;
        float nearestFree = std::numeric_limits<float>::infinity();
        if (!view.finishInReach)
            for (const float delay : kLaunchDelays) {
                if (delay >= hazard - 0.05f || (view.total > 0 && delay > view.left)) break;
                const Outlook outlook =
                    LookAlong(LaunchAlong(view, heading, delay), sight_, delay, view.rules);
                nearestFree = std::min(nearestFree, outlook.nearestFree);
                if (outlook.sure) {
                    catchAt = delay;
                    break;
                }
            }
        float score = -0.2f * std::abs(heading - view.heading) - 0.1f * std::abs(heading);
        // Without a catch in reach, the heading that brings a free carrier nearest the ring's path
        // sets the rider up for one.
        score += catchAt ? 100 - 20 * *catchAt : -3 * std::min(nearestFree, kFarMiss);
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

void AutoplayBot::Ride(Gameplay::Player& player, Gameplay::Rideable& carrier) {
    if (&carrier != ridden_) {
        ridden_ = &carrier;
        mountedAt_ = engine_.Time().time;
    }
    if (!down_) return Press(glm::vec2(engine_.ScreenWidth() * 0.5f, engine_.ScreenHeight() * 0.6f));
    const RideView view = LookAtRide(player, carrier);
    rideLeft_ = view.left;
    const bool settled = engine_.Time().time - mountedAt_ > kMountSettle;
    const std::optional<Catch> catchNow =
        LookAlong(LaunchAlong(view, view.heading, 0), sight_, 0, view.rules).sure;
    if (settled) {
        // Every ride ends in a tired carrier or a bump, often before a second chance comes: a sure
        // catch is taken at once.
        if (catchNow && !view.finishInReach) {
            Note(engine_, "leaves at z " + Metres(view.position.z) + " for " +
                              catchNow->carrier->carrier->gameObject().Name() + " in " +
                              Metres(catchNow->after) + " s, " + Metres(view.left) + " s of ride left");
            return Release();
        }
        const Hazards straight = HazardsAlong(view, view.heading, 0.5f);
        // Nothing to catch, but staying on means a crash: a throw into the unknown is the better bet.
        if (!catchNow && straight.obstacle < 0.15f) {
            Note(engine_, "leaves at z " + Metres(view.position.z) + " before a crash, nothing to catch");
            return Release();
        }
    }
    Steer(player, view.heading, PlanHeading(view));
}

void AutoplayBot::Steer(const Gameplay::Player& player, float heading, float wanted) {
    // In each frame the riding state moves its heading a share (frame time x steer speed) of the way
    // toward the finger's movement times the sensitivity; a resting finger holds the heading for a
    // moment and then lets it drift back to straight. A finger that moved on every frame to hold a
    // turn would soon reach the screen's edge, so it moves only to correct the heading: one move
    // that lands on the wanted heading in the next frame.
    const auto* riding = dynamic_cast<const Gameplay::UserRidingState*>(player.stateMachine->ridingState);
    const float sensitivity = riding ? riding->sensitivity : 1500.f;
    const float steerSpeed = riding ? riding->steerSpeed : 10.f;
    const float error = wanted - heading;
    if (std::abs(error) < kHeadingTolerance) return;
    // The next frame's step, at the time scale in force now (a grab has just ended the slow motion).
    const double step = engine_.Time().unscaledDeltaTime * engine_.Time().timeScale;
    const float share = std::clamp(static_cast<float>(step) * steerSpeed, 0.05f, 1.f);
    const float drag = (heading + error / share) / sensitivity; // in the input's units: half screens
    const float x =
        std::clamp(pointer_.x + drag * engine_.ScreenWidth() * 0.5f, 2.f, engine_.ScreenWidth() - 2.f);
    if (x == pointer_.x) return;
    pointer_.x = x;
    finger_.PointerMove(pointer_);
}

void AutoplayBot::Seek(Gameplay::Player& player) {
    if (ridden_) {
        // Still holding as the flight starts: the game ended the ride, not the finger.
        if (down_)
            Note(engine_, std::string("the ride ended: ") +
                              (rideLeft_ < 0.05f ? "the carrier tired"
                                                 : "bumped off, " + Metres(rideLeft_) + " s left"));
        ridden_ = nullptr;
    }
    if (down_) return Release(); // a grab needs a fresh press
    const auto* seeking = dynamic_cast<const Gameplay::SeekingState*>(player.stateMachine->seekingState);
    if (!seeking) return;
    const glm::vec3 p = player.transform().Position();
    const glm::vec3 f = player.transform().Forward();
    const glm::vec3 aim(p.x + f.x * seeking->aimOffset, 0, p.z + f.z * seeking->aimOffset);
    // Grabbing a carrier that already has a rider knocks that rider off and loses the level.
    const Gameplay::Rideable* lit = seeking->FindTarget(aim);
    const SeenCarrier* seen = lit ? sight_.Find(lit) : nullptr;
    if (seen && !seen->ridden) {
        Note(engine_, "grabs " + lit->gameObject().Name() + " at z " + Metres(lit->transform().Position().z));
        Press(pointer_);
    }
}

} // namespace App
