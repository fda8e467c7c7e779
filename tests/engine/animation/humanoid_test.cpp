// The humanoid rig, its procedural clips and the carrier and rider controllers.
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_clips.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace engine;
using B = HumanoidBone;

class HumanoidTest : public testing_support::EngineFixture {
protected:
    // Builds the rig before the animator gets its controller, so the bones are already there to be
    // found by name. Tests pass in a controller made from the same proportions as the rig, which
    // keeps clip offsets and bone lengths in agreement.
    Animator& Character(std::shared_ptr<const AnimatorController> controller) {
        GameObject* go = GameObject::Create("Character");
        HumanoidRig::Build(go->transform(), proportions);
        Animator* animator = go->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return *animator;
    }

    // Plays a state at a phase and returns the world position of a bone.
    static glm::vec3 At(Animator& animator, B bone) {
        return animator.GetBoneTransform(HumanoidRig::Index(bone))->Position();
    }
    // Jumps to the phase, then updates by zero seconds so that the pose is written to the bones
    // without time moving on. Positions read through At describe the last pose applied, so a test
    // that compares two poses must copy the first before calling this again.
    static void Pose(Animator& animator, const char* state, float normalizedTime) {
        animator.Play(state, normalizedTime);
        animator.Update(0.f);
    }

    HumanoidProportions proportions;
};

TEST_F(HumanoidTest, RigBuildsEveryBoneStandingOnItsSoles) {
    GameObject* go = GameObject::Create("Character");
    std::set<std::string> parts;
    // Starts far above any foot, so the first foot visited replaces it.
    float soles = 1e9f;
    // The callback runs for the parts as the rig is built. The centre is in bone space, so it is
    // taken to world space before half the height is subtracted to find the sole.
    HumanoidRig::Build(
        go->transform(), proportions,
        [&](std::string_view part, Transform& bone, const glm::vec3& size, const glm::vec3& center) {
            parts.emplace(part);
            EXPECT_EQ(bone.gameObject().Name(), part);
            EXPECT_GT(size.x * size.y * size.z, 0.f);
            if (part == "LeftFoot" || part == "RightFoot")
                soles = std::min(soles, bone.TransformPoint(center).y - size.y * 0.5f);
        });
    const auto skeleton = HumanoidRig::SharedSkeleton();
    // The set drops repeated names, so equal counts together with the name loop below prove that
    // bones and parts match one to one.
    EXPECT_EQ(static_cast<int>(parts.size()), skeleton->BoneCount());
    for (int i = 0; i < skeleton->BoneCount(); ++i)
        EXPECT_TRUE(parts.count(skeleton->BoneName(i)));
    EXPECT_NEAR(soles, 0.f, 1e-5f);

    // The sink is in place before the animator exists, so warnings from the controller setup or
    // the first update are counted.
    CaptureLogSink log;
    Animator* animator = go->AddComponent<Animator>();
    animator->SetController(HumanoidControllers::Carrier(proportions));
    animator->Update(0.f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the animator finds every bone";
    EXPECT_GT(At(*animator, B::Head).y, 1.5f);
}

TEST_F(HumanoidTest, RunSwingsLegsAndArmsInAntiphaseAndBobs) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    struct Case {
        float phase;
        float leftLegAhead; // +1: the left foot is ahead of the right one
    };
    // Multiplying by the sign lets both phases share one threshold: at 0.75 the foot difference is
    // negative, and times -1 it must again exceed 0.3. The hands must come out with the opposite
    // sign.
    for (const Case& k : {Case{0.25f, 1.f}, Case{0.75f, -1.f}}) {
        Pose(carrier, "Run", k.phase);
        const float feet = At(carrier, B::LeftFoot).z - At(carrier, B::RightFoot).z;
        const float hands = At(carrier, B::LeftHand).z - At(carrier, B::RightHand).z;
        EXPECT_GT(feet * k.leftLegAhead, 0.3f) << "phase " << k.phase;
        EXPECT_LT(hands * k.leftLegAhead, -0.15f)
            << "each arm swings with the opposite leg, phase " << k.phase;
    }
    // At phase 0 the legs pass each other, so the hips should stand higher than at 0.25, where the
    // stride is widest.
    Pose(carrier, "Run", 0.f);
    const float passing = At(carrier, B::Hips).y;
    Pose(carrier, "Run", 0.25f);
    EXPECT_GT(passing - At(carrier, B::Hips).y, 0.04f) << "the body is lowest when the legs are apart";
}

