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
#include <optional>
#include <string>

namespace App {

namespace {

constexpr double kQuitAfter = 1.0;        // seconds after the last ending before the bot asks to quit
constexpr float kHeadingTolerance = 1.5f; // degrees off the planned heading the finger lets pass
// The share of the ring's radius within which the bot counts on a grab: carriers sidestep in the crowd,
// and a forecast that only grazes the ring misses as often as it hits.
constexpr float kSureCatchShare = 0.65f;
constexpr float kMountSettle = 0.15f; // seconds after mounting before a release counts as a jump
// Coins per metre by which a carrier coming later in a flight must pay more than the lit one for the
// finger to let the lit one pass: a heavy carrier pays about 0.6, the others about 0.2.
constexpr float kClearlyMorePerMetre = 0.2f;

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

} // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, engine::ScriptedInput& finger)
    : screens(engine, finger), engine_(engine), finger_(finger), shopVisit_(engine, finger) {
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
    if (state == Models::GameState::LevelCompleted || state == Models::GameState::LevelFailed ||
        state == Models::GameState::ItemUnlocked)
        return PlayLevelEnd(state);
    if (screens.Play(state)) return; // a finished ad closed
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

void AutoplayBot::PlayLevelEnd(Models::GameState state) {
    Release();
    if (state != Models::GameState::ItemUnlocked && endedAt_ < 0) {
        endedAt_ = engine_.Time().unscaledTime;
        ++runsEnded_;
    }
    if (runsBeforeQuit > 0 && runsEnded_ >= runsBeforeQuit) {
        if (engine_.Time().unscaledTime - endedAt_ >= kQuitAfter) engine_.RequestQuit();
    } else {
        screens.Play(state); // on to the next level, or the same one again
    }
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

CatchRules AutoplayBot::RulesOf(const Gameplay::SeekingState* seeking) {
    CatchRules rules;
    if (seeking && seeking->aimTarget) {
        rules.catchRadius = seeking->aimTarget->Radius() * kSureCatchShare;
        rules.litRadius = seeking->aimTarget->Radius() + 0.4f;
    }
    if (const auto* endurance = Cached(endurance_))
        rules.warningTime = std::max(endurance->warningTime, 0.01f);
    return rules;
}

RideView AutoplayBot::LookAtRide(const Gameplay::Player& player, const Gameplay::Rideable& carrier) {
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
        view.total = std::max(endurance->TotalTime(), 0.01f);
        // On the frame of a mount the bar still shows what the last ride had left.
        view.left = std::min(endurance->TimeLeft(), view.total);
    }
    view.rules = RulesOf(view.seeking);
    view.warningTime = view.rules.warningTime;
    view.finishInReach = view.total > 0 && sight_.FinishZ() - view.position.z < view.Travel(view.left) - 0.5f;
    return view;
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
        LookAlong(planner_.LaunchAlong(view, view.heading, 0), sight_, 0, view.rules).sure;
    if (settled) {
        // A ride pays while it lasts: with a sure catch in hand the rider stays on as long as the catch
        // holds and staying still earns a coin, and leaves for it before either runs out.
        if (catchNow && !view.finishInReach) {
            const RidePlanner::Stay stay = planner_.LongestStay(view);
            if (view.CoinsWithin(stay.window) == 0) {
                Note(engine_, "leaves at z " + Metres(view.position.z) + " for " +
                                  catchNow->carrier->carrier->gameObject().Name() + " in " +
                                  Metres(catchNow->after) + " s, " + Metres(view.left) +
                                  " s of ride left, the catch holds " + Metres(stay.window) + " s");
                return Release();
            }
            return Steer(player, view.heading, stay.heading);
        }
        const Hazards straight = planner_.HazardsAlong(view, view.heading, 0.5f);
        // Nothing to catch, but staying on means a crash: a throw into the unknown is the better bet.
        if (!catchNow && straight.obstacle < 0.15f) {
            Note(engine_, "leaves at z " + Metres(view.position.z) + " before a crash, nothing to catch");
            return Release();
        }
    }
    Steer(player, view.heading, planner_.PlanHeading(view));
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
    // Carriers that appeared past the finish line can carry the rider nowhere.
    if (!seen || seen->ridden || seen->position.z >= sight_.FinishZ()) return;
    // The lit carrier is taken unless a better catch comes into the ring later in this flight: one that
    // pays clearly more along the track, or any good one when this one runs into an obstacle or tires
    // just short of the line (still better than the floor when nothing else comes).
    Launch flight;
    flight.from = p;
    flight.velocity = player.body ? player.body->Velocity() : glm::vec3(0.f);
    flight.forward = f;
    flight.aimOffset = seeking->aimOffset;
    flight.gravity = engine::Physics::Gravity().y;
    const CatchRules rules = RulesOf(seeking);
    const bool worth = WorthTaking(*seen, seen->position, sight_, rules);
    if (const std::optional<Catch> later = LookAlong(flight, sight_, 0, rules, lit).sure;
        later && (!worth || later->carrier->CoinsPerMetre() > seen->CoinsPerMetre() + kClearlyMorePerMetre)) {
        Note(engine_, "lets " + lit->gameObject().Name() + " pass for " +
                          later->carrier->carrier->gameObject().Name() + " in " + Metres(later->after) +
                          " s");
        return;
    }
    Note(engine_, "grabs " + lit->gameObject().Name() + " at z " + Metres(lit->transform().Position().z));
    Press(pointer_);
}

} // namespace App
