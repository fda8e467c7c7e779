/*
 * Turns a set of body lengths into a tree of bone transforms, from the hips out to head, hands and
 * feet, and supplies the skeleton through which clips address those bones. Both take their names
 * from one table in HumanoidBone order, which ties transform, skeleton index and clip together.
 * Parents are made before children, since each position is relative to the parent.
 */
#include "engine/animation/humanoid_rig.h"

#include "engine/core/game_object.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Indexed by enum value, so the order must follow HumanoidBone. A missing name would still compile
// and leave an empty last entry.
constexpr std::array<std::string_view, static_cast<int>(HumanoidBone::Count)> kBoneNames = {
    "Hips",        "Spine",    "Chest",         "Neck",         "Head",      "LeftUpperArm",
    "LeftForearm", "LeftHand", "RightUpperArm", "RightForearm", "RightHand", "LeftThigh",
    "LeftShin",    "LeftFoot", "RightThigh",    "RightShin",    "RightFoot",
};

} // namespace

HumanoidProportions HumanoidProportions::Scaled(float f) const {
    HumanoidProportions p = *this;
    // The pointers lead into the copy, so *this stays as it is. A length added to the struct must
    // be listed here too, or it keeps its old size in a scaled body.
    for (float* length :
         {&p.pelvisHeight, &p.pelvisWidth, &p.bodyDepth, &p.spineLength, &p.chestLength, &p.shoulderWidth,
          &p.neckLength, &p.headSize, &p.upperArmLength, &p.forearmLength, &p.handLength, &p.thighLength,
          &p.shinLength, &p.footHeight, &p.footLength, &p.limbThickness})
        *length *= f;
    return p;
}

std::string_view HumanoidRig::BoneName(HumanoidBone bone) {
    return kBoneNames[static_cast<int>(bone)];
}

std::shared_ptr<const Skeleton> HumanoidRig::SharedSkeleton() {
    // A local static is built once, on first use, even when several threads call. The names given
    // to SetLimb must match kBoneNames, or that limb stays unset.
    static const std::shared_ptr<const Skeleton> skeleton = [] {
        auto s = std::make_shared<Skeleton>(std::vector<std::string>(kBoneNames.begin(), kBoneNames.end()));
        s->SetLimb(IkGoal::LeftHand, "LeftUpperArm", "LeftForearm", "LeftHand");
        s->SetLimb(IkGoal::RightHand, "RightUpperArm", "RightForearm", "RightHand");
        s->SetLimb(IkGoal::LeftFoot, "LeftThigh", "LeftShin", "LeftFoot");
        s->SetLimb(IkGoal::RightFoot, "RightThigh", "RightShin", "RightFoot");
        return s;
    }();
    return skeleton;
}

Transform& HumanoidRig::Build(Transform& root, const HumanoidProportions& p, const PartCallback& onPart) {
    auto make = [&](HumanoidBone bone, Transform& parent, const glm::vec3& localPosition,
                    const glm::vec3& size, const glm::vec3& center) -> Transform& {
        Transform& t = GameObject::Create(std::string(BoneName(bone)), &parent)->transform();
        t.SetLocalPosition(localPosition);
        // Runs when the bone is named, parented and placed, but before its children exist.
        if (onPart) onPart(BoneName(bone), t, size, center);
        return t;
    };
    const float limb = p.limbThickness;

    // The hips' origin is the middle of the pelvis box, so the spine starts half a pelvis height
    // above it.
    Transform& hips = make(HumanoidBone::Hips, root, {0, p.HipHeight(), 0},
                           {p.pelvisWidth, p.pelvisHeight, p.bodyDepth}, {0, 0, 0});
    Transform& spine =
        make(HumanoidBone::Spine, hips, {0, p.pelvisHeight * 0.5f, 0},
             {p.pelvisWidth * 0.9f, p.spineLength, p.bodyDepth * 0.95f}, {0, p.spineLength * 0.5f, 0});
    Transform& chest =
        make(HumanoidBone::Chest, spine, {0, p.spineLength, 0},
             {p.shoulderWidth * 0.85f, p.chestLength, p.bodyDepth * 1.1f}, {0, p.chestLength * 0.5f, 0});
    Transform& neck = make(HumanoidBone::Neck, chest, {0, p.chestLength, 0},
                           {limb * 0.8f, p.neckLength, limb * 0.8f}, {0, p.neckLength * 0.5f, 0});
    // 0.55 is half the 1.1 height factor, which rests the head box on the neck.
    make(HumanoidBone::Head, neck, {0, p.neckLength, 0}, {p.headSize, p.headSize * 1.1f, p.headSize},
         {0, p.headSize * 0.55f, 0.01f});

    for (const float side : {-1.f, 1.f}) {
        const bool left = side < 0;
        Transform& upperArm = make(left ? HumanoidBone::LeftUpperArm : HumanoidBone::RightUpperArm, chest,
                                   {side * (p.shoulderWidth * 0.5f), p.chestLength * 0.9f, 0},
                                   {limb, p.upperArmLength, limb}, {0, -p.upperArmLength * 0.5f, 0});
        Transform& forearm = make(left ? HumanoidBone::LeftForearm : HumanoidBone::RightForearm, upperArm,
                                  {0, -p.upperArmLength, 0}, {limb * 0.9f, p.forearmLength, limb * 0.9f},
                                  {0, -p.forearmLength * 0.5f, 0});
        make(left ? HumanoidBone::LeftHand : HumanoidBone::RightHand, forearm, {0, -p.forearmLength, 0},
             {limb * 0.9f, p.handLength, limb * 0.5f}, {0, -p.handLength * 0.5f, 0});
    }
    for (const float side : {-1.f, 1.f}) {
        const bool left = side < 0;
        // The drop of 0.3 pelvis heights must match HipHeight. By default 0.978 - 0.048 - 0.44 -
        // 0.42 = 0.07, exactly the foot height, which puts the soles at 0.
        Transform& thigh = make(left ? HumanoidBone::LeftThigh : HumanoidBone::RightThigh, hips,
                                {side * (p.pelvisWidth * 0.5f - limb * 0.55f), -p.pelvisHeight * 0.3f, 0},
                                {limb * 1.15f, p.thighLength, limb * 1.15f}, {0, -p.thighLength * 0.5f, 0});
        Transform& shin =
            make(left ? HumanoidBone::LeftShin : HumanoidBone::RightShin, thigh, {0, -p.thighLength, 0},
                 {limb, p.shinLength, limb}, {0, -p.shinLength * 0.5f, 0});
        // Keeps the heel flush with the back of the shin: by default the box centre is at 0.12 -
        // 0.055 = 0.065, so the heel is at -0.055, half a limb behind the ankle.
        make(left ? HumanoidBone::LeftFoot : HumanoidBone::RightFoot, shin, {0, -p.shinLength, 0},
             {limb, p.footHeight, p.footLength},
             {0, -p.footHeight * 0.5f, p.footLength * 0.5f - limb * 0.5f});
    }
    return hips;
}

} // namespace engine
