/*
 * Finds bones by name and stores each limb as three bone indices, so that reading a limb needs no
 * name search.
 */
#include "engine/animation/skeleton.h"

#include "engine/core/log.h"

namespace engine {

Skeleton::Skeleton(std::vector<std::string> boneNames) : boneNames_(std::move(boneNames)) {}

int Skeleton::BoneIndex(std::string_view name) const {
    for (int i = 0; i < BoneCount(); ++i)
        if (boneNames_[i] == name) return i;
    return -1;
}

bool Skeleton::SetLimb(IkGoal goal, std::string_view upper, std::string_view lower, std::string_view end) {
    const Limb limb{BoneIndex(upper), BoneIndex(lower), BoneIndex(end)};
    // A limb is stored whole or not at all: one unknown name leaves the goal's earlier entry as it
    // was.
    if (!limb.Valid()) {
        Log::Error("Skeleton: limb " + std::string(upper) + " / " + std::string(lower) + " / " +
                   std::string(end) + " names a bone the skeleton does not have");
        return false;
    }
    limbs_[static_cast<int>(goal)] = limb;
    return true;
}

} // namespace engine
