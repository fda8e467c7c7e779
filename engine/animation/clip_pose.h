// One sampled pose of a skeleton: per bone a rotation and a position offset, both relative to the
// bone's rest pose (identity and zero leave the bone as the rig built it).
#pragma once

#include <cassert>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct BonePose {
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 offset{0.f};
};

class ClipPose {
public:
    explicit ClipPose(int boneCount = 0) : bones_(boneCount) {}

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    void Resize(int boneCount) { bones_.resize(boneCount); }
    // Every bone back to its rest pose.
    void Reset();

    BonePose& operator[](int bone) {
        assert(bone >= 0 && bone < BoneCount());
        return bones_[bone];
    }
    const BonePose& operator[](int bone) const {
        assert(bone >= 0 && bone < BoneCount());
        return bones_[bone];
    }

    void SetRotation(int bone, const glm::quat& rotation) { (*this)[bone].rotation = rotation; }
    // Euler angles in degrees, applied about z, then x, then y.
    void SetEuler(int bone, const glm::vec3& degrees);
    void SetOffset(int bone, const glm::vec3& offset) { (*this)[bone].offset = offset; }

    // Moves this pose toward `other` by `weight` (0 keeps this, 1 gives other): rotations by the
    // shortest slerp, offsets linearly. Both poses must have the same bone count.
    void BlendToward(const ClipPose& other, float weight);

private:
    std::vector<BonePose> bones_;
};

} // namespace engine
