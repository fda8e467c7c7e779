// A character that walks the navigation mesh: it plans a path to its destination, steers along it, avoids
// other agents and obstacles, and moves its transform. NavigationWorld steps every agent once a frame with
// scaled time.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace engine {

class NavigationWorld;

enum class NavMeshPathStatus {
    PathComplete, // the path reaches the destination (also the state before any destination is set)
    PathPartial,  // the path ends at the reachable point nearest the destination
    PathInvalid,  // no path could be planned
};

// How hard an agent looks for a way past others: more samples of possible velocities each frame. With None it
// walks straight on and others only push it aside when they touch.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;         // metres per second
    float angularSpeed = 120.f; // degrees per second
    float acceleration = 8.f;   // metres per second squared
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    // Slow down ahead of the destination so as to stop at the stopping distance instead of running past it.
    bool autoBraking = true;
    bool updatePosition = true; // write the walked position to the transform
    bool updateRotation = true; // turn the transform to face where it walks
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Good;
    // Holds the agent where it is (it brakes at its acceleration) while keeping its path.
    bool isStopped = false;

    // Plans a path to the point on the mesh nearest `target`. False when the agent is not on the mesh or no
    // mesh lies near `target`. A destination close to the current one (told again every frame, as walkers
    // are) moves the end of the path along the mesh when nothing lies between, without planning.
    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    // The point last passed to SetDestination, or where the agent stands when it has none.
    glm::vec3 Destination() const;
    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const { return status_; }
    // Along the path to its end; 0 without a path, infinity while the path is being planned.
    float RemainingDistance() const;
    // Zero while dormant (far from the relevance focus), as it stands still.
    glm::vec3 Velocity() const;
    // Overrides the walked velocity for this frame; acceleration takes it back to the steering from there.
    void SetVelocity(const glm::vec3& velocity);
    // The walked position, whether or not it is written to the transform.
    glm::vec3 NextPosition() const;
    // Moves the agent (and its transform) to the nearest point on the mesh and drops its path.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    struct CrowdSettings {
        float radius = 0.f, height = 0.f, speed = 0.f, acceleration = 0.f;
        ObstacleAvoidance avoidance = ObstacleAvoidance::None;
        bool reduced = false; // away from the relevance focus
        bool operator==(const CrowdSettings&) const = default;
    };

    bool SlideDestination(const glm::vec3& target);

    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    CrowdSettings pushed_;
    glm::vec3 simPosition_{0.f};
    glm::vec3 destination_{0.f};
    bool hasDestination_ = false;
    bool dormant_ = false; // far from the relevance focus: the crowd does not step it
    int pass_ = -1;        // the crowd pass stepping it this frame, or -1
    bool destinationOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
};

} // namespace engine
