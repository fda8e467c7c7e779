// The limbs an animator's inverse kinematics can reach for, and the joints that steer their bend.
#pragma once

namespace engine {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
// Each hint steers the limb of the goal with the same index: a knee for a foot, an elbow for a hand.
enum class IkHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

inline constexpr int kIkGoalCount = 4;

} // namespace engine
