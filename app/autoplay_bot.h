// A scripted finger that plays the game as a good player would. It reads the scene (the rider, the
// carriers, the obstacles, the endurance left) and only ever moves the scripted pointer: it holds while
// riding, drags to steer around obstacles and toward free carriers ahead, stays on while the ride pays
// and a sure catch stays in reach, lifts for that catch before it or the ride runs out, taps when a
// carrier worth it is lit in flight, and taps the start panel; the screens after a level it plays
// through BotScreens.
#pragma once

#include "app/bot_screens.h"
#include "app/bot_shop_visit.h"
#include "app/bot_sight.h"
#include "app/ride_planner.h"
#include "app/ride_view.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"

#include <glm/vec2.hpp>

namespace engine {
class ScriptedInput;
}

namespace Controllers {
class GameController;
class UserPlayerController;
} // namespace Controllers
namespace Gameplay {
class EnduranceGlobalObject;
class Player;
class Rideable;
class SeekingState;
} // namespace Gameplay

namespace App {

class AutoplayBot : public engine::EngineSystem {
public:
    AutoplayBot(engine::Engine& engine, engine::ScriptedInput& finger);
    // Decides at the end of each frame; the pointer events reach the game at the next frame's start.
    void EndOfFrame() override;

    // After this many level endings the bot asks the program to quit, a second after the last one;
    // 0: it plays on from level to level for ever.
    int runsBeforeQuit = 0;
    // The hand on the level-end screens.
    BotScreens screens;

private:
    // After a win or a loss, and on the unlock screen: plays the screen through BotScreens (or quits a
    // second after the last run).
    void PlayLevelEnd(Models::GameState state);
    // While the lesson of the first level runs, does what its prompts ask; false when there is none.
    bool FollowTutorial();
    void Ride(Gameplay::Player& player, Gameplay::Rideable& carrier);
    void Seek(Gameplay::Player& player);
    void TapCentre();
    void Press(glm::vec2 at);
    void Release();
    void Steer(const Gameplay::Player& player, float heading, float wanted);

    RideView LookAtRide(const Gameplay::Player& player, const Gameplay::Rideable& carrier);
    // What the ring of the user's rider takes, from its size.
    CatchRules RulesOf(const Gameplay::SeekingState* seeking);

    // The scene's one object of its kind, searched for again only once the level that held it is gone.
    template <class T> T* Cached(engine::Ref<T>& ref) {
        if (!ref) ref = engine_.FindObjectOfType<T>(true);
        return ref.Get();
    }

    engine::Engine& engine_;
    engine::Ref<Controllers::GameController> controller_;
    engine::Ref<Controllers::UserPlayerController> user_;
    engine::Ref<Gameplay::EnduranceGlobalObject> endurance_;
    engine::ScriptedInput& finger_;
    BotSight sight_;
    BotShopVisit shopVisit_;
    RidePlanner planner_{sight_};
    bool down_ = false;
    glm::vec2 pointer_{0.f};
    int framesSinceTap_ = 1000;
    double endedAt_ = -1;
    int runsEnded_ = 0;
    double mountedAt_ = 0;
    const Gameplay::Rideable* ridden_ = nullptr; // the carrier of the current ride
    float rideLeft_ = 0;                         // its endurance at the last look
};

} // namespace App
