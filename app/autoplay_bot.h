// A scripted finger that plays the game as a good player would. It reads the scene (the rider, the
// carriers, the obstacles, the endurance left) and only ever moves the scripted pointer: it holds while
// riding, drags to steer around obstacles and toward free carriers ahead, lifts before the carrier
// tires or hits something, taps when a carrier is lit in flight, and taps the start panel.
#pragma once

#include "app/bot_shop_visit.h"
#include "app/bot_sight.h"
#include "app/flight_forecast.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"

#include <algorithm>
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
    // 0: it taps on to the next level for ever.
    int runsBeforeQuit = 0;

private:
    // The ride in this frame, as the bot plans with it.
    struct RideView {
        const Gameplay::Rideable* carrier = nullptr;
        const Gameplay::SeekingState* seeking = nullptr;
        glm::vec3 rider{0.f}, position{0.f};
        float heading = 0; // degrees, 0 straight down the track
        // Degrees the rider still faces away from the carrier's heading after mounting; it glides
        // into the seat at `seatSnap` per second. The ring leads along the rider's facing.
        float facingOffset = 0, seatSnap = 10;
        float radius = 0.4f; // of the carrier's body
        float mass = 1;
        float left = 0, total = 0, warningTime = 2.5f; // endurance; total 0 while none is counted
        bool finishInReach = false;                    // this carrier carries the rider over the line
        CatchRules rules;                              // from the ring's size
        // Metres the carrier walks in the next `seconds`, slowing as it tires.
        float Travel(float seconds) const;
    };

    // While the lesson of the first level runs, does what its prompts ask; false when there is none.
    bool FollowTutorial();
    void Ride(Gameplay::Player& player, Gameplay::Rideable& carrier);
    void Seek(Gameplay::Player& player);
    void TapCentre();
    void Press(glm::vec2 at);
    void Release();
    void Steer(const Gameplay::Player& player, float heading, float wanted);

    RideView LookAtRide(const Gameplay::Player& player, const Gameplay::Rideable& carrier);
    // The heading that leads soonest to a sure catch and keeps clear of obstacles, other carriers
    // and the water.
    float PlanHeading(const RideView& view) const;
    Launch LaunchAlong(const RideView& view, float heading, float delay) const;
    // Seconds until the carrier, walking on along `heading`, would hit an obstacle (the rider falls
    // off), bump into another carrier (the rider is thrown) or reach the water's edge; each more than
    // `horizon` when it stays clear.
    struct Hazards {
        float obstacle, bump, edge;
        float First() const { return std::min({obstacle, bump, edge}); }
    };
    Hazards HazardsAlong(const RideView& view, float heading, float horizon) const;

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
