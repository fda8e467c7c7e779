// World rotations of bones read from the transforms' cached matrices: the IK pass reads and writes
// many of them per frame, and walking the parents for each would cost more than the solve.
#pragma once

#include "engine/core/transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

inline glm::quat BoneWorldRotation(const Transform& bone) {
    const glm::mat4& m = bone.LocalToWorldMatrix();
    const glm::mat3 axes(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                         glm::normalize(glm::vec3(m[2])));
    return glm::normalize(glm::quat_cast(axes));
}

inline void SetBoneWorldRotation(Transform& bone, const glm::quat& rotation) {
    const Transform* parent = bone.Parent();
    bone.SetLocalRotation(parent ? glm::inverse(BoneWorldRotation(*parent)) * rotation : rotation);
}

} // namespace engine
