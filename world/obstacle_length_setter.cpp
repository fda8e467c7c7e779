/*
 * Writes one axis of each assigned part from capDistanceFromCenter, keeps its other axes and skips
 * null parts. Values are set outright, so Apply can be repeated; the defaults put the caps at 4
 * and -4 and the obstacle's y scale at 5.
 */
#include "world/obstacle_length_setter.h"

#include "engine/core/transform.h"

namespace World {

void ObstacleLengthSetter::Apply() {
    if (cap1) {
        glm::vec3 p = cap1->LocalPosition();
        p.x = capDistanceFromCenter;
        cap1->SetLocalPosition(p);
    }
    if (cap2) {
        glm::vec3 p = cap2->LocalPosition();
        p.x = -capDistanceFromCenter;
        cap2->SetLocalPosition(p);
    }
    if (pole) {
        glm::vec3 s = pole->LocalScale();
        s.x = capDistanceFromCenter * poleScaleMultiplier;
        pole->SetLocalScale(s);
    }
    if (obstacle) {
        glm::vec3 s = obstacle->LocalScale();
        s.y = capDistanceFromCenter + obstacleHeightOffset;
        obstacle->SetLocalScale(s);
    }
}

} // namespace World
