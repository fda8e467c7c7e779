// Two-bone IK: the solver on a bare chain, and the animator's IK pass on a humanoid rig.
#include "engine/animation/animator.h"
#include "engine/animation/animator_ik_behaviour.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/animation/two_bone_ik_solver.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// The chain can reach between 0.05, the difference of the bones when folded, and 0.55, their sum
// when straight. The goals below are chosen around these limits.
constexpr float kUpper = 0.3f, kLower = 0.25f;

class TwoBoneIkSolverTest : public testing_support::EngineFixture {
protected:
    // Hangs the arm straight down from y 1.5, which puts the elbow at 1.2 and the hand at 0.95.
    // Elbow and hand are placed in their parent's space, so turning a joint carries everything
    // below it.
    TwoBoneIkSolverTest() {
        shoulder = &GameObject::Create("Shoulder")->transform();
        shoulder->SetPosition({0, 1.5f, 0});
        elbow = &GameObject::Create("Elbow", shoulder)->transform();
        elbow->SetLocalPosition({0, -kUpper, 0});
        hand = &GameObject::Create("Hand", elbow)->transform();
        hand->SetLocalPosition({0, -kLower, 0});
    }

    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* hand = nullptr;
};

TEST_F(TwoBoneIkSolverTest, HandReachesEveryReachableGoal) {
    const glm::vec3 root(0, 1.5f, 0);
    // The goals at 0.06 and 0.549 sit just inside the folded and stretched limits. The arm isn't
    // reset between goals, so each solve has to work from the pose left by the one before.
    for (const glm::vec3& offset :
         {glm::vec3(0.3f, 0, 0.2f), glm::vec3(0, -0.5f, 0.1f), glm::vec3(-0.1f, 0.2f, 0.3f),
          glm::vec3(0.06f, 0, 0), glm::vec3(0, 0, 0.549f)}) {
        const glm::vec3 goal = root + offset;
        TwoBoneIkSolver::Solve(*shoulder, *elbow, *hand, goal, root + glm::vec3(0, -0.2f, -0.5f));
        EXPECT_LT(glm::distance(hand->Position(), goal), 1e-3f)
            << offset.x << " " << offset.y << " " << offset.z;
        EXPECT_NEAR(glm::distance(elbow->Position(), root), kUpper, 1e-4f) << "bones keep their lengths";
        EXPECT_NEAR(glm::distance(hand->Position(), elbow->Position()), kLower, 1e-4f);
    }
}

TEST_F(TwoBoneIkSolverTest, UnreachableGoalStretchesTheChainStraightTowardIt) {
    const glm::vec3 root(0, 1.5f, 0);
    // About 2.29 away, far beyond the 0.55 reach. Elbow and hand must then lie on the line to the
    // goal, at 0.3 and 0.55 from the shoulder.
    const glm::vec3 goal = root + glm::vec3(2.f, 1.f, 0.5f);
    TwoBoneIkSolver::Solve(*shoulder, *elbow, *hand, goal, root + glm::vec3(0, 0, -1));
    const glm::vec3 dir = glm::normalize(goal - root);
    EXPECT_LT(glm::distance(hand->Position(), root + dir * (kUpper + kLower)), 1e-3f);
    EXPECT_LT(glm::distance(elbow->Position(), root + dir * kUpper), 1e-3f);
}

TEST_F(TwoBoneIkSolverTest, ElbowBendsTowardTheHint) {
    const glm::vec3 root(0, 1.5f, 0);
    const glm::vec3 goal = root + glm::vec3(0, -0.2f, 0.25f); // close: the arm must fold
    // The goal is about 0.32 away, which leaves the elbow about 0.22 off the shoulder-goal line.
    // The hint is at right angles to that line, so the whole 0.22 should show up in x, well past
    // the 0.1 limit.
    for (const float side : {-1.f, 1.f}) {
        const glm::vec3 hint = root + glm::vec3(side, 0, 0);
        TwoBoneIkSolver::Solve(*shoulder, *elbow, *hand, goal, hint);
        EXPECT_LT(glm::distance(hand->Position(), goal), 1e-3f);
        EXPECT_GT(elbow->Position().x * side, 0.1f) << "hint on side " << side;
    }
}

// Holds the right hand at a goal with the given weights, elbow out to the right.
class HandReach : public AnimatorIkBehaviour {
public:
    void OnAnimatorIK(Animator& animator, int) override {
        // Read before the goal is set, so it records where the animation alone put the hand. The
        // weight test uses it as the starting point of the blend.
        animatedHand = animator.GetIKPosition(IkGoal::RightHand);
        animator.SetIKPosition(IkGoal::RightHand, goal);
        // Goals and weights are sent again on each call, so a test changes the result just by
        // editing the fields before the next update.
        animator.SetIKPositionWeight(IkGoal::RightHand, positionWeight);
        animator.SetIKRotation(IkGoal::RightHand, rotation);
        animator.SetIKRotationWeight(IkGoal::RightHand, rotationWeight);
        animator.SetIKHintPosition(IkHint::RightElbow, hint);
        animator.SetIKHintPositionWeight(IkHint::RightElbow, 1.f);
        ++calls;
    }
    glm::vec3 goal{0.f}, hint{0.f}, animatedHand{0.f};
    // Identity, since glm's constructor takes w first.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float positionWeight = 1.f, rotationWeight = 0.f;
    int calls = 0;
};