TEST_F(HumanoidTest, TiredSlumpsWithTheHeadDown) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    Pose(carrier, "Idle", 0.f);
    const glm::vec3 upright = At(carrier, B::Head);
    // The upright head position is already copied, because this pose overwrites the bones. Forward
    // is +z, so a slump shows as a lower y and a larger z.
    Pose(carrier, "Tired", 0.3f);
    const glm::vec3 slumped = At(carrier, B::Head);
    EXPECT_LT(slumped.y, upright.y - 0.15f);
    EXPECT_GT(slumped.z, upright.z + 0.2f);
}

TEST_F(HumanoidTest, CarryHoldsTheArmsUpAndBack) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    for (const float phase : {0.f, 0.3f, 0.6f}) {
        Pose(carrier, "Carry", phase);
        // Hands are measured against their own shoulders, so the body's movement during the cycle
        // doesn't affect the limits.
        for (const auto& [hand, shoulder] :
             {std::pair(B::LeftHand, B::LeftUpperArm), std::pair(B::RightHand, B::RightUpperArm)}) {
            EXPECT_GT(At(carrier, hand).y, At(carrier, shoulder).y + 0.15f) << "phase " << phase;
            EXPECT_LT(At(carrier, hand).z, At(carrier, shoulder).z) << "phase " << phase;
        }
    }
}

TEST_F(HumanoidTest, ThrowSwingsTheHandsFromBehindTheHeadToTheFront) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    // Phase 0.3 is the wind-up, with the hand above and behind the head; by 0.6 it has come
    // through to the front of the chest.
    Pose(carrier, "Throw", 0.3f);
    const glm::vec3 head = At(carrier, B::Head);
    EXPECT_GT(At(carrier, B::RightHand).y, head.y);
    EXPECT_LT(At(carrier, B::RightHand).z, head.z);
    Pose(carrier, "Throw", 0.6f);
    EXPECT_GT(At(carrier, B::RightHand).z, At(carrier, B::Chest).z + 0.3f);
}

TEST_F(HumanoidTest, FallEndsLyingOnTheGroundAndMovesBackOnlyWithRootMotion) {
    for (const bool rootMotion : {false, true}) {
        // Each pass makes a new character at the origin, so root motion from one pass can't shift
        // the root measured in another.
        Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
        carrier.applyRootMotion = rootMotion;
        carrier.SetTrigger("Fall");
        // Ninety steps make 1.5 seconds. The state must still be Fall afterwards, so the clip
        // holds its last pose instead of handing over to another state.
        for (int i = 0; i < 90; ++i)
            carrier.Update(1.f / 60.f);
        EXPECT_TRUE(carrier.GetCurrentAnimatorStateInfo().IsName("Fall"));
        EXPECT_LT(At(carrier, B::Hips).y, proportions.bodyDepth);
        EXPECT_LT(At(carrier, B::Head).y, 0.35f);
        // Without root motion the root must stay at exactly zero, since nothing may write to it;
        // with root motion the backward travel appears as negative z.
        const float rootZ = carrier.transform().Position().z;
        if (rootMotion)
            EXPECT_LT(rootZ, -0.4f);
        else
            EXPECT_EQ(rootZ, 0.f);
    }
}

TEST_F(HumanoidTest, RideSitsAstrideWithHandsForward) {
    Animator& rider = Character(HumanoidControllers::Rider(proportions));
    Pose(rider, "Ride", 0.f);
    const glm::vec3 hips = At(rider, B::Hips);
    EXPECT_NEAR(hips.y, 0.f, 0.05f) << "the pelvis sits on the rider's origin";
    EXPECT_GT(At(rider, B::LeftShin).z, hips.z + 0.2f) << "knees ahead";
    // Left is -x and right is +x. Each shin must lie more than a whole pelvis width from the
    // centre line, which leaves room for the carrier's body between the legs.
    EXPECT_LT(At(rider, B::LeftShin).x, -proportions.pelvisWidth);
    EXPECT_GT(At(rider, B::RightShin).x, proportions.pelvisWidth) << "legs around the carrier";
    EXPECT_GT(At(rider, B::LeftHand).z, At(rider, B::Chest).z + 0.2f);
}

TEST_F(HumanoidTest, ThrownRiderFlails) {
    Animator& rider = Character(HumanoidControllers::Rider(proportions));
    for (const char* state : {"JumpOff", "FallOff"}) {
        Pose(rider, state, 0.25f);
        // Kept before the next pose moves the bones; the two samples are half a cycle apart, so a
        // limb that hardly moves fails the distance checks.
        const glm::vec3 hand = At(rider, B::LeftHand), foot = At(rider, B::RightFoot);
        Pose(rider, state, 0.75f);
        EXPECT_GT(glm::distance(At(rider, B::LeftHand), hand), 0.25f) << state;
        EXPECT_GT(glm::distance(At(rider, B::RightFoot), foot), 0.15f) << state;
        EXPECT_TRUE(rider.GetCurrentAnimatorStateInfo().loop) << state << " keeps flailing";
    }
}

