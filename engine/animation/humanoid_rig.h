// Builds a character as a hierarchy of bone transforms from body proportions. The rig creates only
// transforms; for each body part it calls back so that the caller can hang meshes on the bone.
//
// Rest pose: standing upright facing +z, arms hanging along the sides, root (the object built on) at
// the soles. Limb bones point down their local -y, torso bones up their local +y.
#pragma once

#include "engine/animation/skeleton.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace engine {

class Transform;

enum class HumanoidBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    RightUpperArm,
    RightForearm,
    RightHand,
    LeftThigh,
    LeftShin,
    LeftFoot,
    RightThigh,
    RightShin,
    RightFoot,
    Count,
};

// Lengths in metres; the defaults make a grown-up of about 1.75 m.
struct HumanoidProportions {
    float pelvisHeight = 0.16f;
    float pelvisWidth = 0.30f;
    float bodyDepth = 0.20f;
    float spineLength = 0.20f;
    float chestLength = 0.30f;
    float shoulderWidth = 0.40f;
    float neckLength = 0.08f;
    float headSize = 0.23f;
    float upperArmLength = 0.29f;
    float forearmLength = 0.26f;
    float handLength = 0.09f;
    float thighLength = 0.44f;
    float shinLength = 0.42f;
    float footHeight = 0.07f;
    float footLength = 0.24f;
    float limbThickness = 0.11f;

    // Every length times `factor`.
    HumanoidProportions Scaled(float factor) const;
    // Height of the hips bone above the soles in the rest pose.
    float HipHeight() const { return footHeight + shinLength + thighLength + pelvisHeight * 0.3f; }
    float ShoulderHeight() const { return HipHeight() + spineLength + chestLength * 0.9f; }
};

class HumanoidRig {
public:
    // `size` is the box the part fills and `center` the middle of that box, both in the bone's own frame.
    using PartCallback = std::function<void(std::string_view part, Transform& bone, const glm::vec3& size,
                                            const glm::vec3& center)>;

    static std::string_view BoneName(HumanoidBone bone);
    static int Index(HumanoidBone bone) { return static_cast<int>(bone); }
    // The bones in HumanoidBone order, with both arms and both legs as IK limbs.
    static std::shared_ptr<const Skeleton> SharedSkeleton();

    // Creates the bones as child objects of `root`, calling `onPart` once per bone; returns the hips.
    // Parts are named after their bones. Hang meshes under the bone; scaling the bone itself would
    // stretch the bones below it.
    static Transform& Build(Transform& root, const HumanoidProportions& proportions,
                            const PartCallback& onPart = {});
};

} // namespace engine
