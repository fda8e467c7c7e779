/*
 * Works the chain out in closed form with the law of cosines: the two bone lengths and the clamped
 * distance to the target fix a triangle, and the hint picks the plane it lies in. Solve finds
 * where the middle joint has to land, turns the upper bone to bring it there, then turns the lower
 * bone toward the reachable point. The upper bone must turn first, because the lower one is aimed
 * from the joint's new position.
 */
#include "engine/animation/two_bone_ik_solver.h"

#include "engine/animation/bone_space.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

// Compared with plain lengths in Solve but with squared lengths in the dot product tests, where it
// stands for a length of about 0.001.
constexpr float kEpsilon = 1e-6f;

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // A vector close to the x axis is crossed with y instead, since the cross product of parallel
    // vectors is zero and cannot be normalized.
    const glm::vec3 axis = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, axis));
}

// The part of `v` across `dir` (a unit vector), or zero.
glm::vec3 Across(const glm::vec3& v, const glm::vec3& dir) {
    return v - dir * glm::dot(v, dir);
}

void TurnBone(Transform& bone, const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < kEpsilon || glm::dot(to, to) < kEpsilon) return;
    const glm::quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
    SetBoneWorldRotation(bone, turn * BoneWorldRotation(bone));
}

} // namespace

void TwoBoneIkSolver::Solve(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                            const glm::vec3& hint) {
    const glm::vec3 root = upper.Position();
    const glm::vec3 joint = lower.Position();
    const glm::vec3 tip = end.Position();
    const float upperLength = glm::length(joint - root);
    const float lowerLength = glm::length(tip - joint);
    const glm::vec3 toTarget = target - root;
    const float targetDistance = glm::length(toTarget);
    if (upperLength < kEpsilon || lowerLength < kEpsilon || targetDistance < kEpsilon) return;

    const glm::vec3 dir = toTarget / targetDistance;
    // Bones of 3 and 2 turn a distance of 10 into 5 and one of 0.5 into 1, the limits within which
    // the triangle still closes.
    const float reach =
        std::clamp(targetDistance, std::abs(upperLength - lowerLength), upperLength + lowerLength);

    // The joint bends within the plane of the chain's root, the target and the hint.
    glm::vec3 bend = Across(hint - root, dir);
    // A hint on the line from root to target gives no direction, so the chain keeps its present
    // bend; if it is straight too, an arbitrary perpendicular serves.
    if (glm::dot(bend, bend) < kEpsilon) bend = Across(joint - root, dir);
    bend = glm::dot(bend, bend) < kEpsilon ? AnyPerpendicular(dir) : glm::normalize(bend);

    // Bones of 3 and 4 with a reach of 5 give (9 + 25 - 16) / 30 = 0.6, which puts the joint 1.8
    // along dir and 2.4 along bend.
    const float cosRoot = std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                         (2.f * upperLength * reach),
                                     -1.f, 1.f);
    const float sinRoot = std::sqrt(std::max(0.f, 1.f - cosRoot * cosRoot));
    const glm::vec3 newJoint = root + dir * (upperLength * cosRoot) + bend * (upperLength * sinRoot);

    TurnBone(upper, joint - root, newJoint - root);
    // Read again, because turning the upper bone has carried the lower joint and the end along.
    const glm::vec3 movedJoint = lower.Position();
    TurnBone(lower, end.Position() - movedJoint, root + dir * reach - movedJoint);
}

} // namespace engine
