// One run of the whole game as the program boots it: a fresh save, the real level catalogue and tuning, a
// headless engine with the fixed 1/60 s clock and the scripted finger, started at a level index. The
// helpers read the scene the way a player sees it and move the finger the way a player would.
#pragma once

#include "content/game_boot.h"
#include "content/scene_list.h"
#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"
#include "gameplay/user_riding_state.h"
#include "tests/support/game_data.h"
#include "world/level_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <memory>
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

// The models and the save outlive the engine, whose teardown still reaches them.
class GameSession : protected testing_support::GameData {
public:
    // Every level is generated `trackLength` metres long instead of its tuned length, so that a run
    // takes a few seconds.
    GameSession(int level, std::uint32_t seed, float trackLength) {
        engine::Random::InitState(seed);
        assets.startLevel = level;
        auto input = std::make_unique<engine::ScriptedInput>();
        finger_ = input.get();
        engine_ =
            std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(), std::move(input));
        bootError = Content::BootGame(*engine_, assets, false);
        // The boot scene asks for its level at its first frame: the level scenes can still be rebuilt
        // with the shorter track.
        engine::SceneRegistry& registry = engine_->Scenes().Registry();
        for (int i = 0; i < Content::kLevelSceneCount; ++i) {
            engine::SceneInfo info = *registry.Find(Content::kFirstLevelScene + i);
            info.build = [build = info.build, trackLength](engine::Scene& scene) {
                build(scene);
                for (engine::GameObject* root : scene.GetRootGameObjects())
                    if (auto* generator = root->GetComponent<World::LevelGenerator>()) {
                        generator->overrideLevelLength = true;
                        generator->levelLength = trackLength;
                    }
            };
            registry.Register(std::move(info));
        }
        assets.gameModel.StateChangedEvent.Subscribe([this] {
            const Models::GameModel& m = assets.gameModel;
            changes.push_back(
                {m.State, engine::Time::RealtimeSinceStartup(), m.Money, m.LevelMoney, m.LevelMul, m.Level});
        });
    }
    ~GameSession() {
        engine_.reset();
        Controllers::GameController::INPUT_LOCK = false;
        Kernel::Singleton<Kernel::HyperLoader>::Init();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::ScriptedInput& Finger() { return *finger_; }
    Models::GameModel& Model() { return assets.gameModel; }
    const std::vector<Kernel::SceneWrapper>& Catalogue() const { return assets.levels; }
    Kernel::HyperLoader& Loader() { return *Kernel::Singleton<Kernel::HyperLoader>::Instance(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_->Frame();
    }
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Frame();
        }
        return done();
    }
    bool Ended() const {
        return assets.gameModel.State == Models::GameState::LevelCompleted ||
               assets.gameModel.State == Models::GameState::LevelFailed;
    }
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
            engine_->Find("UI")->transform().Find("SafeArea/StartView/StartScreen/TapHint");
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
            auto* user = engine_->FindObjectOfType<Controllers::UserPlayerController>(true);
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
        finger_->PointerDown(pointer_);
        held_ = true;
    }
    void Lift() {
        if (!held_) return;
        finger_->PointerUp(pointer_);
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
        finger_->PointerMove(pointer_);
        framesSinceMove_ = 0;
    }

    // The world boxes of the obstacles on the track.
    std::vector<engine::Bounds> Obstacles() {
        std::vector<engine::Bounds> boxes;
        for (engine::GameObject* obstacle : engine_->FindGameObjectsWithTag("Obstacle"))
            if (auto* box = obstacle->GetComponent<engine::BoxCollider>();
                box && obstacle->ActiveInHierarchy())
                boxes.push_back(box->WorldBounds());
        return boxes;
    }
    // Carriers a flying rider may take.
    std::vector<Gameplay::Rideable*> FreeCarriers() {
        std::vector<Gameplay::Rideable*> free;
        for (Gameplay::Rideable* carrier : engine_->FindObjectsOfType<Gameplay::Rideable>())
            if (carrier->CanRide() && !carrier->Rider()) free.push_back(carrier);
        return free;
    }

    std::string bootError;
    std::vector<StateChange> changes;

private:
    engine::ScriptedInput* finger_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<Gameplay::Player> rider_;
    glm::vec2 pointer_{0.f};
    bool held_ = false;
    int framesSinceMove_ = 0;
};

} // namespace whole_level_testing
