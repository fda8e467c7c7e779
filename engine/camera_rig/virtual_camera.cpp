/*
 * Computes a virtual camera's pose for each frame. UpdateState places the camera from Follow, aims
 * from that new position at LookAt, writes the steady pose to the transform, then adds noise to
 * state_ alone. position_ and rotation_ carry the damped pose from step to step. OnEnable and
 * OnDisable enter and remove the camera in the rig, whose stamps settle ties in priority.
 */
#include "engine/camera_rig/virtual_camera.h"

#include "engine/camera_rig/camera_rig.h"
#include "engine/core/engine.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Damping closes all but 1% of a gap in `dampTime` seconds, the same at any frame rate.
float DampFraction(float dampTime, float deltaTime) {
    if (dampTime <= 0.f) return 1.f;
    if (deltaTime <= 0.f) return 0.f;
    // With dampTime 1, a step of 0.5 s closes 0.9 of the gap and leaves 0.1; two such steps leave
    // 0.01, the same as one step of 1 s.
    return 1.f - std::exp(-deltaTime * std::log(100.f) / dampTime);
}

// Builds a rotation whose +Z axis points along `forward`, which must not be zero because it is
// normalized.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Looking straight along `up` makes the cross product vanish, so world Z stands in to give a
    // usable right axis.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0.f, 0.f, 1.f), f);
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

} // namespace

void VirtualCamera::SetPriority(int priority) {
    // Setting the same priority again takes no new stamp, so it does not win a tie.
    if (priority == priority_) return;
    priority_ = priority;
    if (auto* rig = Engine::Current().FindService<CameraRig>()) stamp_ = rig->NextStamp();
}

CameraNoise& VirtualCamera::AddNoise(const CameraNoise& noise) {
    noise_ = noise;
    return *noise_;
}

glm::quat VirtualCamera::BindingFrame(const Transform& target) const {
    switch (bindingMode) {
    case BindingMode::World:
        return glm::quat(1.f, 0.f, 0.f, 0.f);
    case BindingMode::LockToTarget:
        return target.Rotation();
    case BindingMode::LockToTargetYaw: {
        const glm::vec3 f = target.Forward();
        // A target facing straight up or down has no heading, so world axes are used.
        if (f.x * f.x + f.z * f.z < 1e-12f) return glm::quat(1.f, 0.f, 0.f, 0.f);
        // Yaw is measured from +Z towards +X: facing +X gives 90 degrees.
        return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0.f, 1.f, 0.f));
    }
    }
    return glm::quat(1.f, 0.f, 0.f, 0.f);
}

glm::quat VirtualCamera::AimRotation(const glm::vec3& from, const glm::vec3& target,
                                     const glm::quat& fallback) const {
    const glm::vec3 dir = target - from;
    // A target at the camera's own position gives no direction; the caller passes the current
    // rotation to keep.
    if (glm::dot(dir, dir) < 1e-12f) return fallback;
    const glm::quat centred = LookRotation(dir, glm::vec3(0.f, 1.f, 0.f));
    if (screenPosition == glm::vec2(0.5f)) return centred;
    // Turn away from the target so that it lands on the screen point: right of centre means turning
    // left (negative yaw), above centre means pitching down (positive pitch).
    const Engine& engine = Engine::Current();
    const float aspect = static_cast<float>(engine.ScreenWidth()) / static_cast<float>(engine.ScreenHeight());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At 60 degrees and 16:9, x = 0.75 gives atan(0.577 * 1.778 * 0.5), about 27 degrees, applied
    // below as a turn to the left.
    const float yaw = std::atan(tanHalf * aspect * (2.f * screenPosition.x - 1.f));
    const float pitch = std::atan(tanHalf * (2.f * screenPosition.y - 1.f));
    return centred * glm::angleAxis(-yaw, glm::vec3(0.f, 1.f, 0.f)) *
           glm::angleAxis(pitch, glm::vec3(1.f, 0.f, 0.f));
}

void VirtualCamera::UpdateState(float deltaTime, uint64_t frame) {
    // Each brain asks for an update, and a second one in the same frame would apply damping and
    // noise time twice.
    if (stepped_ && frame == lastFrame_) return;
    const bool snap = !PreviousStateIsValid || !stepped_;
    stepped_ = true;
    lastFrame_ = frame;
    PreviousStateIsValid = true;

    if (const Transform* target = Follow.Get()) {
        const glm::quat frameRotation = BindingFrame(*target);
        const glm::vec3 desired = target->Position() + frameRotation * followOffset;
        if (snap) {
            position_ = desired;
        } else {
            // The gap is turned into the binding frame so that each damping value acts on its own
            // axis, then turned back.
            glm::vec3 gap = glm::inverse(frameRotation) * (desired - position_);
            for (int axis = 0; axis < 3; ++axis)
                gap[axis] *= DampFraction(followDamping[axis], deltaTime);
            position_ += frameRotation * gap;
        }
    } else {
        position_ = transform().Position();
    }

    if (const Transform* target = LookAt.Get()) {
        const glm::quat aim = AimRotation(position_, target->Position() + lookAtOffset, rotation_);
        rotation_ = snap ? aim : glm::slerp(rotation_, aim, DampFraction(lookAtDamping, deltaTime));
    } else {
        rotation_ = transform().Rotation();
    }
    // The camera object shows where it is aiming; one placed by hand is left alone.
    if (Follow || LookAt) transform().SetPositionAndRotation(position_, rotation_);

    state_ = {position_, rotation_, fieldOfView};
    if (noise_) {
        // Summing the scaled time lets FrequencyGain change mid-shake without a jump in the
        // pattern.
        noiseTime_ += static_cast<double>(deltaTime) * noise_->FrequencyGain;
        const CameraNoise::Offset shake = noise_->Sample(noiseTime_);
        // Noise stays out of position_ and the transform, otherwise later steps would read the
        // shake back as the camera's base pose.
        state_.position += rotation_ * shake.position;
        state_.rotation = rotation_ * EulerToQuat(shake.rotation);
    }
}

void VirtualCamera::OnEnable() {
    CameraRig& rig = Engine::Current().Service<CameraRig>();
    rig.AddCamera(this);
    stamp_ = rig.NextStamp();
    // Whatever the targets did meanwhile, a camera coming back starts at its goal.
    PreviousStateIsValid = false;
}

void VirtualCamera::OnDisable() {
    if (auto* rig = Engine::Current().FindService<CameraRig>()) rig->RemoveCamera(this);
}

} // namespace engine