class AnimatorIkTest : public testing_support::EngineFixture {
protected:
    // The rig has to exist before the animator looks up its bones, and the handler sits on the
    // same object as the animator. The bone pointers are fetched once and stay useful because
    // later updates move those same transforms.
    AnimatorIkTest() {
        character = GameObject::Create("Carrier");
        HumanoidRig::Build(character->transform(), proportions);
        animator = character->AddComponent<Animator>();
        animator->SetController(HumanoidControllers::Carrier(proportions));
        reach = character->AddComponent<HandReach>();
        hand = animator->GetBoneTransform(HumanoidRig::Index(HumanoidBone::RightHand));
        elbow = animator->GetBoneTransform(HumanoidRig::Index(HumanoidBone::RightForearm));
        shoulder = animator->GetBoneTransform(HumanoidRig::Index(HumanoidBone::RightUpperArm));
    }

    HumanoidProportions proportions;
    GameObject* character = nullptr;
    Animator* animator = nullptr;
    HandReach* reach = nullptr;
    Transform* hand = nullptr;
    Transform* elbow = nullptr;
    Transform* shoulder = nullptr;
};

TEST_F(AnimatorIkTest, FullWeightPutsTheHandOnTheGoalWithTheElbowTowardTheHint) {
    animator->SetTrigger("Run");
    // Upright at the origin, then turned and moved: goals and hints are in world space.
    for (const float yaw : {0.f, 120.f}) {
        character->transform().SetPositionAndRotation({yaw * 0.01f, 0.5f, -2.f}, EulerToQuat({0, yaw, 0}));
        // This first update poses the arm under the new root transform, so the goal and hint can
        // be measured from where the shoulder now is.
        animator->Update(0.1f);
        const Transform& root = character->transform();
        const glm::vec3 s = shoulder->Position();
        reach->goal = s + root.TransformDirection({0.1f, -0.15f, 0.3f});
        reach->hint = s + root.TransformDirection({1.f, -0.2f, 0.f});
        // The run advances while the goal stays fixed in world space, so the solver must reach it
        // from a shoulder that has moved since the goal was set.
        animator->Update(0.1f);
        EXPECT_LT(glm::distance(hand->Position(), reach->goal), 1e-3f) << "yaw " << yaw;
        // Compared in the character's own space, where right is +x whatever the yaw; in world
        // space the check would fail to mean "right" at 120 degrees.
        EXPECT_GT(root.InverseTransformPoint(elbow->Position()).x, root.InverseTransformPoint(s).x + 0.05f)
            << "yaw " << yaw;
    }
}

TEST_F(AnimatorIkTest, PositionWeightBlendsBetweenAnimationAndGoal) {
    reach->positionWeight = 0.f;
    reach->goal = shoulder->Position() + glm::vec3(0, 0, 0.4f);
    // With no time passing, this update and the next evaluate the same animated pose, so the hand
    // position recorded here is also valid for the half-weight blend.
    animator->Update(0.f);
    const glm::vec3 animated = reach->animatedHand;
    EXPECT_LT(glm::distance(hand->Position(), animated), 1e-4f) << "weight 0 leaves the animated hand";

    reach->positionWeight = 0.5f;
    animator->Update(0.f);
    EXPECT_LT(glm::distance(hand->Position(), glm::mix(animated, reach->goal, 0.5f)), 1e-3f);
}

TEST_F(AnimatorIkTest, RotationWeightTurnsTheHandToTheGoalRotation) {
    reach->goal = shoulder->Position() + glm::vec3(0.1f, -0.2f, 0.3f);
    reach->rotation = glm::angleAxis(glm::radians(70.f), glm::normalize(glm::vec3(1, 1, 0)));
    reach->rotationWeight = 1.f;
    animator->Update(0.f);
    // The absolute value accepts q and -q, which are the same rotation. A dot of 0.99999 allows
    // about half a degree of error.
    EXPECT_GT(std::abs(glm::dot(hand->Rotation(), reach->rotation)), 0.99999f);
    EXPECT_LT(glm::distance(hand->Position(), reach->goal), 1e-3f);
}

// Moves the IK goal in LateUpdate, as a component carrying a goal object would.
class GoalMover : public Behaviour {
public:
    // Writes the goal late in the frame, so the handler sees it only if the IK pass comes
    // afterwards.
    void LateUpdate() override { reach->goal = target; }
    HandReach* reach = nullptr;
    glm::vec3 target{0.f};
};

TEST_F(AnimatorIkTest, SystemRunsTheIkPassAfterLateUpdate) {
    animator->SetTrigger("Run");
    auto* mover = character->AddComponent<GoalMover>();
    mover->reach = reach;
    mover->target = shoulder->Position() + glm::vec3(0.05f, -0.1f, 0.35f);
    reach->hint = shoulder->Position() + glm::vec3(1, 0, 0);
    // Until this frame's LateUpdate the goal is still the origin, so a hand on the target proves
    // the order. The call count shows one IK pass per frame.
    Step();
    EXPECT_EQ(reach->calls, 1);
    EXPECT_LT(glm::distance(hand->Position(), mover->target), 1e-3f) << "the goal of this frame's LateUpdate";
    Step(2);
    EXPECT_EQ(reach->calls, 3);

    // The mover keeps writing the goal, so the distance below shows that without the handler the
    // goal no longer pulls the hand.
    reach->SetEnabled(false);
    Step();
    EXPECT_EQ(reach->calls, 3) << "a disabled handler is not called";
    EXPECT_GT(glm::distance(hand->Position(), reach->goal), 0.05f) << "the animation has the hand back";
}

} // namespace
