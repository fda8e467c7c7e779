/*
 * Resets, sets and blends the bones of a pose, matching bones of two poses by index.
 */
#include "engine/animation/clip_pose.h"

#include "engine/core/transform.h"

#include <cassert>

namespace engine {

void ClipPose::Reset() {
    for (BonePose& bone : bones_)
        bone = BonePose{};
}

void ClipPose::SetEuler(int bone, const glm::vec3& degrees) {
    bones_[bone].rotation = EulerToQuat(degrees);
}

void ClipPose::BlendToward(const ClipPose& other, float weight) {
    assert(other.BoneCount() == BoneCount());
    if (weight <= 0.f) return;
    if (weight >= 1.f) {
        // Copies the other pose exactly, with no rounding from slerp.
        bones_ = other.bones_;
        return;
    }
    for (int i = 0; i < BoneCount(); ++i) {
        BonePose& a = bones_[i];
        const BonePose& b = other.bones_[i];
        glm::quat target = b.rotation;
        // q and -q are the same rotation; the one with the non-negative dot product lies on the
        // shorter arc.
        if (glm::dot(a.rotation, target) < 0.f) target = -target;
        a.rotation = glm::normalize(glm::slerp(a.rotation, target, weight));
        a.offset += (b.offset - a.offset) * weight;
    }
}

} // namespace engine