TEST_F(HumanoidTest, ControllersReachTheirStatesByTrigger) {
    struct Case {
        bool rider;
        const char* trigger;
    };
    const std::vector<Case> cases = {
        {false, "Run"},       {false, "Carry"}, {false, "Throw"}, {false, "Tired"},  {false, "Fall"},
        {false, "Clap"},      {false, "Kiss"},  {true, "Ride"},   {true, "JumpOff"}, {true, "FallOff"},
        {true, "FallImpact"}, {true, "Finish"}, {true, "Kiss"},   {true, "Catwalk"}, {true, "FallHeels"},
    };
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    Animator& rider = Character(HumanoidControllers::Rider(proportions));
    for (const Case& k : cases) {
        Animator& animator = k.rider ? rider : carrier;
        // The two animators are shared by the cases, so each case goes back to Idle first and
        // doesn't depend on where the last one ended.
        animator.Play("Idle");
        animator.SetTrigger(k.trigger);
        // A zero-length update consumes the trigger and starts the transition without advancing
        // it, so the target still shows as the next state. Trigger and state share one name, which
        // lets a single string check both.
        animator.Update(0.f);
        EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName(k.trigger)) << k.trigger;
        // Half a second is enough for the transition to finish and the target to become current.
        // Throw leaves by itself, so it may already be back in Idle.
        for (int i = 0; i < 30; ++i)
            animator.Update(1.f / 60.f);
        EXPECT_TRUE(
            animator.GetCurrentAnimatorStateInfo().IsName(k.trigger) ||
            (std::string(k.trigger) == "Throw" && animator.GetCurrentAnimatorStateInfo().IsName("Idle")))
            << k.trigger;
    }
    // The rider's Carry is entered by Play instead of a trigger, and must be current at once,
    // without an update.
    rider.Play("Carry");
    EXPECT_TRUE(rider.GetCurrentAnimatorStateInfo().IsName("Carry"));
}

TEST_F(HumanoidTest, CarrierSpeedParameterDrivesRunAndCarry) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    for (const char* state : {"Run", "Carry"}) {
        carrier.Play(state);
        carrier.SetFloat("Speed", 2.f);
        // At speed 2, 0.35 seconds plays 0.7 seconds of clip, which is exactly one cycle.
        // Normalized time reads 1 here and doesn't wrap to 0.
        carrier.Update(0.35f);
        EXPECT_NEAR(carrier.GetCurrentAnimatorStateInfo().normalizedTime, 1.f, 1e-4f) << state;
        // Speed 0 freezes the state, so the same step leaves the time at 1. The next state sets
        // the speed back to 2 before it updates.
        carrier.SetFloat("Speed", 0.f);
        carrier.Update(0.35f);
        EXPECT_NEAR(carrier.GetCurrentAnimatorStateInfo().normalizedTime, 1.f, 1e-4f) << state;
    }
}

TEST_F(HumanoidTest, ThrowReturnsToIdleOnceItHasPlayed) {
    Animator& carrier = Character(HumanoidControllers::Carrier(proportions));
    carrier.SetTrigger("Throw");
    for (int i = 0; i < 90; ++i)
        carrier.Update(1.f / 60.f);
    // After 1.5 seconds the return may still be blending, so Idle counts either as the current
    // state or as the one being entered.
    EXPECT_TRUE(carrier.GetCurrentAnimatorStateInfo().IsName("Idle") ||
                carrier.GetNextAnimatorStateInfo().IsName("Idle"));
}

TEST_F(HumanoidTest, EveryClipGivesAFinitePoseThroughout) {
    for (const auto& set : {HumanoidClips::Carrier(proportions), HumanoidClips::Rider(proportions)})
        for (const auto& [name, clip] : set) {
            // One pose is reused for all phases of a clip, and a new one is made for the next
            // clip, so no values carry over between clips.
            ClipPose pose(HumanoidRig::SharedSkeleton()->BoneCount());
            for (float t = 0.f; t <= 1.f; t += 0.05f) {
                clip->Sample(t, pose);
                for (int b = 0; b < pose.BoneCount(); ++b) {
                    // A NaN fails this comparison too, so the unit-length check also catches
                    // broken rotations.
                    EXPECT_NEAR(glm::length(pose[b].rotation), 1.f, 1e-4f) << name << " at " << t;
                    EXPECT_TRUE(std::isfinite(pose[b].offset.y)) << name << " at " << t;
                }
            }
        }
}

} // namespace
