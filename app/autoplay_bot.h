// A scripted finger that plays the game as a good player would. It reads the scene (the rider, the
// carriers, the obstacles, the endurance left) and only ever moves the scripted pointer: it holds while
// riding, drags to steer around obstacles and toward free carriers ahead, lifts before the carrier
// tires or hits something, taps when a carrier is lit in flight, and taps the start panel.
#pragma once

#include "engine/core/engine_system.h"

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine

namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay

namespace App {

class AutoplayBot : public engine::EngineSystem {
public:
    AutoplayBot(engine::Engine& engine, engine::ScriptedInput& finger);
    // Decides at the end of each frame; the pointer events reach the game at the next frame's start.
    void EndOfFrame() override;

    // Seconds of real time after a level ends before the bot asks the program to quit; negative: it taps
    // on to the next level instead.
    double quitAfterEnding = -1;

private:
    // Does what the tutorial's prompt on screen asks; false when no prompt shows.
    bool FollowTutorial();
    void Ride(Gameplay::Player& player, Gameplay::Rideable& carrier);
    void Seek(Gameplay::Player& player);
    void TapCentre();
    void Press(glm::vec2 at);
    void Release();
    // Degrees of heading that keep the carrier off obstacles and toward a free carrier ahead.
    float WantedHeading(const Gameplay::Rideable& carrier) const;
    bool ShouldJump(const Gameplay::Player& player, const Gameplay::Rideable& carrier) const;

    engine::Engine& engine_;
    engine::ScriptedInput& finger_;
    bool down_ = false;
    glm::vec2 pointer_{0.f};
    int framesSinceTap_ = 1000;
    double endedAt_ = -1;
};

} // namespace App
