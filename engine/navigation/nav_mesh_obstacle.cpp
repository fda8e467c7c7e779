/*
 * Turns an obstacle's shape into the convex volume it carves and tells when that carve no longer
 * matches where it stands. Enabling registers the obstacle with the navigation world, disabling
 * takes it out again. In between, the world stores the volume with the pose it was taken at and
 * compares later poses against that. Obstacles that carve only at rest are timed against a second,
 * resting pose.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
constexpr int kCapsuleSides = 12;
constexpr float kTurnThreshold = 0.9999f; // |dot| of rotations, about 1.6 degrees
} // namespace

ConvexVolume NavMeshObstacle::Volume() const {
    const Transform& t = transform();
    if (shape == Shape::Box) {
        std::array<glm::vec3, 8> corners;
        const glm::vec3 half = size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            corners[static_cast<size_t>(i)] = t.TransformPoint(center + sign * half);
        }
        return ConvexVolume::Enclosing(corners);
    }
    // The half height is at least the radius. Radius 0.5 and height 2 at scale 1 put the ring
    // centres 0.5 from the middle, and the shift by the radius ends the volume 1 above and below
    // it.
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float r = radius * std::max(scale.x, scale.z);
    const float halfHeight = std::max(height * scale.y * 0.5f, r);
    const glm::vec3 mid = t.TransformPoint(center);
    const glm::vec3 axis = t.Up();
    // A circle around the bottom and top of the axis; the hull of both holds the capsule's footprint.
    std::array<glm::vec3, kCapsuleSides * 2> points;
    for (int i = 0; i < kCapsuleSides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kCapsuleSides;
        // The rings lie flat in world space even when the axis tilts.
        const glm::vec3 ring(std::cos(a) * r, 0.f, std::sin(a) * r);
        points[static_cast<size_t>(i)] = mid - axis * (halfHeight - r) + ring - glm::vec3(0, r, 0);
        points[static_cast<size_t>(i + kCapsuleSides)] =
            mid + axis * (halfHeight - r) + ring + glm::vec3(0, r, 0);
    }
    return ConvexVolume::Enclosing(points);
}

NavMeshObstacle::Pose NavMeshObstacle::CurrentPose() const {
    const Transform& t = transform();
    return {t.Position(), t.Rotation(), t.LossyScale(), shape, center, size, radius, height};
}

bool NavMeshObstacle::Moved(const Pose& then, const Pose& now, float threshold) {
    // The distance is from the stored pose, so slow drift adds up until it passes the threshold.
    // The dot is taken absolute because q and -q are the same rotation.
    return glm::distance(now.position, then.position) > threshold ||
           std::abs(glm::dot(now.rotation, then.rotation)) < kTurnThreshold || now.scale != then.scale ||
           now.shape != then.shape || now.center != then.center || now.size != then.size ||
           now.radius != then.radius || now.height != then.height;
}

bool NavMeshObstacle::CarveOutdated() const {
    return !carved_ || Moved(carvedPose_, CurrentPose(), moveThreshold);
}

bool NavMeshObstacle::Stationary(float deltaTime) {
    const Pose now = CurrentPose();
    // Drift within the threshold still counts as rest. Time adds up per call, so this must run
    // once per update.
    if (Moved(restPose_, now, moveThreshold)) {
        restPose_ = now;
        stillFor_ = 0;
        return false;
    }
    stillFor_ += deltaTime;
    return stillFor_ >= timeToStationary;
}

void NavMeshObstacle::OnEnable() {
    restPose_ = CurrentPose();
    stillFor_ = 0;
    world_ = &Engine::Current().Service<NavigationWorld>();
    world_->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (world_) world_->RemoveObstacle(*this);
    world_ = nullptr;
}

} // namespace engine
