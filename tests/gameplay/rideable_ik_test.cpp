// The carrier's arm IK: off, the goal objects track the animated hands; on, the hands reach the goals.
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "gameplay/rideable_ik.h"
#include "tests/support/engine_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::HumanoidBone;
using engine::HumanoidRig;

// Carries one humanoid rig whose animator is shared with the IK component, so bones and goals are
// compared on the same skeleton. The constructor never sets enabledIK, so the first test relies on
// its default being off and the second turns it on.
class RideableIkTest : public testing_support::EngineFixture {
protected:
    RideableIkTest() {
        engine::GameObject* go = engine::GameObject::Create("Carrier");
        HumanoidRig::Build(go->transform(), {});
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(engine::HumanoidControllers::Carrier());
        ik = go->AddComponent<Gameplay::RideableIk>();
        ik->animator = animator;
        ik->leftHandIKGoal = &engine::GameObject::Create("LeftGoal")->transform();
        ik->rightHandIKGoal = &engine::GameObject::Create("RightGoal")->transform();
        ik->leftElbowIKHint = &engine::GameObject::Create("LeftHint")->transform();
        ik->rightElbowIKHint = &engine::GameObject::Create("RightHint")->transform();
        // Full weights make the goal decide the hand position entirely. At a partial weight the
        // hand would stop between the animated pose and the goal, and the 0.02 limit of the second
        // test would not hold.
        ik->leftHandPositionWeight = ik->rightHandPositionWeight = 1;
        ik->leftElbowPositionWeight = ik->rightElbowPositionWeight = 1;
    }
    glm::vec3 Bone(HumanoidBone bone) const {
        return animator->GetBoneTransform(HumanoidRig::Index(bone))->Position();
    }
    engine::Animator* animator = nullptr;
    Gameplay::RideableIk* ik = nullptr;
};

TEST_F(RideableIkTest, OffTheGoalsFollowTheAnimatedHands) {
    Step(3);
    EXPECT_LT(glm::distance(ik->leftHandIKGoal->Position(), Bone(HumanoidBone::LeftHand)), 1e-3f);
    EXPECT_LT(glm::distance(ik->rightHandIKGoal->Position(), Bone(HumanoidBone::RightHand)), 1e-3f);
    EXPECT_LT(glm::distance(ik->leftElbowIKHint->Position(), Bone(HumanoidBone::LeftForearm)), 1e-3f);
}

TEST_F(RideableIkTest, OnTheHandsReachForTheGoals) {
    Step();
    // The target hangs off the chest so that the arm can reach it: the offset is about 0.41 units
    // long, the root of 0.04 + 0.01 + 0.1225.
    const glm::vec3 target = Bone(HumanoidBone::Chest) + glm::vec3(-0.2f, 0.1f, 0.35f);
    ik->leftHandIKGoal->SetPosition(target);
    ik->enabledIK = true;
    Step(2);
    EXPECT_LT(glm::distance(Bone(HumanoidBone::LeftHand), target), 0.02f);
    // Compared exactly, unlike the hand, because with IK on nothing may write to the goal at all.
    EXPECT_EQ(ik->leftHandIKGoal->Position(), target) << "the goal is no longer moved by the animation";
}

} // namespace
