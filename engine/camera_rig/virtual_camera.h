// A virtual camera: a pose and lens the camera brain may show, chosen by priority.
//
// It places itself at an offset from its Follow target (damped per axis), aims at its LookAt target
// (damped, with the target held at a screen position) and adds its noise. Without Follow it stays
// where its transform is; without LookAt it keeps its transform's rotation. Only enabled cameras on
// active objects are candidates. The brain steps it once a frame after LateUpdate.
#pragma once

#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/camera_state.h"
#include "engine/camera_rig/transform_ref.h"
#include "engine/core/behaviour.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class VirtualCamera : public Behaviour {
public:
    // The frame the follow offset and the follow damping are read in.
    enum class BindingMode {
        World,           // world axes
        LockToTarget,    // the target's own axes
        LockToTargetYaw, // the target's heading only: no pitch or roll
    };

    TransformRef Follow;
    TransformRef LookAt;
    glm::vec3 followOffset{0.f, 2.f, -6.f};
    BindingMode bindingMode = BindingMode::World;
    glm::vec3 followDamping{1.f};   // seconds to close nearly all of a gap, per axis of the binding frame
    glm::vec3 lookAtOffset{0.f};    // world space, added to the LookAt target's position
    float lookAtDamping = 0.f;      // seconds; 0 aims at once
    glm::vec2 screenPosition{0.5f}; // viewport point (0..1, origin bottom left) where the LookAt target sits
    float fieldOfView = 60.f;       // vertical, degrees
    // Set false to make the next step jump straight to the targets, without damping.
    bool PreviousStateIsValid = false;

    int Priority() const { return priority_; }
    // A change makes this camera the most recent at its priority, which wins ties.
    void SetPriority(int priority);

    // The noise stage, if the camera has one.
    CameraNoise* Noise() { return noise_ ? &*noise_ : nullptr; }
    const CameraNoise* Noise() const { return noise_ ? &*noise_ : nullptr; }
    CameraNoise& AddNoise(const CameraNoise& noise = {});
    void RemoveNoise() { noise_.reset(); }

    // The pose and lens of the last step, noise included.
    const CameraState& State() const { return state_; }
    // Advances the camera by `deltaTime` seconds; a second call in the same frame does nothing.
    void UpdateState(float deltaTime, uint64_t frame);
    // Larger is more recent: set when the camera is enabled or its priority changes.
    uint64_t ActivationStamp() const { return stamp_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::quat BindingFrame(const Transform& target) const;
    glm::quat AimRotation(const glm::vec3& from, const glm::vec3& target, const glm::quat& fallback) const;

    int priority_ = 10;
    std::optional<CameraNoise> noise_;
    CameraState state_;
    glm::vec3 position_{0.f}; // before noise
    glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
    double noiseTime_ = 0.0;
    uint64_t stamp_ = 0;
    uint64_t lastFrame_ = 0;
    bool stepped_ = false;
};

} // namespace engine
