// A named motion: a function of the clip's phase (0 at its start, 1 at its end) that writes a pose,
// with a length in seconds, a loop flag and an optional root motion curve.
#pragma once

#include "engine/animation/clip_pose.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

class AnimationClip {
public:
    // Writes the pose at `phase` (0..1) into a pose already reset to rest.
    using Sampler = std::function<void(float phase, ClipPose& pose)>;
    // Where the clip has carried the animated object's root at `phase`, in the root's own frame
    // (x right, z forward), relative to where the clip started.
    using RootCurve = std::function<glm::vec3(float phase)>;

    AnimationClip(std::string name, float lengthSeconds, bool loop, Sampler sampler,
                  RootCurve rootCurve = {});

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Looping() const { return loop_; }
    bool HasRootMotion() const { return static_cast<bool>(rootCurve_); }

    // Normalised time counts clip lengths from the start (1.5 is half-way through the second loop);
    // a looping clip wraps it, another holds its last pose past 1.
    float PhaseAt(float normalizedTime, bool loop) const;
    void Sample(float normalizedTime, ClipPose& pose) const { Sample(normalizedTime, loop_, pose); }
    void Sample(float normalizedTime, bool loop, ClipPose& pose) const;
    void SampleAtSeconds(float seconds, ClipPose& pose) const { Sample(seconds / length_, pose); }

    // How far the root moves while normalised time goes from `from` to `to`; whole loops count.
    glm::vec3 RootDisplacement(float from, float to, bool loop) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    Sampler sampler_;
    RootCurve rootCurve_;
};

} // namespace engine
