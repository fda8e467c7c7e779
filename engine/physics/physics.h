// Physics for the game, over Bullet; this header holds the queries and settings as game code calls
// them, on the current engine's PhysicsWorld. The module offers:
//  - Rigidbody: dynamic or kinematic; mass, gravity, drag, axis constraints, forces and torques in four
//    modes, moves, sleep, optional interpolation.
//  - Colliders: BoxCollider, SphereCollider, CapsuleCollider, MeshCollider (convex hull of points);
//    triggers; colliders on a rigidbody's descendants join its body.
//  - Layers: 32 named layers and a collision matrix.
//  - Contact hooks OnCollisionEnter / OnTriggerEnter after each fixed step (PhysicsWorld says which
//    pairs report and when).
//  - Queries: OverlapSphere, Raycast, SphereCast.
// Not offered: exit and stay hooks, concave meshes, joints, continuous collision detection.
#pragma once

#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;

namespace Physics {

// Enabled colliders overlapping the sphere, nearest first: by the distance from `center` to each
// collider's centre, then in the order the colliders were created.
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                     unsigned layerMask = Layers::kAllLayers, bool includeTriggers = true);
// The same into `results`, emptied first; with room kept from call to call it allocates nothing.
void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                   unsigned layerMask = Layers::kAllLayers, bool includeTriggers = true);
// The nearest collider along the ray, if any within `maxDistance`.
std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  unsigned layerMask = Layers::kDefaultRaycastLayers,
                                  bool includeTriggers = true);

// The first collider a sphere swept along the ray meets; see PhysicsWorld::SphereCast.
std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     unsigned layerMask = Layers::kDefaultRaycastLayers,
                                     bool includeTriggers = true);

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

glm::vec3 Gravity();
void SetGravity(const glm::vec3& gravity);

} // namespace Physics
} // namespace engine
