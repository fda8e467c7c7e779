/*
 * Checks the ready-made tweens on a transform: jumps, rotations, shakes, moves and scales. The
 * fixture gives each test one object, and the tests step the engine by frames of 1/60 s to sample
 * the path or by seconds to look at chosen moments. End values are mostly compared exactly,
 * because a finished tween must land on its target rather than near it.
 */
#include "tests/engine/tween/tween_fixture.h"

#include "engine/core/game_object.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tween_tests {
namespace {

using engine::Ease;
using engine::Tween;
namespace Tweens = engine::Tweens;

class TransformTweens : public TweenFixture {
protected:
    engine::Transform& T() { return go->transform(); }
    // Created while the fixture is being constructed, before SetUp runs.
    engine::GameObject* go = engine::GameObject::Create("mover");
};

TEST_F(TransformTweens, JumpArcsToTheTargetAndEndsThere) {
    T().SetPosition({1, 0, 2});
    const glm::vec3 target(4, 0.5f, 8);
    // Height 2, one jump, one second.
    Tweens::Jump(T(), target, 2, 1, 1).SetEase(Ease::Linear);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        peak = std::max(peak, T().Position().y);
        // Index 29 is the 30th frame, half a second in, where x is midway between 1 and 4.
        if (i == 29) {
            EXPECT_NEAR(T().Position().x, 2.5f, 1e-3); // straight on the ground
        }
    }
    EXPECT_EQ(T().Position(), target);
    // The arc rides on the straight line between the ends: that line is at 0.25 halfway, and the
    // jump adds 2.
    EXPECT_NEAR(peak, 0.25f + 2, 0.01f);
}

TEST_F(TransformTweens, SeveralJumpsTouchTheLineBetweenThem) {
    // Two jumps share the second, so tops fall at 0.25 and 0.75 s and the touch between them at
    // 0.5 s.
    Tweens::Jump(T(), {0, 0, 6}, 1, 2, 1).SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_NEAR(T().Position().y, 1, 1e-3);
    Seconds(0.25);
    EXPECT_NEAR(T().Position().y, 0, 1e-3);
    Seconds(0.25);
    EXPECT_NEAR(T().Position().y, 1, 1e-3);
    Seconds(0.25);
    EXPECT_EQ(T().Position(), glm::vec3(0, 0, 6));
}

// The heading of the transform in degrees, -180..180, from its forward vector.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.Forward();
    // With x as the first argument, +z heads 0 and +x heads 90. A turn of 350 reads as -10, so
    // minimum and maximum work across zero.
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(TransformTweens, RotateTakesTheShortestWay) {
    T().SetEulerAngles({0, 350, 0});
    Tweens::Rotate(T(), glm::vec3(0, 10, 0), 1).SetEase(Ease::Linear);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, Yaw(T()));
        highest = std::max(highest, Yaw(T()));
        if (i == 29) {
            EXPECT_NEAR(Yaw(T()), 0, 0.1f); // through 0, not through 180
        }
    }
    // The first sample comes after one step, at about -9.67, hence the wider tolerance. The long
    // way round would have gone far below -10.
    EXPECT_NEAR(lowest, -10, 0.5f);
    EXPECT_NEAR(highest, 10, 1e-3);
}

TEST_F(TransformTweens, LocalRotateEndsAtTheGivenAngles) {
    auto* parent = engine::GameObject::Create("parent");
    // The turned parent makes local and world rotation differ, so a tween working in world space
    // would fail.
    parent->transform().SetEulerAngles({0, 90, 0});
    T().SetParent(&parent->transform(), false);
    Tweens::LocalRotate(T(), glm::vec3(11, 2, 1.3f), 0.3f);
    Seconds(0.3);
    const glm::quat expected = engine::EulerToQuat({11, 2, 1.3f});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(T().LocalRotation(), expected)), 1, 1e-6);
}

TEST_F(TransformTweens, ShakeScaleReturnsToTheOriginalScale) {
    T().SetLocalScale({1, 2, 1});
    Tweens::ShakeScale(T(), 0.5f, 0.85f, 8, 90, true);
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        farthest = std::max(farthest, glm::length(T().LocalScale() - glm::vec3(1, 2, 1)));
    }
    EXPECT_GT(farthest, 0.3f);
    // The offset's length as a whole stays within the strength of 0.85, not merely each axis.
    EXPECT_LE(farthest, 0.85f + 1e-4f);
    EXPECT_EQ(T().LocalScale(), glm::vec3(1, 2, 1));
}

TEST_F(TransformTweens, ShakeFadesOut) {
    Tweens::ShakeScale(T(), 1, 1, 10, 90, true);
    float firstThird = 0, lastThird = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float off = glm::length(T().LocalScale() - glm::vec3(1));
        // Frames 0 to 19 and 40 to 59 are compared and the middle third is left out, so one weak
        // swing does not decide the result.
        if (i < 20) firstThird = std::max(firstThird, off);
        if (i >= 40) lastThird = std::max(lastThird, off);
    }
    EXPECT_LT(lastThird, firstThird * 0.6f);
}

TEST_F(TransformTweens, MoveOnOneAxisLeavesTheOthersToOthers) {
    Tweens::MoveX(T(), 10, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    // The tween must write x alone and keep the y and z it finds. Restoring those from its start
    // would undo this change.
    T().SetPosition({T().Position().x, 3, -1}); // moved by someone else meanwhile
    Seconds(0.5);
    EXPECT_EQ(T().Position(), glm::vec3(10, 3, -1));
}

TEST_F(TransformTweens, LocalMoveAndMoveUseTheirOwnSpace) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition({100, 0, 0});
    T().SetParent(&parent->transform(), false);
    auto* other = engine::GameObject::Create("other");
    other->transform().SetParent(&parent->transform(), false);
    Tweens::LocalMove(T(), {0, 0, 5}, 0.5f);
    Tweens::Move(other->transform(), {0, 0, 5}, 0.5f);
    Seconds(0.5);
    // The parent stands at x 100, so the same numbers mean different places: T ends at world (100,
    // 0, 5), the other object at local (-100, 0, 5).
    EXPECT_EQ(T().LocalPosition(), glm::vec3(0, 0, 5));
    // The world position is computed through the parent, so a small rounding error is allowed.
    EXPECT_NEAR(glm::distance(other->transform().Position(), glm::vec3(0, 0, 5)), 0, 1e-4);
}

TEST_F(TransformTweens, ScaleBumpThereAndBack) {
    T().SetLocalScale(glm::vec3(2));
    Tweens::Scale(T(), 2.5f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    Seconds(0.1);
    EXPECT_NEAR(T().LocalScale().x, 2.5f, 1e-5);
    Seconds(0.1);
    // The second loop runs back to the scale read at the start, exactly.
    EXPECT_EQ(T().LocalScale(), glm::vec3(2));
}

} // namespace
} // namespace tween_tests
