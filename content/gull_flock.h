// A few gulls gliding toward the rider beside the track, out of the haze ahead and past her.
// Each gull flies on its own (MoveForward); once the flock is well behind the camera, GullFlock
// carries its "Flock" object 50 metres ahead at a time (LocalMoveFx, as switching it on does) until it
// is far enough ahead to come round again, the gulls' bodies placed there with it: nothing is made
// again.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine
namespace World {
class LocalMoveFx;
}

namespace Content {

class GullFlock : public engine::Behaviour {
public:
    static constexpr float kBehind = 15; // metres behind the camera at which the flock goes round
    static constexpr float kAhead = 90;  // metres ahead of the camera it comes back to, at least
    static constexpr int kMaxLaps = 8;   // switchings a frame (a camera far away stops here)

    engine::GameObject* flock = nullptr; // the child that carries LocalMoveFx and the gulls

    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Rigidbody*> bodies_; // the gulls'
    World::LocalMoveFx* move_ = nullptr;
    // Metres from the camera to the flock's leading gull, along the track (negative behind it).
    float Lead(float cameraZ) const;
};

// The flock "Gulls" at `at` in `parent`'s space, facing along the track; its gulls start 50 metres
// further on, where switching the flock on for the first time carries them.
GullFlock* AddGullFlock(engine::Transform& parent, const glm::vec3& at);

} // namespace Content
