/*
 * Gives game code free functions for physics queries and settings, which forward to the
 * PhysicsWorld of the current engine. The world is looked up on every call and no state is kept
 * here, so a change of current engine takes effect with the next call.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine::Physics {

namespace {
PhysicsWorld& World() {
    return Engine::Current().Service<PhysicsWorld>();
}
} // namespace

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                     bool includeTriggers) {
    return World().OverlapSphere(center, radius, layerMask, includeTriggers);
}

void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results, unsigned layerMask,
                   bool includeTriggers) {
    World().OverlapSphere(center, radius, results, layerMask, includeTriggers);
}

std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  unsigned layerMask, bool includeTriggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance, unsigned layerMask, bool includeTriggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, includeTriggers);
}

// The world is told which layers collide, the opposite of this flag, so the setter and the getter
// both negate: ignore = true becomes SetLayerCollision(layerA, layerB, false).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().SetLayerCollision(layerA, layerB, !ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return !World().LayersCollide(layerA, layerB);
}

glm::vec3 Gravity() {
    return World().Gravity();
}

void SetGravity(const glm::vec3& gravity) {
    World().SetGravity(gravity);
}

} // namespace engine::Physics
