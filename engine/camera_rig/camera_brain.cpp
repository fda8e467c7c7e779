/*
 * Decides which virtual camera is shown and moves the real camera to it. Step has the rig update
 * its cameras, compares the best one with live_, then starts, advances or ends a blend. Write
 * receives the blended or plain state and keeps it in output_, from which an interrupted blend
 * later starts. Handlers of cameraActivated run last, when the new pose is already in place.
 */
#include "engine/camera_rig/camera_brain.h"

#include "engine/camera_rig/camera_rig.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
// Frame steps summed over a blend land a hair short of its duration.
constexpr double kBlendEndSlack = 1e-6;

bool Matches(const std::string& pattern, const VirtualCamera* camera) {
    return pattern == CustomCameraBlend::kAnyCamera || (camera && pattern == camera->gameObject().Name());
}
} // namespace

float CameraBrain::BlendProgress() const {
    if (!blend_) return 1.f;
    // A stored blend is never a cut, so its duration is above 0 here.
    return static_cast<float>(blend_->elapsed / blend_->definition.duration);
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string any = CustomCameraBlend::kAnyCamera;
    const CustomCameraBlend* fromAny = nullptr;
    const CustomCameraBlend* anyTo = nullptr;
    // An exact pair returns at once. Half matches are only remembered, the earliest of each kind
    // winning, because an exact pair may still follow.
    for (const CustomCameraBlend& custom : customBlends) {
        const bool fromExact = custom.from != any && Matches(custom.from, from);
        const bool toExact = custom.to != any && Matches(custom.to, to);
        if (fromExact && toExact) return custom.blend;
        if (fromExact && custom.to == any && !fromAny) fromAny = &custom;
        if (custom.from == any && toExact && !anyTo) anyTo = &custom;
    }
    if (fromAny) return fromAny->blend;
    if (anyTo) return anyTo->blend;
    return defaultBlend;
}

void CameraBrain::Step(float deltaTime, uint64_t frame) {
    CameraRig& rig = Engine::Current().Service<CameraRig>();
    rig.UpdateCameras(deltaTime, frame);
    VirtualCamera* best = rig.HighestPriority();
    VirtualCamera* previous = live_.Get();
    const bool switched = best != previous;

    if (switched) {
        const CameraBlendDefinition definition = BlendBetween(previous, best);
        // Before the first Write there is no pose on screen to blend from, so the first camera
        // cuts in.
        if (!best || !hasOutput_ || definition.IsCut()) {
            blend_.reset();
        } else if (blend_ || !previous) {
            // Out of a blend, or from a camera that is gone: start from the pose on screen now.
            blend_ = Blend{nullptr, output_, definition, 0.0};
        } else {
            // The switching step adds no time: the weight at 0 is 0 for each style but Cut, so
            // this frame still shows the outgoing pose.
            blend_ = Blend{previous, previous->State(), definition, 0.0};
        }
        live_ = best;
    } else if (blend_) {
        blend_->elapsed += deltaTime;
        if (blend_->elapsed >= blend_->definition.duration - kBlendEndSlack) blend_.reset();
    }

    // With no camera to show, nothing is written and the real camera keeps its last pose.
    if (best) {
        if (blend_) {
            // Copied on each step, so if the outgoing camera is destroyed midway the blend goes on
            // from its last state.
            if (const VirtualCamera* from = blend_->from.Get()) blend_->fromState = from->State();
            const float t = static_cast<float>(blend_->elapsed / blend_->definition.duration);
            Write(CameraState::Lerp(blend_->fromState, best->State(), blend_->definition.Weight(t)));
        } else {
            Write(best->State());
        }
    }
    if (switched && best) cameraActivated.Raise(best, previous);
}

void CameraBrain::Write(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::OnEnable() {
    Engine::Current().Service<CameraRig>().AddBrain(this);
}

void CameraBrain::OnDisable() {
    if (auto* rig = Engine::Current().FindService<CameraRig>()) rig->RemoveBrain(this);
}

} // namespace engine
