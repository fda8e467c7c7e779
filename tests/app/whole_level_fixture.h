// One run of the whole game as the program boots it: a fresh save, the real level catalogue and tuning, a
// headless engine with the fixed 1/60 s clock and the scripted finger, started at a level index. The
// helpers read the scene the way a player sees it and move the finger the way a player would.
#pragma once

#include "core/hyper_loader.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"
#include "gameplay/user_riding_state.h"
#include "support/headless_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace whole_level_testing {

// A change of the game's state: the real time it happened at, and the purse and level index then.
struct StateChange {
    Models::GameState state;
    double at;
    int money, levelMoney, levelMul, level;
};

// The headless game with every state change kept, and a player's eyes and finger.
class GameSession : public support::HeadlessGame {
public:
    // Every level is generated `trackLength` metres long instead of its tuned length, so that a run
    // takes a few seconds; without one, as long as it is tuned.
    GameSession(int level, std::uint32_t seed, std::optional<float> trackLength)
        : HeadlessGame(level, seed, trackLength) {
        Model().StateChangedEvent.Subscribe([this] {
            const Models::GameModel& m = Model();
            changes.push_back(
                {m.State, engine::Time::RealtimeSinceStartup(), m.Money, m.LevelMoney, m.LevelMul, m.Level});
        });
    }

    Kernel::HyperLoader& Loader() { return *Kernel::Singleton<Kernel::HyperLoader>::Instance(); }
    // The last change into `state`, if any.
    std::optional<StateChange> LastChangeTo(Models::GameState state) const {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (it->state == state) return *it;
        return std::nullopt;
    }

    bool ReachStartMenu() {
        return RunUntil([this] { return Model().State == Models::GameState::StartMenu; }, 10 * 60);
    }
    // Taps the start screen's hint, as a player does to begin the level.
    void TapToBegin() {
        engine::Transform* hint =
            Engine().Find("UI")->transform().Find("SafeArea/StartView/StartScreen/TapHint");
        ASSERT_NE(hint, nullptr);
        const glm::vec2 at =
            hint->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        Finger().PointerDown(at);
        Step();
        Finger().PointerUp(at);
        Step();
    }

    // The user's rider; null before the first level has loaded. A level load brings a new one.
    Gameplay::Player* Rider() {
        if (!rider_) {
            // A drowned rider is switched off but still the one of the run.
            auto* user = Engine().FindObjectOfType<Controllers::UserPlayerController>(true);
            rider_ = user ? user->gameObject().GetComponent<Gameplay::Player>() : nullptr;
        }
        return rider_.Get();
    }
    Gameplay::PlayerStateMachine& Machine() { return *Rider()->stateMachine; }
    bool InState(Gameplay::PlayerStateBase* state) {
        Gameplay::Player* rider = Rider();
        return rider && rider->stateMachine->IsState(state);
    }
    bool Riding() {
        Gameplay::Player* rider = Rider();
        return rider && rider->Rideable() && InState(rider->stateMachine->ridingState);
    }
    bool Seeking() {
        Gameplay::Player* rider = Rider();
        return rider && InState(rider->stateMachine->seekingState);
    }

    // The finger: held where a thumb rests, lifted, moved sideways.
    bool Held() const { return held_; }
    void Hold() {
        if (held_) return;
        pointer_ = {Engine().ScreenWidth() * 0.5f, Engine().ScreenHeight() * 0.6f};
        Finger().PointerDown(pointer_);
        held_ = true;
    }
    void Lift() {
        if (!held_) return;
        Finger().PointerUp(pointer_);
        held_ = false;
    }

    // Degrees from straight down the track, positive to the right.
    static float HeadingOf(const glm::vec3& forward) {
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    // Drags the held finger so the ridden carrier turns toward `wanted`. The ride eases its heading a step
    // toward the drag of each frame and drifts back only after the finger has rested a moment, so a
    // player moves a little now and then to hold a turn.
    void Steer(float wanted) {
        Gameplay::Player* rider = Rider();
        if (!held_ || !rider || !rider->Rideable()) return;
        const auto* riding = dynamic_cast<const Gameplay::UserRidingState*>(rider->stateMachine->ridingState);
        if (!riding) return;
        ++framesSinceMove_;
        wanted = std::clamp(wanted, -riding->maxSteerAngle, riding->maxSteerAngle);
        const float heading = HeadingOf(rider->Rideable()->transform().Forward());
        if (std::abs(wanted - heading) < 1.f && framesSinceMove_ < 8) return;
        const float ease = riding->steerSpeed / 60.f;
        const float target = heading + (wanted - heading) / ease;
        const float x = pointer_.x + target / riding->sensitivity * Engine().ScreenWidth() * 0.5f;
        pointer_.x = std::clamp(x, 0.f, static_cast<float>(Engine().ScreenWidth()));
        Finger().PointerMove(pointer_);
        framesSinceMove_ = 0;
    }

    // The world boxes of the obstacles on the track.
    std::vector<engine::Bounds> Obstacles() {
        std::vector<engine::Bounds> boxes;
        for (engine::GameObject* obstacle : Engine().FindGameObjectsWithTag("Obstacle"))
            if (auto* box = obstacle->GetComponent<engine::BoxCollider>();
                box && obstacle->ActiveInHierarchy())
                boxes.push_back(box->WorldBounds());
        return boxes;
    }
    // Carriers a flying rider may take.
    std::vector<Gameplay::Rideable*> FreeCarriers() {
        std::vector<Gameplay::Rideable*> free;
        for (Gameplay::Rideable* carrier : Engine().FindObjectsOfType<Gameplay::Rideable>())
            if (carrier->CanRide() && !carrier->Rider()) free.push_back(carrier);
        return free;
    }

    std::vector<StateChange> changes;

private:
    engine::Ref<Gameplay::Player> rider_;
    glm::vec2 pointer_{0.f};
    bool held_ = false;
    int framesSinceMove_ = 0;
};

} // namespace whole_level_testing
