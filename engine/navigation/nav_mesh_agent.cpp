/*
 * Drives one agent of the Detour crowd on behalf of a behaviour. Enabling registers it with the
 * NavigationWorld, and crowdIndex_ then links it to its crowd entry; queries go through
 * IsOnNavMesh before reading that entry. SetDestination first tries to slide the end of the
 * present path and otherwise asks the crowd for a new one, which is planned later, so the path
 * queries tell a pending path from a finished one. ResetPath, Warp and OnDisable each clear the
 * destination and the status together.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_world.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {

namespace {

constexpr int kMaxStraightPath = 256;
constexpr int kDestinationSearchSteps = 4; // each step widens the search four times
// How far a destination may move and still slide the path's end instead of planning anew (at least this,
// or the agent's radius), and how close the slid end must come to it.
constexpr float kMinMaxSlide = 0.5f;
constexpr float kSlideSlack = 0.01f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

void NavMeshAgent::OnEnable() {
    world_ = &Engine::Current().Service<NavigationWorld>();
    world_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->RemoveAgent(*this);
    world_ = nullptr;
    hasDestination_ = false;
    status_ = NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::IsOnNavMesh() const {
    // This test guards the crowd lookups below: a negative index means the agent has no crowd
    // entry to look up.
    if (!world_ || crowdIndex_ < 0) return false;
    return world_->Crowd()->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsOnNavMesh()) return false;
    // Tried first because a target told again every frame would otherwise start a new plan every
    // frame.
    if (SlideDestination(target)) return true;
    // Near first, then wider: a destination off the mesh heads for the nearest reachable point.
    glm::vec3 extents(std::max(radius * 2.f, 1.f), std::max(height, 1.f), std::max(radius * 2.f, 1.f));
    std::optional<NavMeshHit> hit;
    // Only the horizontal reach grows: with radius 0.5 and height 2 it goes 1, 4, 16, 64 while the
    // vertical reach stays 2, so a wide search does not pick ground on a far higher or lower
    // level.
    for (int i = 0; i < kDestinationSearchSteps && !hit; ++i, extents *= glm::vec3(4.f, 1.f, 4.f))
        hit = world_->FindNearest(target, extents);
    if (!hit) return false;
    if (!world_->Crowd()->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(hit->polygon),
                                            &hit->position.x))
        return false;
    // The point asked for is kept, not the one found on the mesh, so the next slide is measured
    // from what the caller last passed.
    destination_ = target;
    hasDestination_ = true;
    // The mesh stays an agent radius clear of its edges; a point within that margin still counts as reached.
    const glm::vec2 miss(hit->position.x - target.x, hit->position.z - target.z);
    // Height is ignored here. With radius 0.5, a target 0.3 beyond the mesh edge counts as on it,
    // while one 2 away sets the flag and makes each later SetDestination plan again.
    destinationOffMesh_ = glm::length(miss) > radius;
    return true;
}

bool NavMeshAgent::SlideDestination(const glm::vec3& target) {
    if (!hasDestination_ || destinationOffMesh_) return false;
    dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(crowdIndex_);
    // Only a finished, complete path has an end worth moving; a partial one stops short of its
    // target, and a replan would still be under way.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->targetReplan || ag->partial) return false;
    const glm::vec2 slide(target.x - destination_.x, target.z - destination_.z);
    const float maxSlide = std::max(radius, kMinMaxSlide);
    // With radius 0.5 the limit is 0.5: a move of 0.3 along x may slide, one of 0.6 is planned,
    // and so is a change in height of more than 0.5.
    if (glm::dot(slide, slide) > maxSlide * maxSlide || std::abs(target.y - destination_.y) > maxSlide)
        return false;
    dtPathCorridor& corridor = ag->corridor;
    if (!corridor.moveTargetPosition(&target.x, world_->Query(),
                                     world_->Crowd()->getFilter(ag->params.queryFilterType)))
        return false;
    // Blocked or off the mesh: the end stopped short, and a planned path decides.
    const float* end = corridor.getTarget();
    const glm::vec2 miss(end[0] - target.x, end[2] - target.z);
    if (glm::dot(miss, miss) > kSlideSlack * kSlideSlack) return false;
    // The crowd keeps its own copy of the target and replans towards it, so the copy must follow
    // the corridor's new end or a replan would head for the old one.
    ag->targetRef = corridor.getLastPoly();
    std::copy(end, end + 3, ag->targetPos);
    destination_ = target;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    status_ = NavMeshPathStatus::PathComplete;
    if (IsOnNavMesh()) world_->Crowd()->resetMoveTarget(crowdIndex_);
}

glm::vec3 NavMeshAgent::Destination() const {
    return hasDestination_ ? destination_ : NextPosition();
}

bool NavMeshAgent::HasPath() const {
    if (!hasDestination_ || !IsOnNavMesh()) return false;
    const unsigned char state = world_->Crowd()->getAgent(crowdIndex_)->targetState;
    // A path still waiting in the queue counts here as well as in PathPending; one merely
    // requested counts only there.
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::PathPending() const {
    if (!hasDestination_ || !IsOnNavMesh()) return false;
    const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
    // A replan keeps walking the old path, which stays good meanwhile.
    if (ag->targetReplan) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_ || !IsOnNavMesh()) return 0.f;
    // Must come before the state test below, which would report 0 for a path still being planned.
    if (PathPending()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = world_->Crowd()->getAgent(crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.f;
    bool reachesEnd = false;
    const float corners = NavigationWorld::CornerPathLength(*ag, reachesEnd);
    // When the crowd's few corners already include the end of the path, their length is exact and
    // the longer query is spared.
    if (reachesEnd) return corners;
    // The crowd keeps only the next few corners; walk the whole corridor for the rest.
    std::array<float, kMaxStraightPath * 3> points;
    int count = 0;
    const dtPathCorridor& corridor = ag->corridor;
    // If the query fails, the length of the nearby corners is returned, which is then only the
    // first part of the way.
    if (dtStatusFailed(world_->Query()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                                         corridor.getPathCount(), points.data(), nullptr,
                                                         nullptr, &count, kMaxStraightPath)) ||
        count == 0)
        return corners;
    float length = 0.f;
    // Sums the legs between neighbouring points, height included; a single point gives 0. At most
    // 256 points are returned, so a path with more corners is measured only up to the last of
    // them.
    for (int i = 1; i < count; ++i)
        length += glm::distance(ToVec(&points[(i - 1) * 3]), ToVec(&points[i * 3]));
    return length;
}

glm::vec3 NavMeshAgent::Velocity() const {
    if (!IsOnNavMesh() || dormant_) return glm::vec3(0.f);
    return ToVec(world_->Crowd()->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (!IsOnNavMesh()) return;
    dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(crowdIndex_);
    ag->vel[0] = velocity.x;
    ag->vel[1] = velocity.y;
    ag->vel[2] = velocity.z;
}

glm::vec3 NavMeshAgent::NextPosition() const {
    // The crowd position and the transform can differ when updatePosition is off, so the transform
    // counts only while the agent has no crowd entry.
    return crowdIndex_ >= 0 ? simPosition_ : transform().Position();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // Placement is checked before anything is changed, so a failed warp leaves the agent in the
    // crowd with its path intact.
    if (!world_ || !world_->Crowd() || !world_->FindPlacement(position)) return false;
    if (crowdIndex_ >= 0) world_->Crowd()->removeAgent(crowdIndex_);
    hasDestination_ = false;
    status_ = NavMeshPathStatus::PathComplete;
    return world_->Place(*this, position);
}

} // namespace engine
