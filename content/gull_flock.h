// A few gulls gliding toward the rider beside the track, out of the haze ahead and past her.
// Each gull flies on its own (MoveForward); once the flock is well behind the camera, GullFlock
// switches its "Flock" object off and on again, and each switching on carries it 50 metres ahead
// (LocalMoveFx), until it is far enough ahead to come round again.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Content {

class GullFlock : public engine::Behaviour {
public:
    static constexpr float kBehind = 15; // metres behind the camera at which the flock goes round
    static constexpr float kAhead = 90;  // metres ahead of the camera it comes back to, at least
    static constexpr int kMaxLaps = 8;   // switchings a frame (a camera far away stops here)

    engine::GameObject* flock = nullptr; // the child that carries LocalMoveFx and the gulls

    void LateUpdate() override;

private:
    // Metres from the camera to the flock's leading gull, along the track (negative behind it).
    float Lead(float cameraZ) const;
};

// The flock "Gulls" at `at` in `parent`'s space, facing along the track; its gulls start 50 metres
// further on, where switching the flock on for the first time carries them.
GullFlock* AddGullFlock(engine::Transform& parent, const glm::vec3& at);

} // namespace Content
