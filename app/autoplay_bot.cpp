#include "app/autoplay_bot.h"

#include "controllers/user_player_controller.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "gameplay/aim_target.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/seeking_state.h"
#include "gameplay/user_riding_state.h"
#include "tutorial/tutorial_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace App {

namespace {

constexpr float kLookAhead = 9.f;         // metres ahead the bot watches for obstacles
constexpr float kCarrierHalfWidth = 0.8f; // how close to the path an obstacle counts as in the way
constexpr float kMaxHeading = 35.f;
constexpr double kContinueAfter = 1.0; // seconds a player looks at the ending before tapping on
constexpr float kRingReachMin = 3.5f;  // nearest carrier distance a launch can still catch

float HeadingOf(const engine::Transform& t) {
    const glm::vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, engine::ScriptedInput& finger)
    : engine_(engine), finger_(finger) {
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
    auto* controller = engine_.FindObjectOfType<Controllers::GameController>();
    if (!controller || !controller->gameModel) return;
    const Models::GameState state = controller->gameModel->State;
    if (state == Models::GameState::LevelCompleted || state == Models::GameState::LevelFailed) {
        if (endedAt_ < 0) endedAt_ = engine_.Time().unscaledTime;
        const double since = engine_.Time().unscaledTime - endedAt_;
        if (quitAfterEnding >= 0) {
            Release();
            if (since >= quitAfterEnding) engine_.RequestQuit();
        } else if (since < kContinueAfter) {
            Release();
        } else {
            TapCentre(); // on to the next level, or the same one again
        }
        return;
    }
    endedAt_ = -1;
    if ((state == Models::GameState::StartMenu || state == Models::GameState::Game) && FollowTutorial())
        return;
    if (state == Models::GameState::StartMenu) return TapCentre();
    if (state != Models::GameState::Game) return Release();

    auto* user = engine_.FindObjectOfType<Controllers::UserPlayerController>();
    Gameplay::Player* player = user ? user->gameObject().GetComponent<Gameplay::Player>() : nullptr;
    if (!player || !player->stateMachine) return;
    Gameplay::PlayerStateMachine& machine = *player->stateMachine;
    if (machine.IsState(machine.seekingState)) return Seek(*player);
    if (machine.IsState(machine.ridingState) && player->Rideable()) return Ride(*player, *player->Rideable());
}

bool AutoplayBot::FollowTutorial() {
    auto* lesson = engine_.FindObjectOfType<Tutorials::TutorialView>();
    if (!lesson || !lesson->IsVisible()) return false;
    const auto shown = [](const engine::Transform* prompt) {
        return prompt && prompt->gameObject().ActiveInHierarchy();
    };
    if (shown(lesson->Release)) {
        Release();
    } else if (shown(lesson->TouchAndHold) || shown(lesson->Hold)) {
        if (!down_) Press({engine_.ScreenWidth() * 0.5f, engine_.ScreenHeight() * 0.6f});
    } else {
        return false;
    }
    return true;
}

void AutoplayBot::Ride(Gameplay::Player& player, Gameplay::Rideable& carrier) {
    if (!down_)
        return Press(pointer_.x > 0 ? pointer_
                                    : glm::vec2(engine_.ScreenWidth() * 0.5f, engine_.ScreenHeight() * 0.6f));
    if (ShouldJump(player, carrier)) return Release();

    // The riding state turns toward drag x sensitivity; dragging a little each frame holds a heading.
    const auto* riding = dynamic_cast<const Gameplay::UserRidingState*>(player.stateMachine->ridingState);
    const float sensitivity = riding ? riding->sensitivity : 1500.f;
    const float error = WantedHeading(carrier) - HeadingOf(carrier.transform());
    if (std::abs(error) < 2.f) return;
    const float wantedDrag = std::clamp(error, -kMaxHeading, kMaxHeading) / sensitivity; // normalised units
    const float pixels = wantedDrag * engine_.ScreenWidth() * 0.5f;
    const float x = std::clamp(pointer_.x + pixels, 2.f, engine_.ScreenWidth() - 2.f);
    if (x == pointer_.x) return;
    pointer_.x = x;
    finger_.PointerMove(pointer_);
}

float AutoplayBot::WantedHeading(const Gameplay::Rideable& carrier) const {
    const glm::vec3 at = carrier.transform().Position();
    // Dodge the nearest obstacle in the way: steer to the side with the track's centre.
    float nearest = kLookAhead;
    float dodge = 0;
    for (engine::GameObject* obstacle : engine::Engine::Current().FindGameObjectsWithTag("Obstacle")) {
        const glm::vec3 p = obstacle->transform().Position();
        const float ahead = p.z - at.z;
        if (ahead < 0.5f || ahead > nearest) continue;
        const float halfWidth = 0.5f * std::max(1.f, obstacle->transform().LossyScale().x);
        if (std::abs(p.x - at.x) > halfWidth + kCarrierHalfWidth + 0.6f) continue;
        nearest = ahead;
        const float side = p.x > at.x || (p.x == at.x && at.x < 0) ? -1.f : 1.f;
        dodge = side * kMaxHeading;
    }
    if (dodge != 0) return dodge;
    // Otherwise head for the nearest free carrier ahead, to have one in reach when this one tires.
    float best = 1e9f, heading = 0;
    for (const Gameplay::Rideable* other :
         engine::Engine::Current().FindObjectsOfType<Gameplay::Rideable>()) {
        if (other == &carrier || !other->CanRide()) continue;
        const glm::vec3 d = other->transform().Position() - at;
        // Only carriers the flight's ring can reach: the ring starts a few metres out.
        if (d.z < kRingReachMin || d.z > 14) continue;
        if (const float distance = glm::length(d); distance < best) {
            best = distance;
            heading = glm::degrees(std::atan2(d.x, d.z));
        }
    }
    // Drift back toward the middle of the track when nothing calls.
    if (best > 1e8f) heading = std::clamp(-at.x * 6.f, -20.f, 20.f);
    return std::clamp(heading, -kMaxHeading, kMaxHeading);
}

bool AutoplayBot::ShouldJump(const Gameplay::Player& player, const Gameplay::Rideable& carrier) const {
    const auto* endurance = engine_.FindObjectOfType<Gameplay::EnduranceGlobalObject>();
    const glm::vec3 at = carrier.transform().Position();
    const glm::vec3 forward = carrier.transform().Forward();

    // Lift before the carrier hits an obstacle it cannot turn away from in time.
    for (engine::GameObject* obstacle : engine::Engine::Current().FindGameObjectsWithTag("Obstacle")) {
        const glm::vec3 d = obstacle->transform().Position() - at;
        const float ahead = glm::dot(d, forward);
        const float across = std::abs(d.x * forward.z - d.z * forward.x);
        const float halfWidth = 0.5f * std::max(1.f, obstacle->transform().LossyScale().x);
        if (ahead > 0 && ahead < 2.2f && across < halfWidth + kCarrierHalfWidth) return true;
    }
    // Lift before it tires, while a free carrier is ahead to land on.
    const auto* seeking = dynamic_cast<const Gameplay::SeekingState*>(player.stateMachine->seekingState);
    const float reach = (seeking ? seeking->aimOffset : 4.5f) + 5.f;
    bool carrierAhead = false;
    for (const Gameplay::Rideable* other :
         engine::Engine::Current().FindObjectsOfType<Gameplay::Rideable>()) {
        if (other == &carrier || !other->CanRide()) continue;
        const glm::vec3 d = other->transform().Position() - at;
        const float ahead = glm::dot(d, forward);
        const float across = std::abs(d.x * forward.z - d.z * forward.x);
        if (ahead > kRingReachMin - 0.5f && ahead < reach && across < 1.5f) carrierAhead = true;
    }
    if (!endurance || !endurance->IsActive()) return false;
    const float left = endurance->TimeLeft();
    // Near the finish, stay on if this carrier can still carry the rider across the line.
    if (const engine::GameObject* finish = engine::Engine::Current().FindWithTag("Finish")) {
        const float toFinish = finish->transform().Position().z - at.z;
        if (toFinish > 0 && toFinish < left * carrier.rideSpeed * 0.6f) return false;
    }
    if (left < 0.35f) return true;
    return carrierAhead && left < 0.5f * endurance->TotalTime();
}

void AutoplayBot::Seek(Gameplay::Player& player) {
    if (down_) return Release(); // a grab needs a fresh press
    const auto* seeking = dynamic_cast<const Gameplay::SeekingState*>(player.stateMachine->seekingState);
    if (!seeking || !seeking->aimTarget) return;
    const glm::vec3 p = player.transform().Position();
    const glm::vec3 f = player.transform().Forward();
    const glm::vec3 aim(p.x + f.x * seeking->aimOffset, 0, p.z + f.z * seeking->aimOffset);
    for (const Gameplay::Rideable* carrier :
         engine::Engine::Current().FindObjectsOfType<Gameplay::Rideable>()) {
        if (!carrier->CanRide()) continue;
        if (glm::distance(carrier->transform().Position(), aim) < seeking->aimTarget->radius * 0.9f)
            return Press(pointer_);
    }
}

} // namespace App
