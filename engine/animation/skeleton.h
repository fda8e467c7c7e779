// The bones a set of clips animates, by name and index, and the three-bone limbs that IK can bend.
#pragma once

#include "engine/animation/ik_goal.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton {
public:
    // Bones of one limb, as indices into the skeleton; -1 when the limb is not there.
    struct Limb {
        int upper = -1;
        int lower = -1;
        int end = -1;
        bool Valid() const { return upper >= 0 && lower >= 0 && end >= 0; }
    };

    explicit Skeleton(std::vector<std::string> boneNames);

    int BoneCount() const { return static_cast<int>(boneNames_.size()); }
    const std::string& BoneName(int index) const { return boneNames_[index]; }
    // -1 when there is no bone of that name.
    int BoneIndex(std::string_view name) const;

    // Names a limb by its bones (shoulder to hand, hip to foot). Returns false if a bone is unknown.
    bool SetLimb(IkGoal goal, std::string_view upper, std::string_view lower, std::string_view end);
    const Limb& GetLimb(IkGoal goal) const { return limbs_[static_cast<int>(goal)]; }

private:
    std::vector<std::string> boneNames_;
    std::array<Limb, kIkGoalCount> limbs_{};
};

} // namespace engine
