/*
 * Turns normalised time into a phase, and the phase into a pose or a root movement, through the
 * functions given at construction.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The length is at least a millisecond, so dividing seconds by it stays finite.
AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop, Sampler sampler,
                             RootCurve rootCurve)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 1e-3f)), loop_(loop),
      sampler_(std::move(sampler)), rootCurve_(std::move(rootCurve)) {}

float AnimationClip::PhaseAt(float normalizedTime, bool loop) const {
    if (!loop) return std::clamp(normalizedTime, 0.f, 1.f);
    // 2.25 becomes 0.25 and -0.25 becomes 0.75; exactly 1 wraps to 0.
    return normalizedTime - std::floor(normalizedTime);
}

void AnimationClip::Sample(float normalizedTime, bool loop, ClipPose& pose) const {
    pose.Reset();
    if (sampler_) sampler_(PhaseAt(normalizedTime, loop), pose);
}

glm::vec3 AnimationClip::RootDisplacement(float from, float to, bool loop) const {
    if (!rootCurve_ || from == to) return glm::vec3(0.f);
    const glm::vec3 moved = rootCurve_(PhaseAt(to, loop)) - rootCurve_(PhaseAt(from, loop));
    if (!loop) return moved;
    // From 0.75 to 1.25 one loop boundary is crossed, so one full-clip displacement is added.
    const float wholeLoops = std::floor(to) - std::floor(from);
    if (wholeLoops == 0.f) return moved;
    return moved + wholeLoops * (rootCurve_(1.f) - rootCurve_(0.f));
}

} // namespace engine
